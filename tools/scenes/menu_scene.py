#!/usr/bin/env python3
"""Writes the menu scenes (content/scenes/menu/Menu.json, build index 1, and
MenuLowEnd.json, build index 124) and the pictures they show
(content/resources/menu/), from the tables below. Deterministic: running it
again writes the same files.

    python3 tools/scenes/menu_scene.py

Level buttons are wired from content/build.json: a button whose scene is in
the build table opens with the progress counters; one whose scene is not
built yet keeps its bindings but stays locked (its lock is not one the menu
hides, and the button is not interactable). Run the script again when a
level scene is added to the build table.

The UI is laid out on a 1280 x 720 reference canvas that expands to any
screen (landscape or portrait): every panel stretches over the screen and
its controls are anchored to the edge or centre they belong to.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # the helpers beside this script leave no cache in the tree

from menu_pictures import write_pictures
from menu_ui import (
    BAR_BG, BLUE, GOLD, GREEN, GREY, MENU, MODE_COLOURS, ORANGE, RED, SCREEN_BG, WHITE, button, call,
    coin_box, header, image, label, lock, modal, obj, rect, stretch, text, ui,
)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
SCENES = os.path.join(CONTENT, "scenes", "menu")
PICTURES = os.path.join(CONTENT, "resources", "menu")


# ---- the garage ---------------------------------------------------------------

# Display name and price per vehicle index; vehicle 0 is owned from the first
# run. Vehicle 3 costs exactly the first-run balance.
VEHICLES = [
    ("City Hatch", 0),
    ("Compact", 2500),
    ("Family Sedan", 4000),
    ("Sport Coupe", 5000),
    ("Estate", 7500),
    ("Crossover", 10000),
    ("Pickup", 12500),
    ("Long Sedan", 15000),
    ("Off Roader", 20000),
    ("Limousine", 25000),
]
# Paint colour per vehicle (as the vehicle prefabs' paint materials).
PAINTS = [
    (0.85, 0.12, 0.1), (0.95, 0.75, 0.1), (0.15, 0.3, 0.75), (0.9, 0.9, 0.92), (0.2, 0.55, 0.3),
    (0.55, 0.1, 0.6), (0.12, 0.12, 0.14), (0.7, 0.35, 0.1), (0.95, 0.95, 0.95), (0.25, 0.45, 0.85),
]
# The row of models: one every SPACING units along x, turned to show the
# front three-quarter view to the rig's viewing point.
SPACING = 10.0
MODEL_YAW = 110.0
# The viewing point of a vehicle, relative to its model, and what it looks at.
VIEW_OFFSET = (3.4, 1.7, -4.9)
VIEW_TARGET_Y = 0.6

# ---- the modification shop -----------------------------------------------------------

# Price per item number, the same for rims, camber and paint; item 0 is the
# stock item every vehicle has.
ITEM_PRICES = [0, 500, 800, 1200, 1500, 2000, 2500, 3000]
RIM_ITEMS = 6
CAMBER_ITEMS = 4
PAINT_ITEMS = 8
RIM_NAMES = ["STOCK", "CHROME", "GOLD", "BLACK", "RED", "BLUE"]
ITEM_SIZE = 110
ITEM_STEP = 130
SHOP = "ShopController"


# ---- the level screens -------------------------------------------------------------

CAREER_LEVELS = 30          # career missions 1..30, build index n + 1
CAREER_PAGE = 5             # six pages on the chaptered map
PARKING_PAGE = 10           # three pages on the parking screen
OBSTACLE_LEVELS = 24        # obstacle missions, build index n + 53, three pages
OBSTACLE_PAGE = 8
# Level buttons sit this much above the middle of their screen, clear of the
# rectangle ad at the bottom left.
LEVELS_LIFT = 45
FIFTH_LEVELS = 12           # fifth-wheel missions, build index n + 104
ONE_TOUCH_LEVELS = 20       # one-touch levels 0..19 in the scene of build index 123
ONE_TOUCH_SCENE = 123
FIFTH_SPACING = 250         # the snapping row of the fifth-wheel screen
ONE_TOUCH_ROW_X = 5590      # LevelScrollScript's start and step
ONE_TOUCH_STEP = 500.0 / 3.0


def min_vehicle(build_index):
    """The lowest vehicle a career level accepts: the vehicle whose picture
    the minimum-vehicle panel shows for that level (2-4: 0, 5-6: 1, ...);
    levels past that table keep the last one."""
    ranges = [(2, 4), (5, 6), (7, 9), (10, 11), (12, 14), (15, 16), (17, 19), (20, 21), (22, 24), (25, 26)]
    for picture, (first, last) in enumerate(ranges):
        if first <= build_index <= last:
            return picture
    return 9 if build_index > 26 else 0


# ---- the build table --------------------------------------------------------------------

def built_indices():
    with open(os.path.join(CONTENT, "build.json")) as f:
        return {e["index"] for e in json.load(f)["scenes"]}


# ---- the 3D showroom --------------------------------------------------------------------

def read_prefab(i):
    with open(os.path.join(CONTENT, "resources", "vehicles", "Vehicle%d.json" % i)) as f:
        return json.load(f)


def ground_height(prefab):
    """How far the root must sit below the floor line for the wheels to touch it."""
    for child in prefab["children"]:
        for c in child.get("components", []):
            if c["type"] == "Wheel":
                return child["transform"]["position"][1] - c["radius"]
    return 0.0


def look_rotation(frm, to):
    dx, dy, dz = (to[k] - frm[k] for k in range(3))
    yaw = math.degrees(math.atan2(dx, dz)) % 360.0
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz))) % 360.0
    return [pitch, yaw, 0.0]


def model_x(i):
    return i * SPACING


def vehicle_model(i, low_end):
    name, _ = VEHICLES[i]
    lift = ground_height(read_prefab(i))
    # Two lamps over the model, on while the player owns it. The low-end menu
    # keeps the lamps but no light sources.
    lamps = []
    for side, x in (("Left", -2.4), ("Right", 2.4)):
        comps = [{"type": "MeshFilter", "mesh": "Cube"},
                 {"type": "MeshRenderer", "materials": ["menu/materials/Lamp"], "shadowCastingMode": "Off"}]
        if not low_end:
            comps.append({"type": "Light", "lightType": "Spot", "color": [1, 0.96, 0.85, 1], "intensity": 2.0,
                          "range": 12, "spotAngle": 70})
        lamps.append(obj("Lamp" + side, position=[x, 5.5, -1.5], rotation=[60, -x * 8, 0], scale=[0.4, 0.06, 0.4],
                         components=comps, active=False))
    return {
        "name": name,
        "prefab": "cars/Car%d" % i,
        "tag": "Untagged",
        "active": i == 0,
        "transform": {"position": [model_x(i), round(-lift, 4), 0], "rotation": [0, MODEL_YAW, 0]},
        "children": [obj("ShowroomLights", children=lamps)],
        "overrides": {".": {"components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                           {"type": "CarController", "canControl": False}]}},
    }


def mod_views(i):
    """The shop's camera views of vehicle i: rims (the near front wheel),
    camber (from the front, low), paint (the side, from above) and the whole
    vehicle, each looking at its part of the model."""
    yaw = math.radians(MODEL_YAW)
    fwd = (math.sin(yaw), 0.0, math.cos(yaw))
    right = (math.cos(yaw), 0.0, -math.sin(yaw))
    m = (model_x(i), 0.0, 0.0)

    def at(*terms):
        out = [0.0, 0.0, 0.0]
        for scale, v in terms:
            for k in range(3):
                out[k] += scale * v[k]
        return out

    up = (0.0, 1.0, 0.0)
    wheel = at((1, m), (1.3, fwd), (0.85, right), (0.35, up))
    # Each view looks a little below its part, so that the part stands clear
    # of the item buttons along the bottom of the screen.
    views = [
        (at((1, wheel), (2.3, right), (0.7, fwd), (0.35, up)), at((1, wheel), (-0.25, up))),
        (at((1, m), (6.0, fwd), (0.3, up)), at((1, m), (-0.35, up))),
        (at((1, m), (5.6, right), (0.8, fwd), (2.4, up)), at((1, m), (-0.3, up))),
        ([model_x(i) + VIEW_OFFSET[0] * 1.15, VIEW_OFFSET[1] * 1.1, VIEW_OFFSET[2] * 1.15], [model_x(i), VIEW_TARGET_Y, 0]),
    ]
    return obj("Vehicle%d" % i, children=[obj("View%d" % k, position=pos, rotation=look_rotation(pos, target))
                                          for k, (pos, target) in enumerate(views)])


def view_point(i):
    x = model_x(i)
    pos = [x + VIEW_OFFSET[0], VIEW_OFFSET[1], VIEW_OFFSET[2]]
    return obj("Point%d" % i, position=pos, rotation=look_rotation(pos, [x, VIEW_TARGET_Y, 0]))


def vehicle_path(i):
    return "Showroom/VehiclesParent/" + VEHICLES[i][0]


def showroom(low_end):
    width = SPACING * len(VEHICLES) + 40
    centre = SPACING * (len(VEHICLES) - 1) / 2
    return obj("Showroom", components=[{
        "type": "FixTexture",
        "allMats": ["menu/materials/Backdrop"],
        "MainTexture": ["menu/cars/Car%d" % i for i in range(len(VEHICLES))],
    }], children=[
        obj("Floor", position=[centre, -0.05, 0], scale=[width, 0.1, 40], components=[
            {"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "materials": ["menu/materials/Floor"], "receiveShadows": True},
            {"type": "BoxCollider"}]),
        obj("Wall", position=[centre, 6, 9], scale=[width, 12, 0.2], components=[
            {"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "materials": ["menu/materials/Wall"], "shadowCastingMode": "Off"}]),
        # A poster behind every model; they share one material, which shows
        # the displayed vehicle's picture.
        obj("Posters", children=[obj("Poster%d" % i, position=[model_x(i) - 1.5, 3.2, 8.85], scale=[6, 3, 0.05],
                                     components=[{"type": "MeshFilter", "mesh": "Cube"},
                                                 {"type": "MeshRenderer", "materials": ["menu/materials/Backdrop"],
                                                  "shadowCastingMode": "Off"}])
                                 for i in range(len(VEHICLES))]),
        obj("VehiclesParent", children=[vehicle_model(i, low_end) for i in range(len(VEHICLES))]),
        obj("ViewPoints", children=[view_point(i) for i in range(len(VEHICLES))]),
        obj("ModViews", children=[mod_views(i) for i in range(len(VEHICLES))]),
    ])


def camera_rig(low_end):
    start = [model_x(0) + VIEW_OFFSET[0], VIEW_OFFSET[1], VIEW_OFFSET[2]]
    return obj("CameraRig", position=start, rotation=look_rotation(start, [0, VIEW_TARGET_Y, 0]), components=[{
        "type": "VehicleSelectionVossel",
        "CarLights": [{"Lights": [vehicle_path(i) + "/ShowroomLights/LampLeft",
                                  vehicle_path(i) + "/ShowroomLights/LampRight"]} for i in range(len(VEHICLES))],
        "points": ["Showroom/ViewPoints/Point%d" % i for i in range(len(VEHICLES))],
    }], children=[
        obj("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 70 if low_end else 150,
             "clearFlags": "SolidColor", "backgroundColor": [0.1, 0.11, 0.14, 1]},
            {"type": "AudioListener"}]),
    ])


# ---- screens ------------------------------------------------------------------------------

P = "Canvas/"


def garage_panel(low_end):
    small = (84, 56)
    top = [
        coin_box("CoinsBox", rect((0, 1), (150, -50), (240, 60)), calls=[call("GarageButtons", 11)]),
        button("AddCoins", rect((0, 1), (305, -50), (60, 60)), "+", [call("GarageButtons", 4)], GREEN, size=34),
        label("VehicleName", rect((0.5, 1), (0, -50), (420, 60)), VEHICLES[0][0], 34, bold=True),
        button("Settings", rect((1, 1), (-60, -50), (80, 70)), "SET", [call("GarageButtons", 6)], GREY, size=22),
    ]
    if not low_end:
        top.insert(2, button("FreeCoins", rect((0, 1), (440, -50), (180, 60)), "FREE 2000", [call("Reward_2X")],
                             ORANGE, size=22))
    return ui("GaragePanel", stretch(), [], top + [
        button("Prev", rect((0, 0.5), (80, 40), (100, 140)), "<", [call("GarageButtons", 3)], BAR_BG, size=56),
        button("Next", rect((1, 0.5), (-80, 40), (100, 140)), ">", [call("GarageButtons", 2)], BAR_BG, size=56),
        ui("PriceBox", rect((0.5, 0), (0, 160), (260, 56)), [image(BAR_BG)], [
            ui("CoinIcon", rect((0, 0.5), (32, 0), (40, 40)), [image(WHITE, "menu/ui/coin", raycast=False)]),
            label("PriceText", rect((0, 0), (28, 0), (-64, 0), anchor_max=(1, 1)), str(VEHICLES[0][1]), 28, GOLD,
                  bold=True),
            # Shown while the displayed vehicle is not the player's.
            ui("Lock", rect((1, 0.5), (-30, 0), (40, 40)), [image(WHITE, "ui/icons/lock", raycast=False)],
               active=False),
        ]),
        button("Buy", rect((0.5, 0), (-140, 75), (240, 84)), "BUY", [call("BuyVehicle")], GREEN, interactable=False,
               size=32),
        button("Select", rect((0.5, 0), (140, 75), (240, 84)), "PLAY", [call("GarageButtons", 1)], BLUE, size=32),
        button("Modify", rect((1, 0), (-125, 75), (190, 70)), "MODIFY", [call("GarageButtons", 13)], GREY, size=26),
        # Leaving the game and the links, in a column at the left edge.
        button("Exit", rect((0, 0), (62, 50), small), "EXIT", [call("GarageButtons", 0)], RED, size=20),
        button("Rate", rect((0, 0), (62, 115), small), "RATE", [call("GarageButtons", 7)], GREY, size=20),
        button("MoreGames", rect((0, 0), (62, 180), small), "MORE", [call("GarageButtons", 8)], GREY, size=20),
        # The social pages and another game, at the right edge above the shop.
        button("Social", rect((1, 0), (-62, 150), small), "FB", [call("GarageButtons", 9)], GREY, size=20),
        button("Social2", rect((1, 0), (-62, 215), small), "INSTA", [call("GarageButtons", 10)], GREY, size=18),
        button("CrossPromo", rect((1, 0), (-62, 280), small), "GAME", [call("CrossPromo")], GREY, size=20),
    ])


def shop_call(method, arg=None):
    return call(method, arg, target=SHOP, component="ModificationManager")


def item_slot(kind, k, caption, picture, apply, purchase):
    """One item of the shop: the button that applies it and, over it, the lock
    that sells it (item 0 has none), with its price."""
    size = (ITEM_SIZE, ITEM_SIZE)
    kids = [button("Button", rect(size=size), None, [shop_call(apply, k)], WINDOW_DARK, children=[picture] + (
        [label("Text", rect((0.5, 0), (0, 16), (ITEM_SIZE, 26)), caption, 16, bold=True)] if caption else []))]
    if k > 0:
        cover = lock("Lock", size)
        cover["components"].append({"type": "Button", "onClick": [shop_call(purchase, k)]})
        cover["children"].append(label("Price", rect((0.5, 0), (0, 14), (ITEM_SIZE, 24)), str(ITEM_PRICES[k]), 18,
                                        GOLD, bold=True))
        kids.append(cover)
    x = (k - (ITEM_COUNTS[kind] - 1) / 2) * ITEM_STEP
    return ui("%s%d" % (kind, k), rect((0.5, 0), (x, 200), size), [], kids, active=kind == "Rim")


ITEM_COUNTS = {"Rim": RIM_ITEMS, "Camber": CAMBER_ITEMS, "Paint": PAINT_ITEMS}
WINDOW_DARK = [0.1, 0.12, 0.16, 0.9]


def shop_items():
    rims = [item_slot("Rim", k, RIM_NAMES[k], ui("Picture", rect(pos=(0, 10), size=(70, 70)),
                                                 [image(WHITE, "menu/ui/rim%d" % k, raycast=False)]),
                      "RimsChange", "PurchaseRim") for k in range(RIM_ITEMS)]
    cambers = [item_slot("Camber", k, "%.1f\u00b0" % (k * 4.5), label("Picture", rect(pos=(0, 12), size=(90, 60)),
                                                                      "\\ /" if k else "| |", 30, bold=True),
                         "CamberChange", "PurchaseCamber") for k in range(CAMBER_ITEMS)]
    paints = [item_slot("Paint", k, None, ui("Swatch", rect(size=(80, 80)), [image(WHITE, raycast=False)]),
                        "PaintChange", "PurchasePaint") for k in range(PAINT_ITEMS)]
    for c in cambers + paints:
        c["active"] = False
    return rims + cambers + paints


def tab(name, caption, x, number, selected):
    return button(name, rect((0.5, 0), (x, 70), (180, 70)), caption, [call("ModificationButtons", number)], BLUE,
                  children=[ui("Selected", rect((0.5, 0), (0, 4), (160, 8)), [image(GOLD, raycast=False)],
                               active=selected)])


def modification_panel():
    return ui("ModificationPanel", stretch(), [], header("MODIFY", [call("ModificationButtons", 0)]) + [
        tab("Rims", "RIMS", -300, 2, True),
        tab("Camber", "CAMBER", -100, 3, False),
        tab("Paint", "PAINT", 100, 4, False),
        button("Play", rect((1, 0), (-125, 70), (190, 80)), "PLAY", [call("ModificationButtons", 1)], GREEN, size=30),
        ui("Items", stretch(), [], shop_items()),
    ], active=False)


def confirmation_panel(kind, purchase):
    return modal("%sConfirmationPanel" % kind, "BUY THIS %s?" % kind.upper(), (560, 320), [
        ui("PriceBox", rect(pos=(0, 20), size=(260, 60)), [image(BAR_BG)], [
            ui("CoinIcon", rect((0, 0.5), (32, 0), (44, 44)), [image(WHITE, "menu/ui/coin", raycast=False)]),
            label("Price", rect((0, 0), (28, 0), (-64, 0), anchor_max=(1, 1)), "0", 30, GOLD, bold=True),
        ]),
        button("Yes", rect((0.5, 0), (-120, 60), (200, 64)), "BUY",
               [shop_call(purchase), call("CloseConfirmationPanels")], GREEN, size=24),
        button("No", rect((0.5, 0), (120, 60), (200, 64)), "NO", [call("CloseConfirmationPanels")], GREY, size=24),
    ])


def shop_controller():
    items = P + "ModificationPanel/Items/"

    def paths(kind, n, child=""):
        return [items + "%s%d%s" % (kind, k, child) for k in range(n)]

    def locks(kind, n):
        return [None] + paths(kind, n, "/Lock")[1:]

    return obj(SHOP, components=[{
        "type": "ModificationManager",
        "_mainMenuManager": MENU,
        "camParent": ["Showroom/ModViews/Vehicle%d" % i for i in range(len(VEHICLES))],
        "mainCamera": "CameraRig",
        "RimSelected": P + "ModificationPanel/Rims/Selected",
        "CamSelected": P + "ModificationPanel/Camber/Selected",
        "PaintSelected": P + "ModificationPanel/Paint/Selected",
        "itemsPrices": ITEM_PRICES,
        "rimsText": P + "RimConfirmationPanel/Window/PriceBox/Price",
        "camberText": P + "CamberConfirmationPanel/Window/PriceBox/Price",
        "paintText": P + "PaintConfirmationPanel/Window/PriceBox/Price",
        "RimsButton": paths("Rim", RIM_ITEMS),
        "CambersButton": paths("Camber", CAMBER_ITEMS),
        "PaintsButton": paths("Paint", PAINT_ITEMS),
        "RimsLocks": locks("Rim", RIM_ITEMS),
        "CambersLocks": locks("Camber", CAMBER_ITEMS),
        "PaintsLocks": locks("Paint", PAINT_ITEMS),
        "RimsImages": [{"path": p, "component": "Image"} for p in paths("Rim", RIM_ITEMS, "/Button/Picture")],
        "RimsSprites": ["menu/ui/rim%d" % k for k in range(RIM_ITEMS)],
        "PaintsButtonColors": [{"path": p, "component": "Image"} for p in paths("Paint", PAINT_ITEMS,
                                                                                  "/Button/Swatch")],
        "allVehicles": [{"path": vehicle_path(i), "component": "VehicleModificationsMenu"}
                        for i in range(len(VEHICLES))],
    }])


MODES = [
    # name, caption, entry operation, lock field
    ("Career", "CAREER", "ParkingLotLevels", None),
    ("Obstacle", "OBSTACLE", "ObstacleParkingLevels", "ObstacleModeLock"),
    ("FifthWheel", "FIFTH WHEEL", "FifthWheelParkingLevels", "FifthModeLock"),
    ("OneTouch", "ONE TOUCH", "OneTouchModeLevels", "OneTouchModeLock"),
    ("Puzzle", "PUZZLE", "CarMode_2D", "PuzzleParkingLock"),
]
MODE_SIZE = (220, 300)


def mode_card(i, name, caption, method):
    x = (i - (len(MODES) - 1) / 2) * 240
    return ui(name, rect(pos=(x, -10), size=(MODE_SIZE[0] + 16, MODE_SIZE[1] + 16)), [], [
        ui("Selected", rect(size=(MODE_SIZE[0] + 16, MODE_SIZE[1] + 16)), [image(GOLD, raycast=False)], active=False),
        # The name low on the card, clear of the lock in its middle.
        button("Button", rect(size=MODE_SIZE), caption, [call(method)], MODE_COLOURS[i], size=26,
               caption_rect=rect((0, 0), (0, 40), (0, 60), anchor_max=(1, 0))),
        ui("Shine", rect((0.5, 1), (0, -30), (MODE_SIZE[0] - 20, 8)), [image([1, 1, 1, 0.7], raycast=False)]),
        # Career parking is open from the first run; the other modes open with progress.
        lock("Lock", MODE_SIZE, active=i != 0),
    ])


def mode_panel():
    cards = [mode_card(i, n, c, m) for i, (n, c, m, _) in enumerate(MODES)]
    path = P + "ModeSelectionPanel/Modes/"
    return ui("ModeSelectionPanel", stretch(), [
        image(SCREEN_BG),
        {"type": "UnlockedModeCheck",
         # One entry per selected-mode value; 5 (the spare mode buttons) has no card.
         "ModeSelectedImg": [path + n + "/Selected" for n, *_ in MODES] + [None],
         "SelectedEffects": [{"path": path + n + "/Shine", "component": "Image"} for n, *_ in MODES] + [None]},
    ], header("SELECT MODE", [call("ModeSelectionButtons", 0)]) + [
        ui("Modes", stretch(), [], cards),
    ], active=False)


PULSE = {"type": "TweenAnimation", "animationType": "Scale", "uniformScale": True, "endValueFloat": 1.12,
         "duration": 0.6, "loops": -1, "loopType": "Yoyo", "easeType": "InOutSine", "autoPlay": False,
         "autoKill": False}


class Levels:
    """The level buttons of one screen, each in a slot with its lock above it
    (a lock the menu's array names, or one that stays for a level not built).
    `locks[i]` is the lock of button i for the menu's array, None where the
    menu must not open it; `buttons` are the buttons' paths."""

    def __init__(self, build_index, calls_for, built, size, pulse=False):
        self.build_index, self.calls_for, self.built = build_index, calls_for, built
        self.size, self.pulse = size, pulse
        self.locks, self.buttons = [], []

    def slot(self, i, parent_path, pos):
        b = self.build_index(i)
        is_built = b in self.built
        # The first level of a mode is always open; any level whose scene is
        # not built yet carries a lock the menu never opens.
        has_lock = i > 0 or not is_built
        path = "%s/Level%d" % (parent_path, i + 1)
        # A tap locks the button for a while, so a double tap loads nothing twice.
        guard = call("InteractionOff", target=path + "/Button", component="InteractionOFF")
        # Weak devices stop the pulse (LowEndAnimChecks).
        extra = [{"type": "InteractionOFF"}] + ([dict(PULSE), {"type": "LowEndAnimChecks"}] if self.pulse else [])
        kids = [button("Button", rect(size=self.size), None, [guard] + self.calls_for(i, b), WHITE, is_built,
                       sprite="menu/ui/level_normal", extra=extra,
                       children=[label("Text", stretch(), str(i + 1), 34, bold=True)])]
        if has_lock:
            kids.append(lock("Lock", self.size))
        self.locks.append(path + "/Lock" if has_lock and is_built else None)
        self.buttons.append(path + "/Button")
        return ui("Level%d" % (i + 1), rect(pos=pos, size=self.size), [], kids)

    def pages(self, parent_path, page_name, count, per_page, columns, spacing, heights=None, first=0, lift=0):
        """Pages of a grid (or, with `heights`, of a map whose stops climb and
        fall), named page_name % (first + page index), raised by `lift` above
        the screen's middle."""
        pages = []
        rows = (per_page + columns - 1) // columns
        for p in range(count // per_page):
            name = page_name % (first + p)
            slots = []
            for k in range(per_page):
                col, row = k % columns, k // columns
                x = (col - (columns - 1) / 2) * spacing[0]
                y = (heights[k] if heights else ((rows - 1) / 2 - row) * spacing[1]) + lift
                slots.append(self.slot(p * per_page + k, parent_path + "/" + name, (x, y)))
            pages.append(ui(name, stretch(), [], slots, active=p == 0))
        return pages


def page_buttons(handler, prev_number, next_number):
    return [
        button("Prev", rect((0, 0.5), (70, -20), (90, 130)), "<", [call(handler, prev_number)], BAR_BG, size=50),
        button("Next", rect((1, 0.5), (-70, -20), (90, 130)), ">", [call(handler, next_number)], BAR_BG, size=50),
    ]


def with_progress(panel_name, total, key):
    """The played-of-total label at the bottom of a level screen."""
    return ui("Progress", rect((0.5, 0), (0, 45), (300, 50)), [
        text("0/%d" % total, 28, GOLD, bold=True),
        {"type": "LevelProgressText", "totalLevelInMode": total, "PlayerPrefLevelText": key,
         "LevelsPlayed": P + panel_name + "/Progress"},
    ])


# The last build index the minimum-vehicle panel has a picture for; past it
# the panel keeps the picture it has.
LAST_PICTURED = 26


def career_calls(i, b):
    calls = [call("MinCarRequirement", min_vehicle(b))]
    if b > LAST_PICTURED and min_vehicle(b):
        # Put up the required vehicle's picture first (by the last level that
        # names it), so that the panel never shows a car the level does not need.
        pictured = max(p for p in range(2, LAST_PICTURED + 1) if min_vehicle(p) == min_vehicle(b))
        calls.append(call("ApplySprite", pictured, component="RequiredCarSprites"))
    return calls + [call("LoadLevel", b)]


def counter_locks(levels):
    # A level's lock in the menu's array sits at its index - 1: the counter
    # of open levels n hides the locks of levels 2..n + 1.
    return levels.locks[1:]


def career_map_panel(built):
    """The chaptered career map: six pages of five stops. Its locks open with
    the levels cleared (lock i with level i), so its array is indexed by button.
    Returns the panel, the locks and the chapters' paths."""
    levels = Levels(lambda i: i + 2, career_calls, built, (150, 150), pulse=True)
    base = P + "LevelSelectionPanel/Map"
    chapters = levels.pages(base, "Chapter%d", CAREER_LEVELS, CAREER_PAGE, CAREER_PAGE, (220, 0),
                            heights=[-60, 40, -20, 70, -40], first=1, lift=LEVELS_LIFT)
    chapter_paths = [base + "/" + c["name"] for c in chapters]
    panel = ui("LevelSelectionPanel", stretch(), [
        image(SCREEN_BG),
        {"type": "UnlockedLevelCheck", "LevelButtons": levels.buttons},
        {"type": "LevelsManager", "Chapters": chapter_paths},
    ], header("CAREER MAP", [call("LevelSelectionButtons", 0)], coins=False) + [
        # The coin counter makes room for the bank button at the right edge.
        coin_box("CoinsBox", rect((1, 1), (-230, -50), (240, 60))),
        button("Bank", rect((1, 1), (-60, -50), (70, 60)), "+", [call("LevelSelectionButtons", 1)], GREEN, size=34),
        ui("Map", stretch(), [], chapters),
    ] + page_buttons("LevelSelectionButtons", 2, 3) + [
        with_progress("LevelSelectionPanel", CAREER_LEVELS, "LevelUnlockedParking"),
    ], active=False)
    return panel, levels.locks, chapter_paths


def grid_panel(name, title, handler, levels, count, per_page, columns, key, spacing):
    pages = levels.pages(P + name + "/Pages", "Page%d", count, per_page, columns, spacing, lift=LEVELS_LIFT)
    return ui(name, stretch(), [image(SCREEN_BG)],
              header(title, [call(handler, 0)]) + [ui("Pages", stretch(), [], pages)] +
              page_buttons(handler, 1, 2) + [with_progress(name, count, key)], active=False)


def parking_panel(built):
    levels = Levels(lambda i: i + 2, career_calls, built, (150, 130))
    panel = grid_panel("LevelSelectionNEWPanel", "CAREER PARKING", "LevelSelectionBtnsNEW", levels, CAREER_LEVELS,
                       PARKING_PAGE, 5, "LevelUnlockedParking", (210, 170))
    panel["components"].append({"type": "SelectLevelEnable", "levelButtons": levels.buttons,
                                "highlightedSprite": "menu/ui/level_highlight", "normalSprite": "menu/ui/level_normal",
                                "PlayerPrefLevelText": "LevelUnlockedParking"})
    return panel, counter_locks(levels)


def obstacle_panel(built):
    levels = Levels(lambda i: i + 54, lambda i, b: [call("ParkingLevelLoader", b)], built, (150, 130))
    panel = grid_panel("LevelSelectionTWPanel", "OBSTACLE PARKING", "LevelSelectionBtnsTW", levels, OBSTACLE_LEVELS,
                       OBSTACLE_PAGE, 4, "LevelUnlockedParkingTW", (230, 170))
    return panel, counter_locks(levels)


def fifth_wheel_panel(built):
    n = FIFTH_LEVELS
    panel_path = P + "FifthWheelLevelSelectionPanel"
    scroll = panel_path + "/Scroll"
    content_path = scroll + "/Viewport/Content"
    levels = Levels(lambda i: i + 105, lambda i, b: [call("ParkingLevelLoader", b)], built, (190, 190))
    # The row's pivot is the first button's centre: anchored x = -k * spacing
    # brings button k to the middle of the view, where the snap puts it.
    first = 1.0 / (2 * n)
    slots = [levels.slot(i, content_path, (i * FIFTH_SPACING, 0)) for i in range(n)]
    for s in slots:
        slot_rect = s["components"][0]
        slot_rect["anchorMin"] = slot_rect["anchorMax"] = [first, 0.5]
        # The snap takes its step from the buttons' own positions, so each
        # slot's offset along the row goes onto its button and its lock.
        offset = slot_rect.pop("anchoredPosition", None)
        if offset:
            for kid in s["children"]:
                kid["components"][0]["anchoredPosition"] = offset
    content = ui("Content", rect(size=(n * FIFTH_SPACING, 220), pivot=(first, 0.5)), [], slots)
    view = ui("Scroll", rect(pos=(0, -10), size=(1100, 260)), [
        image([0, 0, 0, 0.25]),
        {"type": "ScrollRect", "content": content_path, "viewport": scroll + "/Viewport", "horizontal": True,
         "vertical": False, "movementType": "Unrestricted", "inertia": False},
        {"type": "ScrollRectSnap", "panel": content_path, "bttn": levels.buttons, "center": scroll + "/Center"},
        {"type": "EventTrigger", "triggers": [
            {"eventID": "BeginDrag", "callback": [call("StartDrag", target=scroll, component="ScrollRectSnap")]},
            {"eventID": "EndDrag", "callback": [call("EndDrag", target=scroll, component="ScrollRectSnap")]}]},
    ], [
        ui("Viewport", stretch(), [{"type": "RectMask2D"}], [content]),
        ui("Center", rect(size=(4, 4))),
    ])
    panel = ui("FifthWheelLevelSelectionPanel", stretch(), [image(SCREEN_BG)],
               header("FIFTH WHEEL", [call("LevelSelectionBtns5thWheel", 0)]) + [view,
               with_progress("FifthWheelLevelSelectionPanel", n, "LevelUnlocked5thMode")], active=False)
    return panel, counter_locks(levels)


def one_touch_panel(built):
    n = ONE_TOUCH_LEVELS
    row_path = P + "OTMLevelSelectionPanel/View/Row"
    levels = Levels(lambda i: ONE_TOUCH_SCENE, lambda i, b: [call("OTMLevelLoader", i)], built, (150, 150))
    # At the row's start x the first button sits at the view's left end; the
    # row then steps one button width for every three open levels.
    left = -450.0
    slots = [levels.slot(i, row_path, (-ONE_TOUCH_ROW_X + left + i * ONE_TOUCH_STEP, 0)) for i in range(n)]
    row = ui("Row", rect((0.5, 1), (ONE_TOUCH_ROW_X, -87), (2 * ONE_TOUCH_ROW_X + 2000, 174)), [
        {"type": "LevelScrollScript", "LevelsToLookFor": "LevelUnlockedOTM", "MinReatTransform": ONE_TOUCH_ROW_X,
         "ChangeAfterLevel": 3, "AxisValueToChange": 500},
    ], slots)
    view = ui("View", rect(pos=(0, -10), size=(1100, 174)), [image([0, 0, 0, 0.25]), {"type": "RectMask2D"}], [row])
    panel = ui("OTMLevelSelectionPanel", stretch(), [image(SCREEN_BG)],
               header("ONE TOUCH", [call("LevelSelectionsBtnsOTM", 0)]) + [view,
               with_progress("OTMLevelSelectionPanel", n, "LevelUnlockedOTM")], active=False)
    return panel, counter_locks(levels)


# ---- overlays -------------------------------------------------------------------------------

def slider(name, rt, whole=False, low=0, high=1, value=0, extra=()):
    path = P + "SettingsPanel/Window/" + name
    comp = {"type": "Slider", "fillRect": path + "/FillArea/Fill", "handleRect": path + "/HandleArea/Handle",
            "minValue": low, "maxValue": high, "value": value}
    if whole:
        comp["wholeNumbers"] = True
    return ui(name, rt, [image([0.08, 0.09, 0.12, 1]), comp, {"type": "SliderDeselect"}] + list(extra), [
        ui("FillArea", rect((0, 0), (0, 0), (-20, -12), anchor_max=(1, 1)), [], [
            ui("Fill", stretch(), [image(GOLD, raycast=False)])]),
        ui("HandleArea", rect((0, 0), (0, 0), (-20, 0), anchor_max=(1, 1)), [], [
            ui("Handle", rect((0, 0), (0, 0), (24, 0), anchor_max=(1, 1)), [image(WHITE)])]),
    ])


def settings_panel():
    def choice(name, caption, number, x, y, highlight=False):
        kids = []
        if highlight:
            kids.append(ui("Selected", rect((0.5, 0), (0, 6), (120, 8)), [image(GOLD, raycast=False, enabled=False)]))
        return button(name, rect(pos=(x, y), size=(150, 56)), caption, [call("SettingsButtons", number)], BLUE,
                      size=22, children=kids)

    def row(name, caption, y):
        return label(name, rect(pos=(-330, y), size=(200, 40)), caption, 22, align="MiddleLeft")

    window = P + "SettingsPanel/Window/"
    gear = window + "Gearbox"
    sensitivity = {"target": window + "Sensitivity", "component": "SliderSensitivity"}
    return modal("SettingsPanel", "SETTINGS", (900, 660), [
        row("ControlsLabel", "STEERING", 215),
        choice("Buttons", "BUTTONS", 1, -110, 215, True),
        choice("Wheel", "WHEEL", 2, 60, 215, True),
        choice("Tilt", "TILT", 3, 230, 215, True),
        row("AudioLabel", "AUDIO", 145),
        choice("Sound", "SOUND", 4, -110, 145),
        choice("Music", "MUSIC", 5, 60, 145),
        row("GraphicsLabel", "GRAPHICS", 75),
        choice("Low", "LOW", 6, -110, 75),
        choice("Medium", "MEDIUM", 7, 60, 75),
        choice("High", "HIGH", 8, 230, 75),
        row("GearboxLabel", "GEARBOX", 5),
        ui("Gearbox", rect(pos=(60, 5), size=(320, 56)), [
            image(BLUE),
            {"type": "Button", "onClick": [call("OnClick"), call("GearChange", target=gear, component="ToggleGear")]},
            {"type": "ToggleGear", "gearboxImage": {"path": gear + "/Icon", "component": "Image"},
             "gearText": {"path": gear + "/Text", "component": "Text"}, "manualSprite": "menu/ui/gear_manual",
             "semiSprite": "menu/ui/gear_semi", "AutoSprite": "menu/ui/gear_auto"},
        ], [
            ui("Icon", rect((0, 0.5), (34, 0), (44, 44)), [image(WHITE, "menu/ui/gear_semi", raycast=False)]),
            label("Text", rect((0, 0), (30, 0), (-60, 0), anchor_max=(1, 1)), "SEMI - AUTO", 24, bold=True),
        ]),
        row("SoundVolumeLabel", "SOUND VOLUME", -65),
        slider("SoundVolume", rect(pos=(60, -65), size=(420, 36))),
        row("MusicVolumeLabel", "MUSIC VOLUME", -125),
        slider("MusicVolume", rect(pos=(60, -125), size=(420, 36))),
        row("SensitivityLabel", "SENSITIVITY", -185),
        button("Less", rect(pos=(-130, -185), size=(56, 50)), "-", [dict(sensitivity, method="DecreaseSensitivity")],
               GREY, size=30),
        slider("Sensitivity", rect(pos=(60, -185), size=(300, 36)), whole=True, low=1, high=10, value=5,
               extra=[{"type": "SliderSensitivity", "sensitivitySlider": {"path": window + "Sensitivity",
                                                                         "component": "Slider"},
                       "lowVal": 1, "highVal": 10}]),
        button("More", rect(pos=(250, -185), size=(56, 50)), "+", [dict(sensitivity, method="IncreaseSensitivity")],
               GREY, size=30),
        button("Close", rect((0.5, 0), (0, 45), (200, 60)), "CLOSE",
               [call("SettingsButtons", 0), call("BacktoGarageandModify")], GREY, size=24),
    ])


def bank_panel(low_end):
    kids = [
        coin_box("CoinsBox", rect(pos=(0, 70), size=(300, 70)), label_size=34),
        button("Close", rect((0.5, 0), (0, 55), (200, 64)), "CLOSE",
               [call("BankButtons", 0), call("BacktoGarageandModify")], GREY, size=24),
    ]
    if not low_end:
        kids.insert(1, button("FreeCoins", rect(pos=(0, -30), size=(300, 70)), "WATCH VIDEO: +2000",
                              [call("Reward_2X")], ORANGE, size=22))
    return modal("BankPanel", "COINS", (600, 380), kids)


def not_enough_coins_panel():
    return modal("NotEnoughCoinsPanel", "NOT ENOUGH COINS", (600, 380), [
        label("Message", rect(pos=(0, 60), size=(520, 60)), "Earn coins in the levels, or get more.", 24),
        # The price of what was asked for (a vehicle's or a shop item's).
        ui("PriceBox", rect(pos=(0, 0), size=(240, 50)), [image(BAR_BG)], [
            ui("CoinIcon", rect((0, 0.5), (30, 0), (36, 36)), [image(WHITE, "menu/ui/coin", raycast=False)]),
            label("Price", rect((0, 0), (24, 0), (-56, 0), anchor_max=(1, 1)), "0", 26, GOLD, bold=True),
        ]),
        button("GetCoins", rect((0.5, 0), (-120, 60), (200, 64)), "GET COINS",
               [call("ChangeState", 0), call("BuyMoreCoins")], GREEN, size=22),
        button("Close", rect((0.5, 0), (120, 60), (200, 64)), "CLOSE", [call("CloseNotEnoughCoins")], GREY, size=22),
    ])


def min_car_panel():
    return modal("MinCarRequiredPanel", "THIS LEVEL NEEDS", (620, 420), [
        ui("CarImage", rect(pos=(0, 35), size=(320, 160)), [image(WHITE, "menu/cars/Car0", raycast=False,
                                                                  preserveAspect=True)]),
        button("Garage", rect((0.5, 0), (0, 60), (260, 64)), "TO THE GARAGE", [call("GotoGarage")], GREEN, size=22),
    ])


def reward_panel():
    return modal("RewardVideoWatchedPanel", "FREE COINS", (560, 340), [
        ui("CoinIcon", rect(pos=(-110, 30), size=(70, 70)), [image(WHITE, "menu/ui/coin", raycast=False)]),
        label("Amount", rect(pos=(40, 30), size=(220, 70)), "+2000", 44, GOLD, bold=True),
        button("Collect", rect((0.5, 0), (0, 60), (220, 64)), "COLLECT", [call("UpdateCoins")], GREEN, size=24),
    ])


def quit_panel():
    """The question the back key asks on the garage before the game quits."""
    return modal("QuitPanel", "QUIT THE GAME?", (560, 300), [
        button("Yes", rect((0.5, 0), (-120, 60), (200, 64)), "YES", [call("GarageButtons", 0)], RED, size=24),
        button("No", rect((0.5, 0), (120, 60), (200, 64)), "NO", [call("QuitButtons", 0)], GREY, size=24),
    ])


def loading_panel():
    bar = P + "LoadingPanel/Bar/Fill"
    return ui("LoadingPanel", stretch(), [image([0.05, 0.06, 0.09, 1])], [
        label("Title", rect(pos=(0, 80), size=(600, 80)), "LOADING", 44, bold=True),
        ui("Bar", rect(pos=(0, -10), size=(620, 36)), [image([0.2, 0.22, 0.28, 1], raycast=False)], [
            ui("Fill", stretch(), [image(GOLD, raycast=False, imageType="Filled", fillMethod="Horizontal",
                                         fillAmount=1.0)]),
        ]),
        ui("Percent", rect(pos=(0, -70), size=(300, 50)), [
            text("100%", 30),
            {"type": "LoadingText", "Load": bar, "Loadingtext": P + "LoadingPanel/Percent"},
        ]),
    ], active=False)


# ---- the menu scene -------------------------------------------------------------------------------

def coin_labels():
    return [P + p + "/CoinsText" for p in (
        "GaragePanel/CoinsBox", "ModificationPanel/CoinsBox", "ModeSelectionPanel/CoinsBox",
        "LevelSelectionPanel/CoinsBox", "LevelSelectionNEWPanel/CoinsBox", "LevelSelectionTWPanel/CoinsBox",
        "FifthWheelLevelSelectionPanel/CoinsBox", "OTMLevelSelectionPanel/CoinsBox", "BankPanel/Window/CoinsBox")]


def menu_controller(locks, chapters, low_end):
    modes = P + "ModeSelectionPanel/Modes/"
    menu = {
        "type": "MainMenuNEW",
        "GaragePanel": P + "GaragePanel",
        "ModificationPanel": P + "ModificationPanel",
        "ModeSelectionPanel": P + "ModeSelectionPanel",
        "LevelSelectionPanel": P + "LevelSelectionPanel",
        "LevelSelectionNEWPanel": P + "LevelSelectionNEWPanel",
        "LevelSelectionTWPanel": P + "LevelSelectionTWPanel",
        "FifthWheelLevelSelectionPanel": P + "FifthWheelLevelSelectionPanel",
        "OTMLevelSelectionPanel": P + "OTMLevelSelectionPanel",
        "SettingsPanel": P + "SettingsPanel",
        "BankPanel": P + "BankPanel",
        "NotEnoughCoinsPanel": P + "NotEnoughCoinsPanel",
        "MinCarRequiredPanel": P + "MinCarRequiredPanel",
        "RewardVideoWatchedPanel": P + "RewardVideoWatchedPanel",
        "LoadingPanel": P + "LoadingPanel",
        "QuitPanel": P + "QuitPanel",
        "RimConfirmationPanel": P + "RimConfirmationPanel",
        "CamberConfirmationPanel": P + "CamberConfirmationPanel",
        "PaintConfirmationPanel": P + "PaintConfirmationPanel",
        "_ModificationManager": {"path": SHOP, "component": "ModificationManager"},
        "VehiclesParent": "Showroom/VehiclesParent",
        "CoinsTexts": coin_labels(),
        "click": "sound/click",
        "coinsUpdationSound": "sound/win",
        "ClickSource": MENU + "/ClickSource",
        "musicSource": MENU + "/MusicSource",
        "Vehicles": [vehicle_path(i) for i in range(len(VEHICLES))],
        "cost": [price for _, price in VEHICLES],
        # The second label shows an item's price over the not-enough-coins panel.
        "PriceText": [P + "GaragePanel/PriceBox/PriceText", P + "NotEnoughCoinsPanel/Window/PriceBox/Price"],
        "VehicleName": P + "GaragePanel/VehicleName",
        "buyButton": P + "GaragePanel/Buy",
        "lockIcon": P + "GaragePanel/PriceBox/Lock",
        "selectButton": P + "GaragePanel/Select",
        "ModificationBtn": P + "GaragePanel/Modify",
        "modeLocks": [modes + n + "/Lock" for n, *_ in MODES],
        "levelLocks": locks["career"],
        "levelLocksNEW": locks["parking"],
        "levelLocksTW": locks["obstacle"],
        "levelLocks5th": locks["fifth"],
        "levelLocksOTM": locks["oneTouch"],
        "mapContainer": chapters,
        "mapContainer1": [P + "LevelSelectionNEWPanel/Pages/Page%d" % p for p in range(CAREER_LEVELS // PARKING_PAGE)],
        "mapContainer2": [P + "LevelSelectionTWPanel/Pages/Page%d" % p for p in range(OBSTACLE_LEVELS // OBSTACLE_PAGE)],
        "selectedControlsImage": [P + "SettingsPanel/Window/%s/Selected" % n for n in ("Buttons", "Wheel", "Tilt")],
        "storePageURL": "https://play.google.com/store/apps/details?id=com.carpark.game",
        "androidDeveloperPageURL": "https://play.google.com/store/apps/developer?id=Carpark+Games",
        "appleDeveloperPageURL": "https://apps.apple.com/developer/carpark-games/id0000000000",
        "socialPageURL": "https://www.facebook.com/carparkgame",
        "socialPage2URL": "https://www.instagram.com/carparkgame",
        "crossPromoURL": "https://play.google.com/store/apps/details?id=com.carpark.puzzle",
        "_VehicleSelection": "CameraRig",
        "_fixTexture": "Showroom",
        "_RequiredCar": MENU,
        "_modeCheck": P + "ModeSelectionPanel",
        "_levelCheck": P + "LevelSelectionPanel",
    }
    for n, _, _, field in MODES:
        if field:
            menu[field] = modes + n + "/Lock"
    # A weak device's menu forces the graphics level it can afford at every
    # start, over the stored choice; the full menu keeps the player's.
    quality = [{"type": "GraphicsQualityCheckMenu", "_mainMenu": MENU, "_mainCamera": "CameraRig/Main Camera"}]
    return obj(MENU, components=[
        menu,
    ] + (quality if low_end else []) + [
        # The volumes: the stored ones at start, the settings' sliders after.
        {"type": "AudioManager", "musicSource": MENU + "/MusicSource", "soundSources": [MENU + "/ClickSource"]},
        {"type": "MusicControl", "soundSlider": {"path": P + "SettingsPanel/Window/SoundVolume", "component": "Slider"},
         "musicSlider": {"path": P + "SettingsPanel/Window/MusicVolume", "component": "Slider"}},
        {"type": "RequiredCarSprites", "CarImage": P + "MinCarRequiredPanel/Window/CarImage",
         "CarSprite": ["menu/cars/Car%d" % i for i in range(len(VEHICLES))]},
    ], children=[
        obj("ClickSource", components=[{"type": "AudioSource", "playOnAwake": False}]),
        obj("MusicSource", components=[{"type": "AudioSource", "playOnAwake": False, "loop": True,
                                        "clip": "sound/bgmusic"}]),
    ])


def canvas(low_end, built):
    career, career_locks, chapters = career_map_panel(built)
    parking, parking_locks = parking_panel(built)
    obstacle, obstacle_locks = obstacle_panel(built)
    fifth, fifth_locks = fifth_wheel_panel(built)
    one_touch, one_touch_locks = one_touch_panel(built)
    locks = {"career": career_locks, "parking": parking_locks, "obstacle": obstacle_locks, "fifth": fifth_locks,
             "oneTouch": one_touch_locks}
    root = ui("Canvas", stretch(), [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "screenMatchMode": "Expand"},
        {"type": "GraphicRaycaster"},
    ], [
        # Screens first, overlays above them, the loading screen on top.
        garage_panel(low_end), modification_panel(), mode_panel(), career, parking, obstacle, fifth, one_touch,
        confirmation_panel("Rim", "PurchaseRimYES"), confirmation_panel("Camber", "PurchaseCamberYES"),
        confirmation_panel("Paint", "PurchasePaintYES"),
        settings_panel(), bank_panel(low_end), not_enough_coins_panel(), min_car_panel(), reward_panel(),
        quit_panel(), loading_panel(),
    ])
    return root, locks, chapters


def menu_scene(low_end, built):
    ui_root, locks, chapters = canvas(low_end, built)
    objects = [menu_controller(locks, chapters, low_end), shop_controller()]
    # The long-lived services come from the boot scene; this copy serves a run
    # that starts at the menu itself, and removes itself whenever the boot
    # scene's (or an earlier menu's) services are already there.
    objects.append(obj("Services", components=[{"type": "AdsCallerManager"}, {"type": "ShowReviewManager"}]))
    objects += [
        camera_rig(low_end),
        obj("Directional Light", rotation=[50, -30, 0], components=[
            {"type": "Light", "lightType": "Directional", "intensity": 1.0,
             "shadows": "None" if low_end else "Soft"}]),
        showroom(low_end),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        ui_root,
    ]
    return {"objects": objects}


def dump(o, depth=0):
    """Objects one key a line with their children indented; components, the
    transform and any other value on one line each, so that the file stays
    small and a diff shows what changed."""
    pad = " " * depth
    if isinstance(o, dict) and "name" in o:
        lines = []
        for k, v in o.items():
            if k == "children" and v:
                items = ",\n".join(dump(c, depth + 1) for c in v)
                lines.append('%s "children": [\n%s\n%s ]' % (pad, items, pad))
            elif k == "components" and v:
                items = ",\n".join(pad + " " + compact(c) for c in v)
                lines.append('%s "components": [\n%s\n%s ]' % (pad, items, pad))
            else:
                lines.append('%s "%s": %s' % (pad, k, compact(v)))
        return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    return pad + compact(o)


def compact(v):
    return json.dumps(v, separators=(",", ":"))


def write_scene(name, data):
    os.makedirs(SCENES, exist_ok=True)
    body = ",\n".join(dump(o, 2) for o in data["objects"])
    with open(os.path.join(SCENES, name), "w") as f:
        f.write('{\n "objects": [\n' + body + "\n ]\n}\n")


def main():
    built = built_indices()
    cars = []
    for i, paint in enumerate(PAINTS):
        body = [c for c in read_prefab(i)["children"] if c["name"] == "Body"][0]
        cars.append((paint, body["transform"]["scale"][2]))
    write_pictures(PICTURES, cars)
    write_scene("Menu.json", menu_scene(False, built))
    write_scene("MenuLowEnd.json", menu_scene(True, built))


if __name__ == "__main__":
    main()

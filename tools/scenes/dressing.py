"""Level dressing for the career missions (imported by missions.py): gates,
barriers, warning zones, the bay sensor, tutorials, the car transporter and
the blinking and spinning props of the environments. A mission row names
what it has under "dressing"; each entry becomes objects of the mission
scene, overrides of its level UI, or objects of its environment.
"""
import math

from menu_ui import obj

UI = "LevelUI/Canvas/HUD"
# Trigger volumes float 0.2 m over the road, clear of the ground's collider.
TRIGGER_FLOOR = 0.2


def trigger(size, centre_z=0.0):
    return {"type": "BoxCollider", "isTrigger": True, "size": [size[0], size[1], size[2]],
            "center": [0, TRIGGER_FLOOR + size[1] / 2, centre_z]}


def cube(material, collider=True):
    c = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [material]}]
    if collider:
        c.append({"type": "BoxCollider"})
    return c


def lamp(name, pos):
    return obj(name, pos, None, [0.3, 0.3, 0.3], [{"type": "MeshFilter", "mesh": "Sphere"},
                                                  {"type": "MeshRenderer", "materials": ["level/Lamp"]}])


def blinking_post(name, pos, height=1.6, parent=""):
    """A post with a red lamp on top that blinks half a second on, half off.
    `parent`: the path of the object it is placed under."""
    path = f"{parent}/{name}" if parent else name
    return obj(name, pos, components=[{"type": "redONOFF", "Lights": [f"{path}/Lamp"]}], children=[
        obj("Post", [0, height / 2, 0], None, [0.2, height, 0.2], cube("level/TrafficPole")),
        lamp("Lamp", [0, height + 0.2, 0]),
    ])


# ---- mission scene pieces ------------------------------------------------------

def gate(d):
    """A barrier arm across the road that swings up while a car is near.
    Its pivot is at the left post; `open` lifts it by 80 degrees."""
    x, z = d["at"]
    half = 3.6
    # The arm drops as soon as any part of the car leaves the volume: it
    # reaches `beyond` metres past the arm, so that a long car's nose
    # leaves it only once its tail is through.
    beyond = d.get("beyond", 2)
    return obj("ParkingGate", [x, 0, z], components=[
        {"type": "ParkingGate", "DandatoOpen": "ParkingGate/ArmPivot", "open": [0, 0, 80], "close": [0, 0, 0]},
        trigger([9, 3, 14 + beyond], (beyond - 14) / 2),
    ], children=[
        obj("ArmPivot", [-half, 1.0, 0], children=[
            obj("Arm", [half, 0, 0], None, [2 * half, 0.15, 0.15], cube("level/Barrier")),
        ]),
        blinking_post("LeftPost", [-half - 0.3, 0, 0], 1.0, "ParkingGate"),
        blinking_post("RightPost", [half + 0.3, 0, 0], 1.0, "ParkingGate"),
    ])


def barrier(d):
    """Bollards across the road that sink while a car waits in front of them,
    with the hint that says so."""
    x, z = d["at"]
    bollards = [obj(f"Bollard{i}", [bx, 0.5, 0], None, [0.35, 1.0, 0.35], cube("level/Barrier"))
                for i, bx in enumerate([-3, -1.5, 0, 1.5, 3], 1)]
    return obj("Barrier", [x, 0, z], components=[
        {"type": "BarrierCollider", "Barrier": "Barrier/Bollards"},
        {"type": "TextGenOnCollider", "BarrierText": f"{UI}/BarrierText"},
        trigger([9, 3, 16], -5.0),
    ], children=[
        obj("Bollards", components=[
            {"type": "TweenAnimation", "animationType": "LocalMove", "endValueV3": [0, -1.1, 0], "isRelative": True,
             "duration": 1.5, "autoPlay": False, "autoKill": False, "easeType": "Linear"}], children=bollards),
    ])


def no_parking(d):
    """A marked patch on the way where the warning shows while the car is on it."""
    x, z = d["at"]
    return obj("NoParkingZone", [x, 0, z], components=[
        {"type": "CannotParkHere", "CannotPark": f"{UI}/CannotPark"}, trigger([6, 2, 6]),
    ], children=[
        obj("Marking", [0, 0.016, 0], None, [0.6, 1, 0.6],
            [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/NoParking"]}]),
    ])


def along(centre, yaw, ahead):
    """The point `ahead` metres along a heading of `yaw` degrees from `centre` (x, z)."""
    a = math.radians(yaw)
    return [round(centre[0] + ahead * math.sin(a), 4), 0, round(centre[1] + ahead * math.cos(a), 4)]


def blueprint(bay_centre, bay_yaw):
    """The bay's outline turns into a filled car shape while the car is in it."""
    return obj("BayBlueprint", along(bay_centre, bay_yaw, 0), [0, bay_yaw, 0], components=[
        {"type": "CarBlueprint", "ToOFF": ["ParkingBay/Marking"], "ToON": "ParkingBay/Filled"},
        trigger([3.0, 1.6, 6.4]),
    ])


def sensor(bay_centre, bay_yaw, reverse):
    """A sensor at the closed end of the bay: the red warning shows while the
    car's nose (or tail) is close to the wall. Two soft marker posts stand by
    the bay's mouth."""
    sign = -1 if reverse else 1
    mouth = along(bay_centre, bay_yaw, -sign * 4.4)
    side = along([0, 0], bay_yaw + 90, 2.4)
    return [
        obj("ParkingSensor", along(bay_centre, bay_yaw, sign * 2.0), [0, bay_yaw, 0], components=[
            {"type": "ParkingSensor", "RedIndicatorUI": f"{UI}/RedIndicatorUI"}, trigger([3.2, 2, 1.6])]),
        obj("Marker1", [mouth[0] - side[0], 0.4, mouth[2] - side[2]], None, [0.15, 0.8, 0.15], cube("level/Cone"),
            tag="IgnoreColl"),
        obj("Marker2", [mouth[0] + side[0], 0.4, mouth[2] + side[2]], None, [0.15, 0.8, 0.15], cube("level/Cone"),
            tag="IgnoreColl"),
    ]


def brake_tutorial(d):
    x, z = d["at"]
    return obj("BrakeTutorial", [x, 0, z], components=[
        {"type": "BrakeCollider", "BrakeTutorialPanel": f"{UI}/BrakeTutorialPanel",
         "BrakeBtn": f"{UI}/BrakeTutorialPanel/BrakePointer"}, trigger(d.get("size", [8, 3, 2]))])


def gear_tutorial(d):
    return obj("GearTutorial", components=[
        {"type": "OnEnableEvent", "eventDelay": d["after"],
         "eventToCall": [{"target": "LevelUI/Tutorials", "component": "TutorialEngine", "method": "GearTutON"}]}])


def auto_clear():
    return obj("AutoLevelClr", components=[{"type": "AutoLevelClr", "_gameManager": "LevelUI"}])


def reverse_popup():
    return obj("ReverseParkPopup", components=[
        {"type": "ReverseParkPopup", "reverseParkImage": f"{UI}/ReverseParkImage"}])


# ---- the car transporter ---------------------------------------------------------
# A low-loader: the lower deck's top is 0.35 m over the road, its ramp hinged
# at the deck's tail and lying on the road when open, standing up when closed.
# The upper deck rides 2.2 m up with a ramp of its own. The truck faces +z
# with its tail at the root; the slot is on the lower deck behind the cab.
DECK_TOP = 0.35
RAMP = 3.5
RAMP_OPEN = [-5.74, 0, 0]   # the ramp's tail on the road
RAMP_CLOSED = [80, 0, 0]
TOP_OPEN = [-30, 0, 0]
TOP_CLOSED = [80, 0, 0]


def transporter(d):
    x, z = d["at"]
    root = "CarTransporter"
    wheels = [obj(f"Wheel{i}", [wx, 0.45, wz], [0, 0, 90], [0.9, 0.25, 0.9],
                  [{"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["level/Wall"]}])
              for i, (wx, wz) in enumerate([(-1.5, 2), (1.5, 2), (-1.5, 4), (1.5, 4), (-1.5, 13.5), (1.5, 13.5)], 1)]
    deck = [
        obj("Deck", [0, DECK_TOP - 0.05, 6], None, [2.8, 0.1, 12], cube("level/TruckDeck"), tag="ToIgnore"),
        obj("RailLeft", [-1.5, DECK_TOP + 0.2, 6], None, [0.15, 0.4, 12], cube("level/Rail"), tag="ToIgnore"),
        obj("RailRight", [1.5, DECK_TOP + 0.2, 6], None, [0.15, 0.4, 12], cube("level/Rail"), tag="ToIgnore"),
        obj("BottomRamp", [0, DECK_TOP, 0], RAMP_OPEN if d.get("rampOpen") else RAMP_CLOSED, children=[
            obj("Plate", [0, -0.05, -RAMP / 2], None, [2.6, 0.1, RAMP], cube("level/TruckDeck"), tag="ToIgnore")]),
        # The slot: the car that drives in is taken over and the level clears.
        obj("Slot", [0, DECK_TOP + 0.05, 8], components=[
            {"type": "CarTransporterPickup",
             "onPickup": [{"target": root, "component": "CarTransporterController", "method": "BottomButton",
                           "arg": False}]},
            {"type": "LevelClearCollider", "_gameManager": "LevelUI"},
            {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 1.6, 1.2], "center": [0, 1.0, 0]}],
            active=False),
    ]
    # The upper deck's height: a level that takes a van on the lower deck
    # raises it clear of the van's roof.
    top = d.get("upperDeck", 2.2)
    upper = [
        obj("UpperDeck", [0, top, 6.5], None, [2.8, 0.1, 11], cube("level/TruckDeck"), tag="ToIgnore"),
        obj("TopRamp", [0, top, 1.0], TOP_CLOSED, children=[
            obj("Plate", [0, -0.05, -1.5], None, [2.6, 0.1, 3.0], cube("level/TruckDeck"), tag="ToIgnore")]),
    ]
    for i, pz in enumerate([1.2, 11.8], 1):
        for side, px in (("L", -1.45), ("R", 1.45)):
            upper.append(obj(f"Pillar{i}{side}", [px, (top + 0.4) / 2, pz], None, [0.15, top - 0.4, 0.15],
                             cube("level/TruckBody"), tag="ToIgnore"))
    cab = [
        obj("Cab", [0, 1.7, 14.2], None, [2.8, 2.8, 2.6], cube("level/TruckBody"), tag="ToIgnore"),
        obj("Windscreen", [0, 2.4, 15.52], None, [2.4, 0.9, 0.05], cube("level/Mirror", False)),
        blinking_post("Beacon", [0, 3.1, 14.2], 0.05, root),
    ]
    return obj(root, [x, 0, z], [0, d.get("yaw", 0), 0], components=[
        {"type": "Animator", "runtimeAnimatorController": "CarTransporter", "parameters": [
            {"name": n, "type": "Trigger"} for n in ("OpenTop", "CloseTop", "OpenBottom", "CloseBottom")]},
        {"type": "DeckRamps", "animator": root, "topRamp": f"{root}/TopRamp", "bottomRamp": f"{root}/BottomRamp",
         "topOpen": TOP_OPEN, "topClosed": TOP_CLOSED, "bottomOpen": RAMP_OPEN, "bottomClosed": RAMP_CLOSED},
        {"type": "CarTransporterController", "animatorController": root,
         "OpenTopButton": f"{UI}/TransporterControls/OpenTopButton",
         "CloseTopButton": f"{UI}/TransporterControls/CloseTopButton",
         "OpenBottomButton": f"{UI}/TransporterControls/OpenBottomButton",
         "CloseBottomButton": f"{UI}/TransporterControls/CloseBottomButton",
         "controllerCanvas": f"{UI}/TransporterControls"},
        # The level starts with the deck buttons on offer and the slot armed.
        {"type": "OnEnableEvent", "eventDelay": 0.5, "eventToCall": [
            {"target": root, "component": "CarTransporterController", "method": "Inititate"},
            {"target": f"{root}/Slot", "component": "CarTransporterPickup", "method": "EnableSelf"}]},
    ], children=deck + upper + cab + wheels)


def transporter_buttons():
    calls = {"OpenTopButton": ("TopButton", True), "CloseTopButton": ("TopButton", False),
             "OpenBottomButton": ("BottomButton", True), "CloseBottomButton": ("BottomButton", False)}
    return {f"Canvas/HUD/TransporterControls/{name}": {"components": [{"type": "Button", "onClick": [
        {"target": "CarTransporter", "component": "CarTransporterController", "method": method, "arg": arg}]}]}
        for name, (method, arg) in calls.items()}


# ---- what a mission row asks for -------------------------------------------------

def scene_objects(m):
    d = m.get("dressing", {})
    out = []
    if "gate" in d:
        out.append(gate(d["gate"]))
    if "barrier" in d:
        out.append(barrier(d["barrier"]))
    if "noParking" in d:
        out.append(no_parking(d["noParking"]))
    if d.get("blueprint"):
        (centre, yaw) = m["bay"]
        out.append(blueprint([centre[0], centre[2]], yaw))
    if d.get("sensor"):
        (centre, yaw) = m["bay"]
        out += sensor([centre[0], centre[2]], yaw, m["reverse"])
    if "brake" in d:
        out.append(brake_tutorial(d["brake"]))
    if "gear" in d:
        out.append(gear_tutorial(d["gear"]))
    if d.get("autoClear"):
        out.append(auto_clear())
    if d.get("reversePopup"):
        out.append(reverse_popup())
    if "transporter" in d:
        out.append(transporter(d["transporter"]))
    return out


def ui_overrides(m):
    d = m.get("dressing", {})
    out = {}
    if "brake" in d:
        out["Canvas/HUD/BrakeTutorialPanel/Resume"] = {"components": [{"type": "Button", "onClick": [
            {"target": "BrakeTutorial", "component": "BrakeCollider", "method": "Resume"}]}]}
    if d.get("reversePopup"):
        out["Canvas/HUD/ReverseParkImage"] = {"active": True}
    if "transporter" in d:
        out.update(transporter_buttons())
    return out


def bay_children(m):
    """The filled outline a blueprint bay swaps in."""
    if not m.get("dressing", {}).get("blueprint"):
        return []
    from_length = 7.2 / 10
    return [obj("Filled", [0, 0.017, 0], None, [3.5 / 10, 1, from_length],
                [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/Green"]}],
                active=False)]


def environment_props(m):
    """Blinking lamps, a spinning sign, a pulsing beacon and a running light on
    the north wall."""
    props = m.get("dressing", {}).get("props")
    if not props:
        return []
    out = []
    for i, (x, z) in enumerate(props.get("lamps", []), 1):
        out.append(blinking_post(f"LampPost{i}", [x, 0, z], 2.5))
    for i, (x, z) in enumerate(props.get("spinners", []), 1):
        out.append(obj(f"SpinningSign{i}", [x, 0, z], children=[
            obj("Pole", [0, 1.5, 0], None, [0.2, 3, 0.2], cube("level/TrafficPole")),
            obj("Sign", [0, 3.4, 0], components=[{"type": "rotate", "axis": [0, 60, 0]}], children=[
                obj("Board", [0, 0, 0], None, [1.6, 0.8, 0.08], cube("level/Checkpoint", False))]),
        ]))
    for i, (x, z) in enumerate(props.get("beacons", []), 1):
        out.append(obj(f"Beacon{i}", [x, 0.4, z], None, [0.5, 0.5, 0.5], [
            {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["level/Beacon"]},
            {"type": "LerPColor", "duration": 0.5}]))
    if props.get("wallLights"):
        lights = [obj(f"WallLight{i}", [-6 + 6 * (i - 1), 1.6, 39.4], None, [1.2, 0.3, 0.1],
                      cube(f"level/WallLight{i}", False)) for i in (1, 2, 3)]
        out.append(obj("WallLights", components=[
            {"type": "BattiyanJalayeRakhdi", "WallClipsMats": [f"level/WallLight{i}" for i in (1, 2, 3)]}],
            children=lights))
    return out

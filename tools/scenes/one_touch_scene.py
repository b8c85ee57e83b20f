#!/usr/bin/env python3
"""Writes the one-touch scene (content/scenes/OneTouch.json, build index 123):
its twenty levels in one level container, the destination marker, the
controller and its portrait UI. Each level is a lane of cones from the start
to the destination with barriers to drive round; the table below makes the
lanes narrower, the barriers more and the allowed hits fewer as the levels go
on. Deterministic: running it again writes the same files.

    python3 tools/scenes/one_touch_scene.py
"""
import json
import math
import os

from menu_scene import dump
from menu_ui import (BAR_BG, BLUE, DIM, GOLD, GREEN, GREY, ORANGE, RED, WHITE, WINDOW_BG, button, image, label, obj,
                     rect, stretch, text, ui)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "scenes", "OneTouch.json")

LEVELS = 20
CONTROLLER = "GameController"
CANVAS = "Canvas"
GAMEPLAY = CANVAS + "/GameplayPanel"
# Portrait reference size of the UI.
REFERENCE = (720, 1280)

CONE = [0.4, 0.7, 0.4]
CONE_SPACING = 2.0
# Close enough that no car fits between two cones.
# How far outside the lane edge the cones stand (their centres).
CONE_OUT = 0.25
# Barriers: depth and height; their width leaves `gap` of the lane open.
BARRIER_DEPTH = 1.0
BARRIER_HEIGHT = 1.1
# Flags beside the lane (decoration the car never pays for).
FLAG = [0.2, 2.0, 0.2]


def level_table():
    """One row per level: length of the run, lane width, how far the lane
    bends, how many barriers, the gap they leave, and the hits allowed."""
    rows = []
    for i in range(LEVELS):
        rows.append({
            "length": 60 + 4 * i,
            "width": round(8.0 - 0.16 * i, 2),
            "bend": 0.0 if i < 3 else round(min(0.6 * (i - 2), 4.0), 2),
            # At least 12 m apart: room to swing from one side to the other.
            "barriers": min(1 + i // 2, (60 + 4 * i - 34) // 12),
            "gap": round(max(3.2, 3.6 - 0.02 * i), 3),
            "hits": 3 if i < 7 else 2 if i < 14 else 1,
        })
    return rows


def centre_x(row, z):
    """The lane's centre line: straight for the first 10 m, then bending
    from side to side every 20 m."""
    if z <= 10 or row["bend"] == 0:
        return 0.0
    points = [(10.0, 0.0)]
    k, zz = 0, 10.0
    while zz < row["length"] + 20:
        zz += 20.0
        k += 1
        points.append((zz, row["bend"] * (1 if k % 2 else -1)))
    for (z0, x0), (z1, x1) in zip(points, points[1:]):
        if z0 <= z <= z1:
            return x0 + (x1 - x0) * (z - z0) / (z1 - z0)
    return points[-1][1]


def box(name, pos, size, material, yaw=0.0, tag=None):
    return obj(name, pos, [0, yaw, 0] if yaw else None, size, [
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [material]},
        {"type": "BoxCollider"}], tag=tag)


def level(i, row):
    length, w = row["length"], row["width"]
    kids = []
    # Cones along both edges, and a row across each end.
    z = -4.5
    n = 0
    while z <= length + 6:
        c = centre_x(row, z)
        for side in (-1, 1):
            n += 1
            kids.append(box("Cone%d" % n, [round(c + side * (w / 2 + CONE_OUT), 3), CONE[1] / 2, round(z, 3)],
                            CONE, "level/Cone"))
        z += CONE_SPACING
    for end_z in (-6.0, length + 7.5):
        c = centre_x(row, end_z)
        k = 0
        x = -w / 2
        while x <= w / 2 + 1e-6:
            k += 1
            n += 1
            kids.append(box("Cone%d" % n, [round(c + x, 3), CONE[1] / 2, end_z], CONE, "level/Cone"))
            x += 1.5
    # Barriers inside the lane, on alternating sides.
    count = row["barriers"]
    first, last = 20.0, length - 14.0
    bw = round(w - row["gap"], 3)
    def on_corner(z):
        # The corner of a bend, where the car's rear cuts inside.
        off = (z - 10.0) % 20.0
        return row["bend"] > 0 and (off < 4.0 or off > 16.0)

    places, prev = [], -1e9
    for b in range(count):
        bz = max(first + (last - first) * (b + 0.5) / count, prev + 12.0)
        while on_corner(bz):
            bz += 1.0
        if bz > last:
            break
        places.append(bz)
        prev = bz
    for b, bz in enumerate(places):
        side = 1 if (b + i) % 2 == 0 else -1
        bx = centre_x(row, bz) + side * (w / 2 - bw / 2)
        material = "level/ParkedCar" if b % 2 else "level/Wall"
        kids.append(box("Barrier%d" % (b + 1), [round(bx, 3), BARRIER_HEIGHT / 2, round(bz, 3)],
                        [bw, BARRIER_HEIGHT, BARRIER_DEPTH], material))
    # Flags well outside the lane: scenery that never costs a hit.
    for f, fz in enumerate((8.0, length / 2, length - 4.0), 1):
        c = centre_x(row, fz)
        kids.append(box("Flag%d" % f, [round(c - (w / 2 + 2.5), 3), FLAG[1] / 2, round(fz, 3)], FLAG,
                        "onetouch/Flag", tag="IgnorePlayerCollision"))

    end_c = centre_x(row, length)
    ahead = centre_x(row, length + 1.0) - end_c
    yaw = round(math.degrees(math.atan2(ahead, 1.0)), 3)
    name = "%d_Level_OTD" % i
    base = "Levels/" + name
    return obj(name, components=[{
        "type": "OTD_Level",
        "instantiationPoint": base + "/StartPoint",
        "destinationPoint": base + "/DestinationPoint",
        "levelElements": base + "/Obstacles",
        "toOpen": [GAMEPLAY + "/LevelTitles/Level%d" % (i + 1)],
        "hitsAllowed": row["hits"],
    }], children=[
        obj("StartPoint", [0, 0.8, 0]),
        obj("DestinationPoint", [round(end_c, 3), 0, length], [0, yaw, 0]),
        obj("Obstacles", children=kids, active=False),
    ])


def world(rows):
    objects = [
        obj("Main Camera", [0, 8, -8], [35, 0, 0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 300}, {"type": "AudioListener"},
            {"type": "CameraBrain"}]),
        obj("VehicleCamera", components=[{
            "type": "VehicleCamera", "chaseDistance": 9.0, "chaseHeight": 12.0, "chaseLookHeight": 0.0,
            "chaseFieldOfView": 62.0, "useOcclusion": False, "useWheelCamera": False, "useFixedCamera": False}]),
        obj("Directional Light", rotation=[50, -30, 0], components=[{"type": "Light", "lightType": "Directional"}]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        # The road is never a hit.
        obj("Ground", [0, 0, 80], None, [16, 1, 24], tag="ToIgnore", components=[
            {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["onetouch/Ground"]},
            {"type": "BoxCollider", "size": [10, 0.02, 10]}]),
        obj(CONTROLLER, components=[controller(), {"type": "DeviceVibrationController"},
                                    {"type": "OTD_ChangeGearStart"}]),
        obj("Levels", components=[{
            "type": "OTD_LevelController", "gameController": CONTROLLER,
            "allLevels": ["Levels/%d_Level_OTD" % i for i in range(len(rows))],
            "LevelCompleteObject": "Destination"}],
            children=[level(i, r) for i, r in enumerate(rows)]),
        obj("Destination", components=[
            {"type": "OTD_ParkingFinalDestination", "gameController": CONTROLLER,
             "completeEffect": "Destination/CompleteEffect"},
            {"type": "BoxCollider", "isTrigger": True, "size": [4.0, 2.0, 3.0], "center": [0, 1.0, 0]}],
            children=[
                obj("Marking", [0, 0.02, 0], None, [0.4, 1, 0.3], [
                    {"type": "MeshFilter", "mesh": "Plane"},
                    {"type": "MeshRenderer", "materials": ["onetouch/Destination"]}]),
                obj("CompleteEffect", [0, 2.0, 0], None, [0.6, 0.6, 0.6], [
                    {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["onetouch/Marker"]}],
                    active=False),
            ]),
        canvas(rows),
    ]
    return objects


def controller():
    p = CANVAS + "/"
    return {
        "type": "OTD_GameController",
        "_vibrationController": CONTROLLER,
        "allCars": [{"prefab": "cars/Car%d" % i} for i in range(10)],
        "Hearts": [GAMEPLAY + "/Hearts/Heart%d" % i for i in range(3)],
        "PausePanel": p + "PausePanel", "LevelClearPanel": p + "LevelClearPanel",
        "LevelFailPanel": p + "LevelFailPanel", "GameplayPanel": GAMEPLAY, "LoadingPanel": p + "LoadingPanel",
        "HitMaterial": "onetouch/Hit",
        "Level1TutPanel": p + "Level1TutPanel",
        "_Score": p + "LevelClearPanel/Window/Score",
    }


def panel_button(path, name, rt, caption, number, colour):
    """A panel button whose click reaches the controller through its number."""
    return button(name, rt, caption, [{"target": path + "/" + name, "component": "OTD_CanvasButtons",
                                       "method": "ClickButton"}], colour, size=30,
                  extra=[{"type": "OTD_CanvasButtons", "thisButtonType": number, "gameController": CONTROLLER}])


def ctrl_button(name, rt, caption, method, colour):
    return button(name, rt, caption, [{"target": CONTROLLER, "component": "OTD_GameController", "method": method}],
                  colour, size=30)


def window(name, title, kids, active=False):
    return ui(name, stretch(), [image(DIM)], [
        ui("Window", rect(size=(560, 640)), [image(WINDOW_BG)],
           [label("Title", rect((0.5, 1), (0, -60), (520, 70)), title, 44, bold=True)] + kids)], active=active)


def gameplay_panel(rows):
    drive = GAMEPLAY + "/DriveControls"

    def hidden_button(name, kind, pos):
        # The controller's own buttons: in place, worked by the touch area.
        return ui(name, rect((1, 0), pos, (120, 120)), [image([1, 1, 1, 0.5]),
                                                         {"type": "MobileInput", "buttonType": kind}],
                  [label("Text", stretch(), name.upper(), 22)])

    controls = ui("DriveControls", stretch(), [{
        "type": "MobileButtons", "gasButton": {"path": drive + "/Gas", "component": "MobileInput"},
        "brakeButton": {"path": drive + "/Brake", "component": "MobileInput"},
        "leftButton": {"path": drive + "/Left", "component": "MobileInput"},
        "rightButton": {"path": drive + "/Right", "component": "MobileInput"},
        "handbrakeButton": {"path": drive + "/Handbrake", "component": "MobileInput"},
        "steeringWheel": {"path": drive + "/SteeringWheel", "component": "SteeringWheel"}}], [
        hidden_button("Gas", "Gas", (-90, 320)),
        hidden_button("Brake", "Brake", (-230, 320)),
        hidden_button("Left", "Left", (-370, 320)),
        hidden_button("Right", "Right", (-510, 320)),
        ui("Handbrake", rect((1, 0), (-90, 460), (100, 80)), [image([1, 1, 1, 0], raycast=False),
                                                               {"type": "MobileInput", "buttonType": "Handbrake"}],
           active=False),
        ui("SteeringWheel", rect((0, 0), (175, 190), (270, 270)), [
            image([1, 1, 1, 0.55]), {"type": "SteeringWheel", "maximumSteeringAngle": 270}], [
            ui("Grip", rect((0.5, 1), (0, -26), (48, 48)), [image([0.1, 0.1, 0.12, 1], raycast=False)])]),
    ])
    touch = ui("TouchArea", stretch(), [
        image([0, 0, 0, 0]),
        {"type": "OTD_SteeringWheel", "mobileButtons": {"path": drive, "component": "MobileButtons"}},
        {"type": "EventTrigger", "triggers": [
            {"eventID": "PointerDown", "callback": [{"target": CONTROLLER, "component": "OTD_GameController",
                                                     "method": "BrakesOFF"}]},
            {"eventID": "PointerUp", "callback": [{"target": CONTROLLER, "component": "OTD_GameController",
                                                   "method": "BrakesON"}]}]},
    ])
    hearts = ui("Hearts", rect((0, 1), (140, -70), (240, 80)), [], [
        ui("Heart%d" % i, rect(pos=(-75 + 75 * i, 0), size=(60, 60)), [image(RED, raycast=False)],
           [label("Text", stretch(), "+", 40, WHITE, bold=True)]) for i in range(3)])
    titles = ui("LevelTitles", rect((0.5, 1), (0, -70), (260, 70)), [], [
        ui("Level%d" % (i + 1), stretch(), [text("LEVEL %d" % (i + 1), 36, GOLD, bold=True)], active=False)
        for i in range(len(rows))])
    hint = label("Hint", rect((1, 0), (-170, 120), (300, 60)), "HOLD TO DRIVE", 28, WHITE, bold=True)
    pause = panel_button(GAMEPLAY, "PauseBtn", rect((1, 1), (-70, -70), (100, 80)), "II", "pause", BAR_BG)
    return ui("GameplayPanel", stretch(), [], [touch, controls, hearts, titles, hint, pause], active=False)


def canvas(rows):
    p = CANVAS + "/"
    pause = window("PausePanel", "PAUSED", [
        panel_button(p + "PausePanel/Window", "Resume", rect(pos=(0, 120), size=(360, 90)), "RESUME", "resume", GREEN),
        panel_button(p + "PausePanel/Window", "Restart", rect(pos=(0, 0), size=(360, 90)), "RESTART", "restart",
                     BLUE),
        panel_button(p + "PausePanel/Window", "Menu", rect(pos=(0, -120), size=(360, 90)), "MENU", "menu", GREY),
    ])
    clear = window("LevelClearPanel", "LEVEL CLEAR", [
        label("Score", rect(pos=(0, 170), size=(400, 80)), "500", 56, GOLD, bold=True),
        panel_button(p + "LevelClearPanel/Window", "Next", rect(pos=(0, 60), size=(360, 90)), "NEXT", "nextLevel",
                     GREEN),
        ctrl_button("DoubleReward", rect(pos=(0, -50), size=(360, 90)), "2X COINS", "Call2XReward", ORANGE),
        panel_button(p + "LevelClearPanel/Window", "Restart", rect(pos=(-95, -160), size=(170, 90)), "AGAIN",
                     "restart", BLUE),
        panel_button(p + "LevelClearPanel/Window", "Menu", rect(pos=(95, -160), size=(170, 90)), "MENU", "menu",
                     GREY),
    ])
    fail = window("LevelFailPanel", "LEVEL FAILED", [
        panel_button(p + "LevelFailPanel/Window", "Restart", rect(pos=(0, 110), size=(360, 90)), "RESTART",
                     "restart", BLUE),
        ctrl_button("Skip", rect(pos=(0, 0), size=(360, 90)), "SKIP LEVEL", "SkipthisLevel", ORANGE),
        panel_button(p + "LevelFailPanel/Window", "Menu", rect(pos=(0, -110), size=(360, 90)), "MENU", "menu", GREY),
    ])
    loading = ui("LoadingPanel", stretch(), [image([0.05, 0.06, 0.09, 1])],
                 [label("Text", rect(size=(600, 100)), "LOADING...", 48, WHITE, bold=True)])
    tutorial = ui("Level1TutPanel", rect((0.5, 0.5), (0, 180), (640, 220)), [image([0, 0, 0, 0.6], raycast=False)], [
        label("Text", rect(size=(600, 200)), "HOLD ANYWHERE TO DRIVE\nLET GO TO BRAKE\nSTEER WITH THE WHEEL", 32,
              WHITE, bold=True)], active=False)
    return ui(CANVAS, stretch(), [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": list(REFERENCE),
         "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"},
    ], [gameplay_panel(rows), tutorial, pause, clear, fail, loading])


def main():
    rows = level_table()
    body = ",\n".join(dump(o, 2) for o in world(rows))
    with open(OUT, "w") as f:
        f.write('{\n "objects": [\n' + body + "\n ]\n}\n")


if __name__ == "__main__":
    main()

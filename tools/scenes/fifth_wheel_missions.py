#!/usr/bin/env python3
"""Writes the fifth-wheel missions (content/scenes/level/FifthWheel<N>.json,
build index n + 104) and their environments (FifthWheel<N>Env.json) from the
table below. Deterministic: running it again writes the same files.

Every bay is a gap in a row of parked cars, too short to drive into: the car
comes in at an angle (less than 45 degrees off the row), stops with its
centre on the gap's centre in the activation zone, lowers its fifth wheel
and swings round into line. The parked cars, the kerb wall behind the row
and the obstacles on the way are on the side sensors' layer (10).

    python3 tools/scenes/fifth_wheel_missions.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from menu_ui import obj  # noqa: E402
import streetscape  # noqa: E402
from missions import OBSTACLES, box, route, write  # noqa: E402

BUILD_OFFSET = 104
MISSIONS_PER_CHAPTER = 2
OBSTACLE_LAYER = 10
# The bay's trigger volumes stay out of the ray gauge's way.
IGNORE_RAYCAST_LAYER = 2
# The fifth-wheel cars: the small and the large one. Every vehicle index of
# the garage drives the one of its size in these levels.
SMALL_CAR, LARGE_CAR = 0, 9
LARGE_CAR_LENGTH = 5.8
# Depth of the gap (across the row) and the parked cars at its ends.
GAP_DEPTH = 2.6
PARKED = [1.8, 1.4, 4.2]
# Behind the row, out of reach of a car standing across the gap.
KERB_BEHIND = 3.3
# Nine corner sensors on a grid inside the smallest car standing on the
# gap's centre (1.66 m by 3.4 m), where only its body reaches them, also
# tilted onto the fifth wheel: below the cabin and too near the middle for
# the bumpers (each of the car's bodies in a sensor counts).
SENSOR_X = [-0.6, 0.0, 0.6]
SENSOR_Z = [-1.2, 0.0, 1.2]
SENSOR_SIZE = [0.2, 0.1, 0.2]
SENSOR_Y = 0.5
# Height of the car's root standing on the ground (the adjusted pose's).
REST_Y = 0.0
# How far before the gap's centre the zone picks the car up.
ZONE_BEFORE = 0.8

# Each row: bay centre (x, z) and the row's direction (yaw, degrees); the
# angle of the way in off the row (the swing, signed: positive swings with
# the right button); the gap's length; the start and the route points in the
# frame of the way in (x to its right, z along it, the centre at 0); the
# timer, the reward and the obstacles in the same frame (kind, (x, z), yaw).
MISSIONS = [
    {"bay": ((0, 14), 90), "swing": 40, "gap": 7.4, "start": (0, -30), "route": [],
     "timer": 90, "reward": 600, "obstacles": []},
    {"bay": ((0, 14), 270), "swing": -40, "gap": 7.3, "start": (0, -30), "route": [],
     "timer": 90, "reward": 650, "obstacles": [("Cone", (-4, -14)), ("Cone", (4, -14))]},
    {"bay": ((6, 18), 90), "swing": 40, "gap": 7.2, "start": (0, -32), "route": [],
     "timer": 85, "reward": 700, "obstacles": [("Cone", (-3.5, -18)), ("Cone", (3.5, -18)),
                                                ("Cone", (-3.5, -10)), ("Cone", (3.5, -10))]},
    {"bay": ((10, 16), 60), "swing": 40, "gap": 7.1, "start": (-14, -36), "route": [(0, -18)],
     "timer": 85, "reward": 750, "obstacles": [("Wall", (-13, -22), 90)]},
    {"bay": ((-8, 18), 300), "swing": -40, "gap": 7.0, "start": (12, -36), "route": [(0, -18)],
     "timer": 85, "reward": 800, "obstacles": [("Wall", (13, -22), 90), ("Cone", (-3, -24))]},
    {"bay": ((0, 20), 120), "swing": 40, "gap": 7.0, "start": (-16, -38), "route": [(-10, -26), (0, -16)],
     "timer": 80, "reward": 850, "obstacles": [("ParkedCar", (-16, -22)), ("Cone", (-4, -28))]},
    {"bay": ((4, 16), 240), "swing": -40, "gap": 6.9, "start": (16, -38), "route": [(10, -26), (0, -16)],
     "timer": 80, "reward": 900, "obstacles": [("ParkedCar", (16, -22)), ("Cone", (4, -28)),
                                                ("Wall", (-8, -20), 90)]},
    {"bay": ((-6, 12), 80), "swing": 40, "gap": 6.8, "start": (-18, -40), "route": [(-12, -28), (0, -17)],
     "timer": 75, "reward": 950, "obstacles": [("ParkedCar", (-20, -20)), ("Wall", (6, -30), 90),
                                                ("Cone", (6, -24)), ("Cone", (-14, -16))]},
    {"bay": ((8, 14), 280), "swing": -40, "gap": 6.8, "start": (18, -40), "route": [(12, -28), (0, -17)],
     "timer": 75, "reward": 1000, "obstacles": [("ParkedCar", (20, -20)), ("Wall", (-6, -30), 90),
                                                 ("Cone", (-6, -24)), ("Cone", (14, -16))]},
    {"bay": ((0, 18), 135), "swing": 40, "gap": 6.7, "start": (20, -42), "route": [(14, -30), (-6, -26), (0, -16)],
     "timer": 75, "reward": 1100, "obstacles": [("ParkedCar", (4, -34)), ("Cone", (-12, -30)),
                                                 ("Wall", (8, -18), 90), ("Cone", (-9, -14))]},
    {"bay": ((-4, 20), 225), "swing": -40, "gap": 6.6, "start": (-20, -42), "route": [(-14, -30), (6, -26), (0, -16)],
     "timer": 70, "reward": 1200, "obstacles": [("ParkedCar", (-4, -34)), ("Cone", (12, -30)),
                                                 ("Wall", (-8, -18), 90), ("Cone", (9, -14))]},
    {"bay": ((6, 22), 100), "swing": 40, "gap": 6.6, "start": (-22, -44), "route": [(-16, -32), (8, -28), (0, -16)],
     "timer": 70, "reward": 1300, "obstacles": [("ParkedCar", (-2, -38)), ("ParkedCar", (16, -34)),
                                                 ("Cone", (-9, -14)), ("Cone", (9, -14)), ("Wall", (-12, -20), 90)]},
]


# The least room between an obstacle and the path the car is meant to take
# (start, route, way in), metres.
CLEARANCE = 3.0


def check_clearance(n, m):
    """Stops the generator when an obstacle stands in the way of the drive."""
    points = [m["start"]] + m["route"] + [(0, -9), (0, 0)]

    def distance(p, a, b):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = dx * dx + dz * dz
        t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length)) if length else 0.0
        return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)

    for o in m["obstacles"]:
        size = OBSTACLES[o[0]][0]
        room = min(distance(o[1], points[i], points[i + 1]) for i in range(len(points) - 1))
        if room - max(size[0], size[2]) / 2 < CLEARANCE:
            sys.exit(f"fifth-wheel mission {n}: {o[0]} at {o[1]} stands in the way")


def rot(x, z, yaw):
    """A point of a frame turned by yaw degrees (x right, z forward) in the world's axes."""
    a = math.radians(yaw)
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def frames(m):
    (cx, cz), row = m["bay"]
    way = (row + m["swing"]) % 360

    def world(p, y=0.0):
        dx, dz = rot(p[0], p[1], way)
        return [round(cx + dx, 4), y, round(cz + dz, 4)]

    return (cx, cz), row, way, world


def layered(o, layer=OBSTACLE_LAYER):
    o["layer"] = layer
    for c in o.get("children", []) or []:
        layered(c, layer)
    return o


def unseen(o):
    o["layer"] = IGNORE_RAYCAST_LAYER
    return o


HUD = "LevelUI/Canvas/HUD/"
FW = HUD + "FifthWheelControls/"


def bay(m):
    (cx, cz), row, way, world = frames(m)
    gap = m["gap"]
    half_len, half_depth = gap / 2, GAP_DEPTH / 2
    strip = [
        ("BayLeft", [-half_depth, 0.03, 0], [0.12, 0.06, gap]),
        ("BayRight", [half_depth, 0.03, 0], [0.12, 0.06, gap]),
        ("BayBack", [0, 0.03, half_len], [GAP_DEPTH, 0.06, 0.12]),
        ("BayFront", [0, 0.03, -half_len], [GAP_DEPTH, 0.06, 0.12]),
    ]
    children = [obj("Marking", [0, 0.015, 0], None, [GAP_DEPTH / 10, 1, gap / 10],
                    [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/BayMarking"]}])]
    for name, pos, scale in strip:
        children.append(obj(name, pos, None, scale, box("level/BayWall", collider=False)))
    n = 0
    for x in SENSOR_X:
        for z in SENSOR_Z:
            n += 1
            children.append(unseen(obj(f"Corner{n}", [x, SENSOR_Y, z], components=[
                {"type": "BoxCollider", "isTrigger": True, "size": SENSOR_SIZE},
                {"type": "parkingCounterNEW", "parentScript": "ParkingBay"}])))
    # The gauges: a ray from the kerb side toward the car's tail, and the
    # distance of the car's mid-point from the centre.
    children.append(obj("GaugeRay", [half_depth + 0.4, 0.5, -1.2], [0, 180, 0]))
    children.append(obj("Target", [0, 0.2, 0]))
    children.append(unseen(obj("DistanceGauge", [0, 1.0, 0], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [GAP_DEPTH + 4, 2.0, gap + 2]},
        {"type": "FifthParking1", "thisTransform": "ParkingBay/Target", "ParkingImage": FW + "DistanceGauge",
         "parkingSign": FW + "DistanceGauge/Fill", "fill_value": 1.0, "minimumDistance": 0.5}])))
    children.append(obj("RayGauge", active=False, components=[
        {"type": "FifthParking", "RightCube": "ParkingBay/GaugeRay", "ParkingImage": FW + "RayGauge",
         "ParkingBarFill": FW + "RayGauge/Fill"}]))
    # The raise prompt: a ray down the row at the lowered wheel's height.
    children.append(unseen(obj("RaisePrompt", [0, 0.12, -half_len], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [GAP_DEPTH + 6, 2.0, 1.0], "center": [0, 1.0, half_len]},
        {"type": "DeactivatePromptMessage", "DeactivatePromptMsg": FW + "DeactivatePrompt"},
        {"type": "Raycaster", "_deactivatePromptMessage": {"path": "ParkingBay/RaisePrompt",
                                                           "component": "DeactivatePromptMessage"},
         "_distance": gap}])))
    # The zone picks the car up a little before the centre, in line with the way in.
    zx, _, zz = world((0, -ZONE_BEFORE))
    children_world = [
        obj("AdjustedPose", [cx, REST_Y, cz], [0, way, 0]),
        unseen(obj("ActivationZone", [zx, 1.0, zz], [0, way, 0], components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 0.6]},
            {"type": "Activate5thWheelControls", "_carControls": HUD + "DriveControls",
             "_adjustedPosition": "AdjustedPose", "inGameBtnON": False,
             "ObjectstoEnable": ["ParkingBay/RayGauge"], "ObjectstoDisable": [HUD + "GearBtn"]}])),
    ]
    spot = {"type": "FinalParking5thWheelLevels", "tagToDetect": "Player", "MidPoint": [cx, 0.3, cz],
            "minimumDistance": 0.5, "fill_value": 1.0, "distanceIs": 0, "Green": "level/Green",
            "parkingWalls": [f"ParkingBay/{s[0]}" for s in strip], "TutorialEnded": m["n"] > 1}
    comps = [spot, {"type": "BoxCollider", "isTrigger": True, "size": [GAP_DEPTH + 0.6, 2.0, gap - 0.1],
                                                      "center": [0, 1.0, 0]}]
    return [unseen(obj("ParkingBay", [cx, 0.0, cz], [0, row, 0], components=comps, children=children))] + children_world


def mission(m):
    n = m["n"]
    (cx, cz), row, way, world = frames(m)
    start = world(m["start"], 0.8)
    cam = world((0, -9), 0)
    level_ui = {
        "name": "LevelUI", "prefab": "level/LevelUI",
        "overrides": {
            ".": {"components": [{
                "type": "GameControllerNEW", "EnvToLoad": f"FifthWheel{n}Env", "levelNo": n + BUILD_OFFSET,
                "FifthWheel_Levels": True, "FifthWheel_LevelNo": n - 1,
                "cashReward": m["reward"], "levelTimer": m["timer"], "isLvlClrAdON": True,
                "truckArray": [{"prefab": f"cars/Car{SMALL_CAR if i < 5 else LARGE_CAR}"} for i in range(10)],
                "instPoint": "StartPoint"}]},
            "LevelClearCam": {"transform": {"position": [cx, 12, cz - 8], "rotation": [55, 0, 0]}},
            "FifthWheelCam": {"transform": {"position": [cam[0], 7, cam[2]], "rotation": [35, way, 0]}},
            "Canvas/HUD/FifthWheelControls": {"active": True},
        },
    }
    start_yaw = (way + math.degrees(math.atan2(-m["start"][0], -m["start"][1]))) % 360 if m["route"] == [] else None
    if start_yaw is None:
        first = m["route"][0]
        sx, sz = m["start"]
        start_yaw = (way + math.degrees(math.atan2(first[0] - sx, first[1] - sz))) % 360
    objects = [
        obj("Main Camera", [start[0], 4, start[2] - 10], [15, 0, 0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 400}, {"type": "AudioListener"}, {"type": "CameraBrain"},
            streetscape.sky(streetscape.chapter_of(n, MISSIONS_PER_CHAPTER))]),
        obj("VehicleCamera", components=[{"type": "VehicleCamera", "topDownFrameTarget": "ParkingBay"}]),
        obj("Directional Light", rotation=[50, -30, 0], components=[{"type": "Light", "lightType": "Directional"}]),
        obj("StartPoint", start, [0, round(start_yaw, 3), 0]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        level_ui,
        route({"start": (start, 0), "route": [world(p) for p in m["route"]]}),
    ] + bay(m)
    return {"objects": objects}


def environment(m):
    n = m["n"]
    (cx, cz), row, way, world = frames(m)
    gap = m["gap"]
    objects = [obj("Ground", None, None, [20, 1, 20], tag="ToIgnore", components=[
        {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/Asphalt"]},
        {"type": "BoxCollider", "size": [10, 0.02, 10]}])]
    rowside = []
    for i, s in enumerate((-1, 1), 1):
        dx, dz = rot(0, s * (gap / 2 + PARKED[2] / 2), row)
        rowside.append(obj(f"RowCar{i}", [cx + dx, PARKED[1] / 2, cz + dz], [0, row, 0], PARKED, box("level/ParkedCar"),
                           children=[obj("Cabin", [0, 0.62, -0.07], None, [0.88, 0.4, 0.48],
                                         box("vehicles/materials/Glass", collider=False))]))
    # The kerb wall behind the row, on the side the car's nose points to.
    side = 1 if m["swing"] > 0 else -1
    dx, dz = rot(side * (GAP_DEPTH / 2 + KERB_BEHIND), 0, row)
    rowside.append(obj("Kerb", [cx + dx, 0.4, cz + dz], [0, row, 0], [0.4, 0.8, gap + 2 * PARKED[2] + 4],
                       box("level/Wall")))
    for i, o in enumerate(m["obstacles"], 1):
        kind, p = o[0], o[1]
        size, material = OBSTACLES[kind]
        x, _, z = world(p)
        yaw = (way + (o[2] if len(o) > 2 else 0)) % 360
        rowside.append(obj(f"{kind}{i}", [x, size[1] / 2, z], [0, yaw, 0], size, box(material)))
    objects.append(layered(obj("Obstacles", children=rowside)))
    # Lamp posts behind the kerb, out of the car's reach, lighting the row.
    posts = []
    for i, s in enumerate((-1, 1), 1):
        dx, dz = rot(side * (GAP_DEPTH / 2 + KERB_BEHIND + 1.0), s * (gap / 2 + PARKED[2] + 2), row)
        fx, fz = rot(-side, 0, row)
        posts.append(streetscape.lamp_post(f"LampPost{i}", (cx + dx, cz + dz), (fx, fz), solid=False))
    objects.append(obj("Streetscape", children=posts + [streetscape.outskirts(130)]))
    objects.append(obj("Scenery", tag="Mode1_ENV", children=streetscape.town(101, n, depth=20, gap=20, scale=2.5)))
    for name, pos, scale in [("WallNorth", [0, 1, 100], [200, 2, 1]), ("WallSouth", [0, 1, -100], [200, 2, 1]),
                             ("WallEast", [100, 1, 0], [1, 2, 200]), ("WallWest", [-100, 1, 0], [1, 2, 200])]:
        objects.append(obj(name, pos, None, scale, box("level/Wall")))
    return {"objects": objects}


def main():
    for n, m in enumerate(MISSIONS, 1):
        m["n"] = n
        check_clearance(n, m)
        write(f"FifthWheel{n}.json", mission(m))
        write(f"FifthWheel{n}Env.json", environment(m))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the career mission scenes (content/scenes/level/Mission<N>.json) and
their environments (Mission<N>Env.json) from the layout tables below, so that a
bay, a route or a start point is changed in one place. Deterministic: running
it again writes the same files.

    python3 tools/scenes/missions.py
"""
import json
import math
import os

from menu_ui import obj

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "scenes", "level")

# Inside measures of a bay: wide and long enough for the largest vehicle
# (2.02 m by 6.0 m) with room to spare.
BAY_WIDTH = 3.5
BAY_LENGTH = 7.2
# Corner sensors sit where every vehicle's body covers them when it stands
# on the bay's centre: inside the smallest vehicle (1.66 m by 3.4 m).
CORNER_X = 0.55
CORNER_Z = 1.3
CORNER_SIZE = [0.3, 0.2, 0.3]
CORNER_Y = 0.45
# Width, height and depth of a checkpoint's strip on the road.
CHECKPOINT_STRIP = [6, 0.04, 1.2]
# Things to hit (a crash), by kind: size and material.
OBSTACLES = {
    "Cone": ([0.4, 0.7, 0.4], "level/Cone"),
    "ParkedCar": ([1.8, 1.4, 4.2], "level/ParkedCar"),
    "Wall": ([6, 1.5, 0.4], "level/Wall"),
}

MISSIONS = [
    {   # A straight run into a bay ahead; no route.
        "index": 2, "levelNo": 1, "parkingLevelNo": 0, "reward": 500, "timer": 90,
        "start": ([0, 0.8, -20], 0),
        "route": [],
        "bay": ([0, 0, 14], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 4], [55, 0, 0]),
        "props": [([-8, 0.75, 10], [2, 1.5, 4.5]), ([8, 0.75, 12], [2, 1.5, 4.5])],
    },
    {   # A route of three checkpoints round a right turn into a bay that
        # must be entered facing east.
        "index": 3, "levelNo": 2, "parkingLevelNo": 1, "reward": 600, "timer": 100,
        "start": ([-20, 0.8, -28], 0),
        "route": [[-20, 0, -5], [-6, 0, 12], [12, 0, 12]],
        "bay": ([26, 0, 12], 90), "reverse": False, "directionCheck": True,
        "clearCam": ([16, 12, 12], [50, 90, 0]),
        "props": [([-10, 0.75, -12], [6, 1.5, 6]), ([4, 0.75, 24], [14, 1.5, 2])],
        # Clear of the route by 6 m or more: a careful drive misses them.
        "obstacles": [("Cone", [-26, -18]), ("Cone", [-26, -16]), ("Cone", [-26, -14]),
                      ("ParkedCar", [0, 3], 30), ("Wall", [13, 4])],
    },
    {   # Drive up to a checkpoint, then back all the way into the garage bay
        # behind the start.
        "index": 4, "levelNo": 3, "parkingLevelNo": 2, "reward": 700, "timer": 100,
        "start": ([0, 0.8, -8], 0),
        "route": [[0, 0, 18]],
        "bay": ([0, 0, -30], 0), "reverse": True, "directionCheck": False,
        "clearCam": ([0, 12, -18], [55, 180, 0]),
        "props": [([-6, 0.75, -30], [3, 1.5, 8]), ([6, 0.75, -30], [3, 1.5, 8])],
        "obstacles": [("Cone", [7, 5]), ("Cone", [7, 7]), ("Cone", [7, 9]),
                      ("ParkedCar", [-7.5, 8]), ("Wall", [8, -8], 90)],
    },
]


def box(material, collider=True):
    c = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [material]}]
    if collider:
        c.append({"type": "BoxCollider"})
    return c


def rotate(p, yaw):
    """World offset of a bay-local point for a bay turned by yaw degrees."""
    a = math.radians(yaw)
    x, y, z = p
    return [round(x * math.cos(a) + z * math.sin(a), 4), y, round(-x * math.sin(a) + z * math.cos(a), 4)]


def bay(m):
    (centre, yaw) = m["bay"]
    reverse = m["reverse"]
    spot = {
        "type": "FinalParking", "tagToDetect": "Player", "MidPoint": [centre[0], 0.3, centre[2]],
        "minimumDistance": 0.5, "fill_value": 1.0, "distanceIs": 0,
        "ParkingImage": "LevelUI/Canvas/HUD/ParkingImage", "parkingSign": "LevelUI/Canvas/HUD/ParkingImage/ParkingSign",
        "reverseParking": reverse, "ParkInReverse": "LevelUI/Canvas/HUD/ParkInReverse",
    }
    comps = [spot, {"type": "BoxCollider", "isTrigger": True, "size": [BAY_WIDTH, 2.0, BAY_LENGTH], "center": [0, 1.0, 0]}]
    if m["directionCheck"]:
        spot["_directionChecker"] = "ParkingBay"
        comps.append({"type": "ParkingDirectionChecker", "_finalParking": "ParkingBay",
                      "WrongDirection": "LevelUI/Canvas/HUD/WrongDirection",
                      "HealthPanel": "LevelUI/Canvas/HUD/HealthPanel",
                      "HealthText": "LevelUI/Canvas/HUD/HealthPanel/HealthText"})
    half_w = BAY_WIDTH / 2 + 0.1
    # The closed end is where the car's nose ends up: ahead for nose-first
    # bays, behind for a reverse bay.
    back_z = (-1 if reverse else 1) * (BAY_LENGTH / 2 + 0.1)
    children = [
        obj("Marking", [0, 0.015, 0], None, [BAY_WIDTH / 10, 1, BAY_LENGTH / 10],
            [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/BayMarking"]}]),
        obj("BayLeft", [-half_w, 0.5, 0], None, [0.2, 1, BAY_LENGTH + 0.4], box("level/BayWall")),
        obj("BayRight", [half_w, 0.5, 0], None, [0.2, 1, BAY_LENGTH + 0.4], box("level/BayWall")),
        obj("BayBack", [0, 0.5, back_z], None, [BAY_WIDTH + 0.6, 1, 0.2], box("level/BayWall")),
    ]
    for i, (sx, sz) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)], 1):
        children.append(obj(f"Corner{i}", [sx * CORNER_X, CORNER_Y, sz * CORNER_Z], components=[
            {"type": "BoxCollider", "isTrigger": True, "size": CORNER_SIZE},
            {"type": "parkingCounter", "parentScript": "ParkingBay"}]))
    return obj("ParkingBay", [centre[0], 0.0, centre[2]], [0, yaw, 0], components=comps, children=children)


def route(m):
    points = m["route"]
    cps = []
    start = m["start"][0]
    prev = [start[0], 0, start[2]]
    for i, p in enumerate(points, 1):
        yaw = math.degrees(math.atan2(p[0] - prev[0], p[2] - prev[2]))
        # A strip across the road that the route colours; its trigger stands
        # 3 m tall over it (the collider scales with the strip).
        cps.append(obj(f"Checkpoint{i}", [p[0], 0.02, p[2]], [0, round(yaw, 3) % 360, 0], CHECKPOINT_STRIP,
                       [{"type": "MeshFilter", "mesh": "Cube"},
                        {"type": "MeshRenderer", "materials": ["level/Checkpoint"]},
                        {"type": "BoxCollider", "isTrigger": True,
                         "size": [1, 3.0 / CHECKPOINT_STRIP[1], 1], "center": [0, 1.5 / CHECKPOINT_STRIP[1], 0]},
                        {"type": "CheckpointObject"}], active=(i == 1)))
        prev = p
    comps = [{"type": "Checkpoints",
              "Checkpoint": [f"Route/{c['name']}" for c in cps] if cps else [None],
              "Green": "level/Green",
              "parkingWalls": ["ParkingBay/BayLeft", "ParkingBay/BayRight", "ParkingBay/BayBack"]},
             {"type": "AudioSource", "clip": "sound/checkpoint", "playOnAwake": False}]
    return obj("Route", components=comps, children=cps or None)


def mission(m):
    n = m["levelNo"]
    (start, yaw) = m["start"]
    (cam_pos, cam_rot) = m["clearCam"]
    level_ui = {
        "name": "LevelUI", "prefab": "level/LevelUI",
        "overrides": {
            ".": {"components": [{
                "type": "GameControllerNEW", "EnvToLoad": f"Mission{n}Env", "levelNo": n,
                "parkingLevelNo": m["parkingLevelNo"], "cashReward": m["reward"], "levelTimer": m["timer"],
                "isLvlClrAdON": True,
                "truckArray": [{"prefab": f"cars/Car{i}"} for i in range(10)],
                "instPoint": "StartPoint"}]},
            "LevelClearCam": {"transform": {"position": cam_pos, "rotation": cam_rot}},
        },
    }
    if m["directionCheck"]:
        # The direction checker keeps the crash count the panel shows.
        level_ui["overrides"]["Canvas/HUD/HealthPanel"] = {"active": True}
    objects = [
        obj("Main Camera", [start[0], 4, start[2] - 10], [15, yaw, 0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 400}, {"type": "AudioListener"}, {"type": "CameraBrain"}]),
        obj("VehicleCamera", components=[{"type": "VehicleCamera"}]),
        obj("Directional Light", rotation=[50, -30, 0], components=[{"type": "Light", "lightType": "Directional"}]),
        obj("StartPoint", start, [0, yaw, 0]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        level_ui,
        route(m),
        bay(m),
    ]
    return {"objects": objects}


def environment(m):
    # The road itself is never a crash.
    objects = [obj("Ground", None, None, [8, 1, 8], tag="ToIgnore", components=[
        {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/Asphalt"]},
        {"type": "BoxCollider", "size": [10, 0.02, 10]}])]
    obstacles = []
    for i, o in enumerate(m.get("obstacles", []), 1):
        kind, (x, z) = o[0], o[1]
        size, material = OBSTACLES[kind]
        obstacles.append(obj(f"{kind}{i}", [x, size[1] / 2, z], [0, o[2] if len(o) > 2 else 0, 0], size,
                             box(material)))
    if obstacles:
        objects.append(obj("Obstacles", children=obstacles))
    for name, pos, scale in [("WallNorth", [0, 1, 40], [80, 2, 1]), ("WallSouth", [0, 1, -40], [80, 2, 1]),
                             ("WallEast", [40, 1, 0], [1, 2, 80]), ("WallWest", [-40, 1, 0], [1, 2, 80])]:
        objects.append(obj(name, pos, None, scale, box("level/Wall")))
    for i, (pos, size) in enumerate(m["props"], 1):
        objects.append(obj(f"Block{i}", pos, None, size, box("level/Wall")))
    return {"objects": objects}


def write(name, data):
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for m in MISSIONS:
        write(f"Mission{m['levelNo']}.json", mission(m))
        write(f"Mission{m['levelNo']}Env.json", environment(m))


if __name__ == "__main__":
    main()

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
        # A rear-view mirror at the top of the view, toggled by the HUD's mirror button.
        "mirror": True,
        "props": [([-6, 0.75, -30], [3, 1.5, 8]), ([6, 0.75, -30], [3, 1.5, 8])],
        "obstacles": [("Cone", [7, 5]), ("Cone", [7, 7]), ("Cone", [7, 9]),
                      ("ParkedCar", [-7.5, 8]), ("Wall", [8, -8], 90)],
    },
    {   # A street: two cars lap a loop round the block across the way to the
        # bay, steered over the nav mesh; they halt and honk for the player.
        "index": 5, "levelNo": 4, "parkingLevelNo": 3, "reward": 800, "timer": 120,
        "start": ([0, 0.8, -30], 0),
        "route": [],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-12, 0.75, 26], [6, 1.5, 6]), ([12, 0.75, 26], [6, 1.5, 6])],
        "traffic": {"navLoop": {"route": [[-32, -2], [32, -2], [32, 8], [-32, 8]],
                                # Spaced so that each lane has a car near the
                                # player's way as the player gets there.
                                "cars": [([-8, 8], 270, 1), ([-8, -2], 90, 3)]}},
    },
    {   # A car park: two cars on a lane across the way start as the player
        # passes two points, and queue when the player stands in their way.
        "index": 6, "levelNo": 5, "parkingLevelNo": 4, "reward": 800, "timer": 120,
        "start": ([0, 0.8, -30], 0),
        "route": [],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-10, 0.75, 16], [2, 1.5, 4.5]), ([10, 0.75, 16], [2, 1.5, 4.5])],
        "traffic": {"pathCars": {"path": [[-36, 4], [0, 4], [36, 4]], "speed": 5,
                                 "triggers": [-24, -12]}},
    },
    {   # A junction: a car on a loop halts at the light's barrier while it is
        # red; the junction's arrows open one direction after another.
        "index": 7, "levelNo": 6, "parkingLevelNo": 5, "reward": 900, "timer": 120,
        "start": ([0, 0.8, -30], 0),
        "route": [[0, 0, -12]],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-12, 0.75, 26], [6, 1.5, 6]), ([12, 0.75, 26], [6, 1.5, 6])],
        "traffic": {"rigLoop": {"route": [[-32, 3], [32, 3], [32, 14], [-32, 14]], "car": ([-24, 3], 90)},
                    "light": ([-8, 0.5], [-9, 3]), "junction": [0, 8]},
    },
    {   # A living street: two cars drive checkpoint to checkpoint round the
        # block, halting for the player in their way.
        "index": 8, "levelNo": 7, "parkingLevelNo": 6, "reward": 900, "timer": 120,
        "start": ([0, 0.8, -30], 0),
        "route": [[0, 0, -14]],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-12, 0.75, 26], [6, 1.5, 6]), ([12, 0.75, 26], [6, 1.5, 6])],
        "traffic": {"navCheckpoints": {"checkpoints": [[32, 0], [32, 10], [-32, 10], [-32, 0]],
                                       "cars": [([-12, 0], 90, 2), ([12, 10], 270, 1)]}},
    },
]


# Career mission 8: a slow zone and a speed bump on the way to the bay. Its
# environment has a build index of its own (180), past the other modes'.
MISSIONS.append(
    {   # A straight road through a 20 km/h zone and over a speed bump into a
        # bay ahead.
        "index": 9, "levelNo": 8, "parkingLevelNo": 7, "reward": 900, "timer": 100,
        "start": ([0, 0.8, -32], 0),
        "route": [[0, 0, 10]],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-8, 0.75, 26], [3, 1.5, 8]), ([8, 0.75, 26], [3, 1.5, 8])],
        # (centre, length along the road, top speed in km/h)
        "speedZones": [([0, 0, -12], 14, 20)],
        "speedBumps": [[0, 0, 4]],
    })

# A speed zone's volume and a speed bump's strip across the road.
ROAD_WIDTH = 8
SPEED_BUMP = [ROAD_WIDTH, 0.06, 0.5]


def speed_aids(m):
    """The mission's speed zones (trigger volumes that cap the car's top
    speed) and speed bumps (a strip whose trigger the car's bump haptic
    answers)."""
    out = []
    for i, (centre, length, top) in enumerate(m.get("speedZones", []), 1):
        out.append(obj(f"SpeedZone{i}", [centre[0], 0.0, centre[2]], components=[
            {"type": "SpeedZones", "TargetSpeed": top},
            {"type": "BoxCollider", "isTrigger": True, "size": [ROAD_WIDTH, 3, length], "center": [0, 1.5, 0]},
        ], children=[
            obj("Marking", [0, 0.012, 0], None, [ROAD_WIDTH / 10, 1, length / 10],
                [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/SpeedZone"]}]),
        ]))
    for i, p in enumerate(m.get("speedBumps", []), 1):
        out.append(obj(f"SpeedBump{i}", [p[0], SPEED_BUMP[1] / 2, p[2]], None, SPEED_BUMP, tag="SpeedBumpeCollider",
                       components=[{"type": "MeshFilter", "mesh": "Cube"},
                                   {"type": "MeshRenderer", "materials": ["level/SpeedBump"]},
                                   # Tall enough to reach the car's body over the strip.
                                   {"type": "BoxCollider", "isTrigger": True, "size": [1, 2.0 / SPEED_BUMP[1], 1],
                                    "center": [0, 1.0 / SPEED_BUMP[1], 0]}]))
    return out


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


def rear_mirror():
    """A mirror strip at the top of the camera's view, facing the camera and
    tilted down by 20 degrees: it shows the road behind the camera, and so
    behind the car it follows."""
    return obj("RearMirror", [0, 0.62, 2.0], [-110, 0, 0], [0.09, 1, 0.025],
               [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/Mirror"]},
                {"type": "MirrorReflection", "m_TextureSize": 256}])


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
    # The driving view's draw distance follows the device tier (the cut-scene
    # cameras' follows its memory, set in the level UI).
    level_ui["overrides"]["Optimization"] = {"components": [{"type": "Optimization", "_camera": "VehicleCamera"}]}
    camera_children = None
    if m.get("mirror"):
        level_ui["overrides"]["Canvas/HUD/MirrorBtn"] = {
            "active": True, "components": [{"type": "SideMirrorRender", "RenderUI": "Main Camera/RearMirror"}]}
        camera_children = [rear_mirror()]
    if m["directionCheck"]:
        # The direction checker keeps the crash count the panel shows.
        level_ui["overrides"]["Canvas/HUD/HealthPanel"] = {"active": True}
    objects = [
        obj("Main Camera", [start[0], 4, start[2] - 10], [15, yaw, 0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 400}, {"type": "AudioListener"}, {"type": "CameraBrain"}],
            children=camera_children),
        obj("VehicleCamera", components=[{"type": "VirtualCamera", "Priority": 5}, {"type": "VehicleCamera", "topDownFrameTarget": "ParkingBay"}]),
        obj("Directional Light", rotation=[50, -30, 0], components=[{"type": "Light", "lightType": "Directional"}]),
        obj("StartPoint", start, [0, yaw, 0]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        level_ui,
        route(m),
        bay(m),
    ] + speed_aids(m)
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
    objects += traffic(m)
    return {"objects": objects}


# ---- traffic ------------------------------------------------------------------
# Every traffic car sits under one "Traffic" root (tag "TrafficParent"), which
# TrafficOFF removes on low-end devices. Cars have their pivot on the road,
# a solid body box and four wheels; a wheel's pivot turns, its model is the
# tyre lying on its side.
CAR_BODY = [1.8, 1.2, 4.0]
CAR_MATERIALS = ["level/TrafficCar", "level/TrafficCar2", "level/TrafficCar3"]


def wheels(prefix):
    out = []
    for i, (x, z) in enumerate([(-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3)], 1):
        model = obj("Model", None, [0, 0, 90], [0.7, 0.12, 0.7], [
            {"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["vehicles/materials/Tyre"]}])
        out.append(obj(f"Wheel{i}", [x, 0.35, z], children=[model]))
    return out, [f"{prefix}/Wheel{i}" for i in range(1, 5)]


def traffic_car(name, xz, yaw, colour, components, kinematic=True, tag="Car", sensors=()):
    path = f"Traffic/{name}"
    wheel_objs, wheel_paths = wheels(path)
    body = obj("Body", [0, 0.8, 0], None, [CAR_BODY[0], 0.8, CAR_BODY[2]], box(CAR_MATERIALS[colour - 1], collider=False))
    cabin = obj("Cabin", [0, 1.45, -0.3], None, [1.6, 0.55, 2.0], box("vehicles/materials/Glass", collider=False))
    children = [body, cabin] + wheel_objs + [obj(n, p, r) for (n, p, r) in sensors]
    comps = [{"type": "BoxCollider", "size": CAR_BODY, "center": [0, CAR_BODY[1] / 2, 0]},
             {"type": "Rigidbody", "mass": 1500, "isKinematic": kinematic, "useGravity": not kinematic}]
    comps += [c(path, wheel_paths) if callable(c) else c for c in components]
    return obj(name, [xz[0], 0.1, xz[1]], [0, yaw, 0], components=comps, children=children, tag=tag)


def points(name, xzs, y=0.1):
    return obj(name, children=[obj(f"Point{i}", [x, y, z]) for i, (x, z) in enumerate(xzs, 1)])


def horn():
    return {"type": "AudioSource", "clip": "sound/horn", "playOnAwake": False}


def spinner(path, wheel_paths):
    return {"type": "trafficCarWheelRotation", "wheels": wheel_paths, "speed": 12}


def first_ahead(route, xz, yaw):
    """Index of the route point a car at xz facing yaw drives to first: the
    nearest of those most nearly straight ahead."""
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    best, pick = None, 0
    for i, (x, z) in enumerate(route):
        dx, dz = x - xz[0], z - xz[1]
        d = math.hypot(dx, dz)
        if d < 1e-6:
            continue
        key = (-round((dx * fx + dz * fz) / d, 3), d)
        if best is None or key < best:
            best, pick = key, i
    return pick


def nav_loop(t):
    cars = []
    objects = [points("NavRoute", t["route"])]
    for i, (xz, yaw, colour) in enumerate(t["cars"], 1):
        first = first_ahead(t["route"], xz, yaw)
        name = f"NavCar{i}"
        cars.append(traffic_car(name, xz, yaw, colour, [
            {"type": "NavMeshAgent", "speed": 8, "acceleration": 6, "angularSpeed": 180, "radius": 1.2},
            horn(), {"type": "trafficStopper"},
            lambda path, wp, first=first: {"type": "TrafficAI", "raycastPoint": f"{path}/Sensor",
                                           "waypointsPerent": "Traffic/NavRoute", "nextWaypointPassRadius": 5,
                                           "currentWaypoint": first},
            spinner], sensors=[("Sensor", [0, 0.9, 2.3], [0, 90, 0])]))
    return objects + cars


def path_cars(t):
    objects = [points("CarPath", t["path"])]
    for i, z in enumerate(t["triggers"], 1):
        name = f"PathCar{i}"
        volume = obj("Volume", [0, 0.9, 5.0], components=[{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 1.6, 6]}])
        # Waiting beside the lane's start until their trigger sends them on.
        car = traffic_car(name, [t["path"][0][0], t["path"][0][1] - 5 * (i - 1)], 90, i, [
            {"type": "PathFollower", "pathContainer": "Traffic/CarPath", "speed": t["speed"]},
            {"type": "trafficStopper"}, spinner])
        car["children"].append(volume)
        objects.append(car)
        objects.append(obj(f"StartTrigger{i}", [0, 1, z], components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [8, 2, 1]},
            {"type": "AI_Collider", "_vehicleAI": f"Traffic/{name}"}]))
    return objects


def rig_loop(t):
    xz, yaw = t["car"]
    rig = points("RigCarAI", t["route"], y=0.6)
    rig["components"] = [{"type": "AIRig", "speed": 5, "loop": True}]
    car = traffic_car("RigCar", xz, yaw, 2, [
        lambda path, wp: {"type": "Traffic", "AI": "Traffic/RigCarAI", "raycastPoint": [f"{path}/SensorLeft", f"{path}/SensorRight"],
                          "WheelArrays": wp, "WheelSpeed": 400}],
        kinematic=False, tag="Traffic",
        sensors=[("SensorLeft", [-0.6, 0.9, 2.2], None), ("SensorRight", [0.6, 0.9, 2.2], None)])
    return [rig, car]


def traffic_light(pos, barrier):
    (x, z), (bx, bz) = pos, barrier
    lamp = obj("Lamp", [x, 3.2, z], None, [0.5, 0.5, 0.5], [
        {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["level/TrafficLamp"]},
        {"type": "TrafficLight"}],
        children=[obj("StopBarrier", [(bx - x) * 2, -4.4, (bz - z) * 2], None, [1, 4, 12], [
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["level/Barrier"]},
            {"type": "BoxCollider", "isTrigger": True}], active=False, tag="obs")])
    pole = obj("Pole", [x, 1.5, z], None, [0.2, 3, 0.2], box("level/TrafficPole", collider=False))
    return [pole, lamp]


def junction(centre):
    x, z = centre
    arrows = {"back": (0, -3, 180), "left": (-3, 0, 270), "forward": (0, 3, 0), "right": (3, 0, 90)}
    objs, comp = [], {"type": "ControllerTraffic"}
    for d, (dx, dz, yaw) in arrows.items():
        objs.append(obj(f"Arrow_{d}", [x + dx, 0.05, z + dz], [0, yaw, 0], [0.8, 0.05, 2.0],
                        box("level/Arrow", collider=False)))
    for d in arrows:
        comp[f"{d}_Enabled"] = [f"Junction/Arrow_{d}"]
        comp[f"{d}_Disabled"] = [f"Junction/Arrow_{o}" for o in arrows if o != d]
    return obj("Junction", components=[comp], children=objs)


def nav_checkpoints(t):
    cars = []
    cps = points("NavCheckpoints", t["checkpoints"])
    n = len(t["checkpoints"])
    for i, (xz, yaw, colour) in enumerate(t["cars"], 1):
        first = first_ahead(t["checkpoints"], xz, yaw)
        order = [f"Traffic/NavCheckpoints/Point{(first + k) % n + 1}" for k in range(n)]
        cars.append(traffic_car(f"CheckpointCar{i}", xz, yaw, colour, [
            {"type": "NavMeshAgent", "speed": 8, "acceleration": 6, "angularSpeed": 180, "radius": 1.2},
            {"type": "trafficStopper"},
            lambda path, wp, order=order: {"type": "NavigationScript", "checkPoints": order,
                                           "raycastPoint": f"{path}/Sensor", "speed": 8},
            spinner], sensors=[("Sensor", [0, 0.9, 2.3], [0, 90, 0])]))
    return [cps] + cars


def traffic(m):
    t = m.get("traffic")
    if not t:
        return []
    children = []
    if "navLoop" in t:
        children += nav_loop(t["navLoop"])
    if "pathCars" in t:
        children += path_cars(t["pathCars"])
    if "rigLoop" in t:
        children += rig_loop(t["rigLoop"])
    if "navCheckpoints" in t:
        children += nav_checkpoints(t["navCheckpoints"])
    out = [obj("Traffic", tag="TrafficParent", children=children),
           obj("TrafficManager", components=[{"type": "TrafficOFF"}])]
    if "light" in t:
        out.append(obj("TrafficLight", children=traffic_light(*t["light"])))
    if "junction" in t:
        out.append(junction(t["junction"]))
    return out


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

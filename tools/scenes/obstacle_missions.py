#!/usr/bin/env python3
"""Writes the obstacle missions (content/scenes/level/Obstacle<N>.json, build
index n + 53) and their environments (Obstacle<N>Env.json, build index
n + 195) from the table below, and enters both in content/build.json.
Deterministic: running it again writes the same files.

Every mission is a short course through cones, barrels, walls, narrow gaps
and ramps that ends in a bay. A row is the whole level: its route is both
the checkpoints the player crosses and the line the autopilot drives
(start, each point in turn, then straight into the bay), so the table holds
each level's proof of being winnable. The generator stops when an obstacle
stands closer to that line than a careful drive of the widest car needs.

    python3 tools/scenes/obstacle_missions.py
"""
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import streetscape  # noqa: E402
from menu_ui import obj  # noqa: E402
from missions import OBSTACLES, WALL_IN, box, enter_scenes, mission as career_scene, scenery, write  # noqa: E402

BUILD_OFFSET = 53
ENV_OFFSET = 195
MISSIONS_IN_MODE = 24
MISSIONS_PER_CHAPTER = 4
VEHICLES = 10
# The bay's straight run in (the autopilot's) and the arena's half size.
RUN_IN = 9.0
ARENA = 40
# Half the widest car (2.02 m) and the least room kept on each side of it.
HALF_CAR = 1.01
MARGIN = 0.45

# Footprint (width, height, depth) of each kind of obstacle.
SIZES = {
    "Cone": [0.5, 0.75, 0.5],
    "Barrel": [0.7, 0.95, 0.7],
    "Wall": [None, 1.2, 0.4],   # its length is the row's
    "ParkedCar": OBSTACLES["ParkedCar"][0],
}
RAMP_RISE, RAMP_RUN, RAMP_TOP, RAMP_WIDTH = 0.3, 3.0, 2.0, 4.0


# ---- course pieces: each returns obstacles in the row's form ----------------------
# (kind, [x, z], yaw) for cones, barrels and parked cars; ("Wall", [x, z],
# yaw, length) for walls; ("Ramp", [x, z], yaw) for a ramp over the road.

def lane(x, z0, z1, width, kind="Cone", step=4.0):
    """Two rows of cones (or barrels) along z, `width` apart, centred on x."""
    n = max(1, int(round((z1 - z0) / step)))
    out = []
    for i in range(n + 1):
        z = z0 + (z1 - z0) * i / n
        out += [(kind, [x - width / 2, z]), (kind, [x + width / 2, z])]
    return out


def gate(x, z, width, kind="Cone"):
    """A pair of cones across the road, `width` apart."""
    return [(kind, [x - width / 2, z]), (kind, [x + width / 2, z])]


def wall_gap(x, z, gap, reach=8.0):
    """A wall across the road from x - reach to x + reach with a gap in it."""
    side = (reach - gap / 2)
    return [("Wall", [x - gap / 2 - side / 2, z], 0, side), ("Wall", [x + gap / 2 + side / 2, z], 0, side)]


def ramp(x, z, yaw=0):
    return [("Ramp", [x, z], yaw)]


# Each row: name; environment colour; start (x, z, yaw); route points (x, z);
# bay (x, z, yaw) and whether it is a reverse bay or checks the direction;
# obstacles; timer (s); reward (coins); the vehicles it lets in (all); the
# mechanics it uses.
MISSIONS = [
    {"name": "Cone Alley", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": lane(0, -20, 8, 6.0), "timer": 90, "reward": 500, "mechanics": ["cones"]},
    {"name": "Three Gates", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": gate(0, -16, 5.0) + gate(0, -6, 5.0) + gate(0, 4, 5.0) + [("Barrel", [-6, 10]), ("Barrel", [6, 10])],
     "timer": 90, "reward": 550, "mechanics": ["cones", "barrels"]},
    {"name": "First Slalom", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [(3.5, -14), (-3.5, -2)],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": [("Cone", [0, -14]), ("Cone", [0, -2]), ("Cone", [7.5, -14]), ("Cone", [-7.5, -2])],
     "timer": 90, "reward": 600, "mechanics": ["cones", "route"]},
    {"name": "Barrel Bend", "ground": "level/Asphalt", "start": (-20, -30, 0), "route": [(-20, -8), (-10, 8)],
     "bay": (14, 12, 90), "reverse": False, "directionCheck": True,
     "obstacles": [("Barrel", [-23.5, -20]), ("Barrel", [-23.5, -12]), ("Barrel", [-16.5, -20]), ("Barrel", [-16.5, -14]),
                   ("Barrel", [-18, 2]), ("Barrel", [-6.5, 5]), ("Barrel", [-11, 11.5])],
     "timer": 90, "reward": 650, "mechanics": ["barrels", "route", "direction"]},
    {"name": "Gap In The Wall", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": wall_gap(0, -10, 5.0) + lane(0, 0, 10, 5.5), "timer": 85, "reward": 700,
     "mechanics": ["walls", "narrow gap", "cones"]},
    {"name": "Back Into The Box", "ground": "level/Asphalt", "start": (0, -8, 0), "route": [(0, 14)],
     "bay": (0, -28, 0), "reverse": True, "directionCheck": False,
     "obstacles": lane(0, -2, 10, 6.0) + [("Barrel", [-5, -20]), ("Barrel", [5, -20]), ("Barrel", [-5, -14]),
                                          ("Barrel", [5, -14])],
     "timer": 90, "reward": 750, "mechanics": ["cones", "barrels", "reverse bay"]},
    {"name": "Over The Hump", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": ramp(0, -8) + lane(0, -18, -14, 5.0) + lane(0, -2, 2, 5.0) + gate(0, 8, 4.6),
     "timer": 85, "reward": 800, "mechanics": ["ramp", "cones", "narrow gap"]},
    {"name": "Chicane", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [(3, -14), (-3, -2)],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": [("Wall", [-4.25, -14], 0, 7.5), ("Wall", [4.25, -2], 0, 7.5)] + gate(-1, 8, 5.0),
     "timer": 85, "reward": 850, "mechanics": ["walls", "route"]},
    {"name": "Barrel Lane", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": lane(0, -22, 10, 4.6, "Barrel"), "timer": 80, "reward": 900, "mechanics": ["barrels", "narrow gap"]},
    {"name": "Left Through The Gates", "ground": "level/Asphalt", "start": (20, -30, 0), "route": [(20, -10), (10, 6)],
     "bay": (-14, 12, 270), "reverse": False, "directionCheck": True,
     "obstacles": gate(20, -20, 5.0) + gate(20, -12, 5.0) + [("Barrel", [25, -4]), ("Barrel", [22, 4]),
                                                             ("Barrel", [16.5, 3]), ("Cone", [12, 11]), ("Cone", [3, 4])],
     "timer": 85, "reward": 950, "mechanics": ["cones", "barrels", "route", "direction"]},
    {"name": "Long Slalom", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [(3.5, -20), (-3.5, -10), (3.5, 0)],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": [("Cone", [0, -20]), ("Cone", [0, -10]), ("Cone", [0, 0]), ("Cone", [-7, -20]), ("Cone", [7, -10]),
                   ("Cone", [-7, 0])],
     "timer": 80, "reward": 1000, "mechanics": ["cones", "route"]},
    {"name": "Walled Garage", "ground": "level/Asphalt", "start": (0, -10, 0), "route": [(0, 12)],
     "bay": (0, -30, 0), "reverse": True, "directionCheck": False,
     "obstacles": [("Wall", [-3.2, -18], 90, 8), ("Wall", [3.2, -18], 90, 8)] + lane(0, -4, 8, 5.0, "Barrel"),
     "timer": 85, "reward": 1050, "mechanics": ["walls", "barrels", "reverse bay", "narrow gap"]},
    {"name": "Narrow Cones", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": lane(0, -22, 10, 4.4), "timer": 80, "reward": 1100, "mechanics": ["cones", "narrow gap"]},
    {"name": "Double Hump", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": ramp(0, -16) + ramp(0, 2) + lane(0, -9, -5, 4.6) + gate(0, 11, 4.6),
     "timer": 80, "reward": 1150, "mechanics": ["ramp", "cones", "narrow gap"]},
    {"name": "Barrel Slalom", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [(3.5, -20), (-3.5, -10), (3.5, 0)],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": [("Barrel", [0, -20]), ("Barrel", [0, -10]), ("Barrel", [0, 0]), ("Barrel", [-7, -20]),
                   ("Barrel", [7, -10]), ("Barrel", [-7, 0])],
     "timer": 75, "reward": 1200, "mechanics": ["barrels", "route"]},
    {"name": "Three Walls", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": wall_gap(0, -16, 4.6) + wall_gap(0, -4, 4.4) + wall_gap(0, 6, 4.4),
     "timer": 75, "reward": 1250, "mechanics": ["walls", "narrow gap"]},
    {"name": "Reverse Among Barrels", "ground": "level/Asphalt", "start": (0, -6, 0), "route": [(0, 14)],
     "bay": (0, -30, 0), "reverse": True, "directionCheck": False,
     "obstacles": lane(0, -22, -14, 4.6, "Barrel") + lane(0, 0, 8, 5.0),
     "timer": 80, "reward": 1300, "mechanics": ["barrels", "cones", "reverse bay", "narrow gap"]},
    {"name": "Tight Right", "ground": "level/Asphalt", "start": (-20, -30, 0), "route": [(-20, -8), (-10, 8)],
     "bay": (14, 12, 90), "reverse": False, "directionCheck": True,
     "obstacles": lane(-20, -24, -14, 4.6, "Barrel") + [("Barrel", [-18, 2]), ("Barrel", [-6.5, 5]),
                                                        ("Barrel", [-11, 11.5]), ("Cone", [2, 9]), ("Cone", [2, 15])],
     "timer": 75, "reward": 1350, "mechanics": ["barrels", "cones", "route", "direction", "narrow gap"]},
    {"name": "Gap And Hump", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": wall_gap(0, -18, 4.4) + ramp(0, -6) + gate(0, 6, 4.4),
     "timer": 75, "reward": 1400, "mechanics": ["walls", "ramp", "cones", "narrow gap"]},
    {"name": "Walled S", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [(4, -16), (-4, -2), (0, 8)],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": [("Wall", [-4.5, -16], 0, 7), ("Wall", [4.5, -2], 0, 7)] + gate(0, 10, 4.6),
     "timer": 70, "reward": 1450, "mechanics": ["walls", "cones", "route"]},
    {"name": "Long Reverse", "ground": "level/Asphalt", "start": (0, 0, 0), "route": [(0, 20)],
     "bay": (0, -30, 0), "reverse": True, "directionCheck": False,
     "obstacles": lane(0, -20, -12, 4.6, "Barrel") + [("Wall", [-3.2, -4], 90, 8), ("Wall", [3.2, -4], 90, 8)],
     "timer": 75, "reward": 1500, "mechanics": ["barrels", "walls", "reverse bay", "narrow gap"]},
    {"name": "Tight Left", "ground": "level/Asphalt", "start": (20, -30, 0), "route": [(20, -8), (10, 8)],
     "bay": (-14, 12, 270), "reverse": False, "directionCheck": True,
     "obstacles": lane(20, -24, -14, 4.6, "Barrel") + [("Barrel", [18, 2]), ("Barrel", [6.5, 5]),
                                                       ("Barrel", [11, 11.5]), ("Cone", [-2, 9]), ("Cone", [-2, 15])],
     "timer": 70, "reward": 1550, "mechanics": ["barrels", "cones", "route", "direction", "narrow gap"]},
    {"name": "Hump And Slalom", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [(0, -14), (3.5, -4), (-3.5, 6)],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": False,
     "obstacles": ramp(0, -22) + [("Cone", [0, -4]), ("Cone", [0, 6]), ("Cone", [7, -4]), ("Cone", [-7, 6])],
     "timer": 70, "reward": 1600, "mechanics": ["ramp", "cones", "route"]},
    {"name": "Final Course", "ground": "level/Asphalt", "start": (0, -30, 0), "route": [],
     "bay": (0, 22, 0), "reverse": False, "directionCheck": True,
     "obstacles": wall_gap(0, -22, 4.4) + ramp(0, -11) + lane(0, -2, 6, 4.4, "Barrel") + gate(0, 11, 4.4),
     "timer": 65, "reward": 1700, "mechanics": ["walls", "ramp", "barrels", "cones", "direction", "narrow gap"]},
]


# ---- checks ---------------------------------------------------------------------

def footprint(o):
    """Points on the obstacle's outline in the world, and its half thickness."""
    kind, (x, z) = o[0], o[1]
    yaw = o[2] if len(o) > 2 else 0
    if kind == "Ramp":
        return [], 0.0
    if kind == "Wall":
        length = o[3]
        a = math.radians(yaw)
        n = max(2, int(length / 0.5))
        pts = [(x + math.cos(a) * (t / n - 0.5) * length, z - math.sin(a) * (t / n - 0.5) * length) for t in range(n + 1)]
        return pts, SIZES["Wall"][2] / 2
    size = SIZES[kind]
    if kind == "ParkedCar":
        a = math.radians(yaw)
        half = size[2] / 2 - size[0] / 2
        return [(x + math.sin(a) * d, z + math.cos(a) * d) for d in (-half, 0, half)], size[0] / 2
    return [(x, z)], size[0] / 2


def drive_line(m):
    sx, sz, _ = m["start"]
    bx, bz, byaw = m["bay"]
    a = math.radians(byaw)
    fx, fz = math.sin(a), math.cos(a)
    s = 1 if m["reverse"] else -1
    return [(sx, sz)] + list(m["route"]) + [(bx + s * fx * RUN_IN, bz + s * fz * RUN_IN), (bx, bz)]


def distance(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dz * dz
    t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length)) if length else 0.0
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)


def check(n, m):
    """Stops the generator when an obstacle crowds the drive or leaves the arena."""
    line = drive_line(m)
    for o in m["obstacles"]:
        pts, half = footprint(o)
        for p in pts:
            if max(abs(p[0]), abs(p[1])) > ARENA - 2:
                sys.exit(f"obstacle mission {n} ({m['name']}): {o[0]} at {o[1]} is outside the arena")
            room = min(distance(p, line[i], line[i + 1]) for i in range(len(line) - 1)) - half
            if room < HALF_CAR + MARGIN:
                sys.exit(f"obstacle mission {n} ({m['name']}): {o[0]} at {o[1]} stands in the way ({room:.2f} m)")


# ---- scenes ---------------------------------------------------------------------

def cone(name, x, z):
    """An orange cone: a square foot and a body tapering in thin rings, one
    of them the white band."""
    parts = [obj("Foot", [0, 0.025, 0], None, [0.5, 0.05, 0.5], box("level/Cone", collider=False))]
    # Few rings: every part is a draw call, and a course has dozens of cones.
    rings, bottom, top, base, tip = 4, 0.05, 0.72, 0.36, 0.08
    h = (top - bottom) / rings
    for i in range(rings):
        d = base + (tip - base) * (i + 0.5) / rings
        mat = "level/ConeBand" if i == 2 else "level/Cone"
        parts.append(obj(f"Ring{i + 1}", [0, round(bottom + h * (i + 0.5), 4), 0], None, [round(d, 4), round(h / 2, 4), round(d, 4)],
                         [{"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer", "materials": [mat]}]))
    size = SIZES["Cone"]
    return obj(name, [x, 0, z], components=[{"type": "BoxCollider", "size": size, "center": [0, size[1] / 2, 0]}],
               children=parts)


def barrel(name, x, z):
    """A red oil drum with two darker hoops."""
    d, h = SIZES["Barrel"][0], SIZES["Barrel"][1]
    parts = [obj("Drum", [0, h / 2, 0], None, [d, h / 2, d],
                 [{"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["level/Barrel"]}])]
    for i, y in enumerate((h * 0.3, h * 0.7), 1):
        parts.append(obj(f"Hoop{i}", [0, y, 0], None, [d + 0.04, 0.03, d + 0.04],
                         [{"type": "MeshFilter", "mesh": "Cylinder"},
                          {"type": "MeshRenderer", "materials": ["level/BarrelHoop"]}]))
    return obj(name, [x, 0, z], components=[{"type": "BoxCollider", "size": SIZES["Barrel"], "center": [0, h / 2, 0]}],
               children=parts)


def ramp_obj(name, x, z, yaw):
    """A hump over the road: up, a flat top, down. The road's tag: no crash."""
    slope = math.hypot(RAMP_RUN, RAMP_RISE)
    angle = math.degrees(math.atan2(RAMP_RISE, RAMP_RUN))
    mid = RAMP_TOP / 2 + RAMP_RUN / 2
    plates = [
        obj("Up", [0, RAMP_RISE / 2 - 0.05, -mid], [-angle, 0, 0], [RAMP_WIDTH, 0.1, slope], box("level/Ramp"),
            tag="ToIgnore"),
        obj("Top", [0, RAMP_RISE - 0.05, 0], None, [RAMP_WIDTH, 0.1, RAMP_TOP], box("level/Ramp"), tag="ToIgnore"),
        obj("Down", [0, RAMP_RISE / 2 - 0.05, mid], [angle, 0, 0], [RAMP_WIDTH, 0.1, slope], box("level/Ramp"),
            tag="ToIgnore"),
    ]
    return obj(name, [x, 0, z], [0, yaw, 0], children=plates)


def obstacle_objects(m):
    out, ramps = [], []
    for i, o in enumerate(m["obstacles"], 1):
        kind, (x, z) = o[0], o[1]
        yaw = o[2] if len(o) > 2 else 0
        name = f"{kind}{i}"
        if kind == "Cone":
            out.append(cone(name, x, z))
        elif kind == "Barrel":
            out.append(barrel(name, x, z))
        elif kind == "Wall":
            out.append(obj(name, [x, SIZES["Wall"][1] / 2, z], [0, yaw, 0], [o[3], SIZES["Wall"][1], SIZES["Wall"][2]],
                           box("level/Wall")))
        elif kind == "ParkedCar":
            size, material = OBSTACLES[kind]
            out.append(obj(name, [x, size[1] / 2, z], [0, yaw, 0], size, box(material)))
        elif kind == "Ramp":
            ramps.append(ramp_obj(name, x, z, yaw))
    return out, ramps


def environment(m):
    objects = [obj("Ground", None, None, [8, 1, 8], tag="ToIgnore", components=[
        {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": [m["ground"]]},
        {"type": "BoxCollider", "size": [10, 0.02, 10]}])]
    obstacles, ramps = obstacle_objects(m)
    objects.append(obj("Obstacles", children=obstacles))
    if ramps:
        objects.append(obj("Ramps", children=ramps))
    for name, pos, scale in [("WallNorth", [0, 1, ARENA], [2 * ARENA, 2, 1]), ("WallSouth", [0, 1, -ARENA], [2 * ARENA, 2, 1]),
                             ("WallEast", [ARENA, 1, 0], [1, 2, 2 * ARENA]), ("WallWest", [-ARENA, 1, 0], [1, 2, 2 * ARENA])]:
        objects.append(obj(name, pos, None, scale, box("level/Wall")))
    objects.append(yard(m))
    objects.append(scenery(m["n"]))
    return {"objects": objects}


def yard(m):
    """The training yard round the course: pavements, lamp posts and
    containers along the walls, clear of the drive and the course."""
    line = drive_line(m)
    keep = streetscape.chain(line) + [streetscape.Way(tuple(o[1]), None, 3) for o in m["obstacles"]]
    posts, stacked, _ = streetscape.kerbside("yard", WALL_IN, keep, m["n"])
    return obj("Streetscape", children=streetscape.pavements(WALL_IN) + [streetscape.outskirts(70)] + posts + stacked)


def scene(n, m):
    sx, sz, syaw = m["start"]
    bx, bz, byaw = m["bay"]
    a = math.radians(byaw)
    # The clear camera looks at the bay from behind its way in.
    back = -1 if not m["reverse"] else 1
    cam = [round(bx + back * math.sin(a) * 10, 3), 12, round(bz + back * math.cos(a) * 10, 3)]
    cam_yaw = byaw if not m["reverse"] else (byaw + 180) % 360
    row = {"levelNo": n, "parkingLevelNo": 0, "reward": m["reward"], "timer": m["timer"],
           "start": ([sx, 0.8, sz], syaw), "route": [[x, 0, z] for x, z in m["route"]],
           "bay": ([bx, 0, bz], byaw), "reverse": m["reverse"], "directionCheck": m["directionCheck"],
           "clearCam": (cam, [50, cam_yaw, 0]), "chapter": streetscape.chapter_of(n, MISSIONS_PER_CHAPTER)}
    data = career_scene(row)
    level = next(o for o in data["objects"] if o["name"] == "LevelUI")
    gc = level["overrides"]["."]["components"][0]
    gc.update({"EnvToLoad": f"Obstacle{n}Env", "levelNo": n + BUILD_OFFSET, "TW_Levels": True, "TW_LevelNo": n - 1,
               "truckArray": [{"prefab": f"cars/Car{i}"} for i in range(VEHICLES)]})
    if n == MISSIONS_IN_MODE:
        gc["lastLevel"] = True
    return data


# ---- the build table -----------------------------------------------------------

def enter_in_build_table(count):
    """The obstacle missions and their environments in the build table."""
    mine = {}
    for n in range(1, count + 1):
        mine[n + BUILD_OFFSET] = f"Obstacle{n}"
        mine[n + ENV_OFFSET] = f"Obstacle{n}Env"
    enter_scenes(mine, prefix="Obstacle")


def main():
    for n, m in enumerate(MISSIONS, 1):
        m["n"] = n
        check(n, m)
        write(f"Obstacle{n}.json", scene(n, m))
        write(f"Obstacle{n}Env.json", environment(m))
    enter_in_build_table(len(MISSIONS))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the career mission scenes (content/scenes/level/Mission<N>.json) and
their environments (Mission<N>Env.json) from the layout tables below, so that a
bay, a route or a start point is changed in one place, and enters both in
content/build.json. Deterministic: running it again writes the same files.

    python3 tools/scenes/missions.py
"""
import json
import math
import os

import dressing
import streetscape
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
        # The brake tutorial on the way to the second checkpoint.
        "dressing": {"brake": {"at": [-10, 7], "size": [6, 3, 6]}},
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
        # The gear tutorial: backing into the garage takes reverse.
        "dressing": {"gear": {"after": 2.0}},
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

# Career missions 9-14: three taxi runs and three races. Their environments
# have build indices 181-186.
MISSIONS += [
    {   # One passenger from the kerb ahead to a stop down the road.
        "index": 10, "levelNo": 9, "parkingLevelNo": 8, "reward": 1000, "timer": 100,
        "start": ([0, 0.8, -32], 0),
        "clearCam": ([0, 12, 14], [55, 0, 0]), "directionCheck": False,
        "props": [([-10, 0.75, 6], [3, 1.5, 8]), ([10, 0.75, 14], [3, 1.5, 8])],
        "taxi": {"pickup": ([0, -12], 0), "passengers": 1, "wait": 7.5, "exitTime": 4.0,
                 "hint": "Pick up the passenger, then drive to the green stop",
                 "stops": [{"at": ([0, 24], 0), "passengers": True}]},
    },
    {   # Two passengers: both get out at the first stop, then the taxi
        # drives on to the rank.
        "index": 11, "levelNo": 10, "parkingLevelNo": 9, "reward": 1100, "timer": 120,
        "start": ([0, 0.8, -32], 0),
        "clearCam": ([14, 12, 22], [55, 0, 0]), "directionCheck": False,
        "props": [([-12, 0.75, 0], [3, 1.5, 8]), ([26, 0.75, 10], [3, 1.5, 8])],
        "taxi": {"pickup": ([0, -14], 0), "passengers": 2, "wait": 8.5, "exitTime": 4.0,
                 "hint": "Two passengers: drop them off, then drive to the rank",
                 "stops": [{"at": ([14, 14], 30), "passengers": True}, {"at": ([14, 32], 0)}]},
    },
    {   # One passenger across the square to a stop off to the right.
        "index": 12, "levelNo": 11, "parkingLevelNo": 10, "reward": 1100, "timer": 110,
        "start": ([-24, 0.8, -32], 0),
        "clearCam": ([-4, 12, 14], [55, 0, 0]), "directionCheck": False,
        "props": [([-34, 0.75, 4], [3, 1.5, 8]), ([6, 0.75, -8], [6, 1.5, 6])],
        "taxi": {"pickup": ([-24, -10], 0), "passengers": 1, "wait": 7.5, "exitTime": 4.0,
                 "hint": "Pick up the passenger, then drive to the green stop",
                 "stops": [{"at": ([-4, 24], 30), "passengers": True}]},
    },
    {   # A straight sprint against two cars.
        "index": 13, "levelNo": 12, "parkingLevelNo": 11, "reward": 1200, "timer": 90,
        "start": ([0, 0.8, -32], 0),
        "clearCam": ([0, 12, 24], [55, 0, 0]), "directionCheck": False,
        "props": [],
        "race": {"course": [[0, -32], [0, -24], [0, -4], [0, 16], [0, 34]], "speeds": [3.5, 7.0], "intro": 2.0},
    },
    {   # A sweeping bend to the right against two cars.
        "index": 14, "levelNo": 13, "parkingLevelNo": 12, "reward": 1300, "timer": 110,
        "start": ([-22, 0.8, -32], 0),
        "clearCam": ([22, 12, 24], [55, 90, 0]), "directionCheck": False,
        "props": [],
        "race": {"course": [[-22, -32], [-22, -22], [-20, -2], [-8, 14], [10, 22], [32, 22]], "speeds": [7.0, 8.0],
                 "intro": 2.0},
    },
    {   # An S through the square against three cars.
        "index": 15, "levelNo": 14, "parkingLevelNo": 13, "reward": 1400, "timer": 110,
        "start": ([0, 0.8, -32], 0),
        "clearCam": ([0, 12, 26], [55, 0, 0]), "directionCheck": False,
        "props": [],
        "race": {"course": [[0, -32], [0, -24], [7, -8], [-7, 8], [0, 24], [0, 35]], "speeds": [4.0, 6.5, 8.0],
                 "intro": 2.0},
    },
]

# Career missions 15-20: gates, barriers, warnings, the bay sensor, a drive
# that clears itself and the car transporter. Their environments have the
# build indices 187-192.
MISSIONS.extend([
    {   # A barrier arm across the road that lifts as the car comes up to it.
        "index": 16, "levelNo": 15, "parkingLevelNo": 14, "reward": 900, "timer": 100,
        "start": ([0, 0.8, -30], 0),
        "route": [],
        "bay": ([0, 0, 24], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 14], [55, 0, 0]),
        "props": [([-9, 0.75, 0], [10, 1.5, 1]), ([9, 0.75, 0], [10, 1.5, 1])],
        # The arm's volume runs 8 m past it: the largest car's tail is
        # clear of the arm before its nose leaves the volume.
        "dressing": {"gate": {"at": [0, 0], "beyond": 8.0},
                     "props": {"lamps": [[-6, 24], [6, 24]], "spinners": [[-12, -20]]}},
    },
    {   # Bollards that sink while the car waits in front of them.
        "index": 17, "levelNo": 16, "parkingLevelNo": 15, "reward": 900, "timer": 100,
        "start": ([0, 0.8, -30], 0),
        "route": [[0, 0, -14]],
        "bay": ([0, 0, 24], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 14], [55, 0, 0]),
        "props": [([-9, 0.75, 2], [10, 1.5, 1]), ([9, 0.75, 2], [10, 1.5, 1])],
        "dressing": {"barrier": {"at": [0, 2]},
                     "props": {"beacons": [[-5, 2.5], [5, 2.5]], "spinners": [[12, -20]]}},
    },
    {   # Out past a no-parking patch and back into a bay that shows the car's
        # outline while it is in it.
        "index": 18, "levelNo": 17, "parkingLevelNo": 16, "reward": 1000, "timer": 110,
        "start": ([0, 0.8, -8], 0),
        "route": [[0, 0, 18]],
        "bay": ([0, 0, -30], 0), "reverse": True, "directionCheck": False,
        "clearCam": ([0, 12, -18], [55, 180, 0]),
        "props": [([-6, 0.75, -30], [3, 1.5, 8]), ([6, 0.75, -30], [3, 1.5, 8])],
        "dressing": {"noParking": {"at": [0, 6]}, "blueprint": True, "reversePopup": True,
                     "props": {"lamps": [[-8, 18], [8, 18]], "wallLights": True}},
    },
    {   # A bay with a sensor at its wall: the warning shows as the nose gets close.
        "index": 19, "levelNo": 18, "parkingLevelNo": 17, "reward": 1000, "timer": 100,
        "start": ([-20, 0.8, -28], 0),
        "route": [[-20, 0, -5], [-6, 0, 12]],
        "bay": ([14, 0, 12], 90), "reverse": False, "directionCheck": False,
        "clearCam": ([6, 12, 12], [50, 90, 0]),
        "props": [([14, 0.75, 6], [7, 1.5, 2]), ([14, 0.75, 18], [7, 1.5, 2])],
        "dressing": {"sensor": True, "props": {"beacons": [[20, 12]], "spinners": [[-30, 20]]}},
    },
    {   # A practice drive round the yard: it clears itself after 20 s.
        "index": 20, "levelNo": 19, "parkingLevelNo": 18, "reward": 600, "timer": 120,
        "start": ([-25, 0.8, -25], 0),
        "route": [[-25, 0, 25], [25, 0, 25], [25, 0, -25], [0, 0, -25]],
        "bay": ([0, 0, 0], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, -10], [55, 0, 0]),
        "props": [([0, 0.75, 12], [16, 1.5, 2])],
        "dressing": {"autoClear": True, "props": {"lamps": [[-10, 12], [10, 12]], "spinners": [[0, 30]]}},
    },
    {   # Up the ramp of the car transporter and into its slot on the lower deck.
        "index": 21, "levelNo": 20, "parkingLevelNo": 19, "reward": 1200, "timer": 100,
        "start": ([0, 0.8, -28], 0),
        "route": [],
        "bay": None, "reverse": False, "directionCheck": False,
        "clearCam": ([9, 7, -2], [24, -42, 0]),
        "props": [([-9, 0.75, 12], [3, 1.5, 16]), ([9, 0.75, 12], [3, 1.5, 16])],
        # The upper deck clear of the largest car's roof.
        "dressing": {"transporter": {"at": [0, 0], "upperDeck": 3.2}, "props": {"lamps": [[-6, -6], [6, -6]]}},
    },
])


# Career missions 21-30, chapters 5 and 6: the mechanics of the earlier
# chapters together, obstacles closer to the way and tighter timers. Their
# environments have the build indices 220-229; the last one ends the career.
MISSIONS += [
    {   # Round two corners between cones and parked cars, through a slow
        # zone, into a bay that must be entered facing east.
        "index": 22, "levelNo": 21, "parkingLevelNo": 20, "reward": 1300, "timer": 60,
        "start": ([-24, 0.8, -30], 0),
        "route": [[-24, 0, -6], [-8, 0, 10], [14, 0, 10]],
        "bay": ([28, 0, 10], 90), "reverse": False, "directionCheck": True,
        "clearCam": ([18, 12, 10], [50, 90, 0]),
        "props": [([-10, 0.75, -12], [6, 1.5, 6]), ([4, 0.75, 24], [14, 1.5, 2])],
        "obstacles": [("Cone", [-27.2, -22]), ("Cone", [-20.8, -22]), ("Cone", [-27.2, -16]), ("Cone", [-20.8, -16]),
                      ("ParkedCar", [0, 14.5], 90), ("ParkedCar", [6, 5.5], 90), ("Wall", [28, 2], 0)],
        "speedZones": [([-24, 0, -19], 10, 20)],
    },
    {   # A jog out past the cones, then all the way back into the garage,
        # with the mirror to watch the way behind.
        "index": 23, "levelNo": 22, "parkingLevelNo": 21, "reward": 1400, "timer": 65,
        "start": ([0, 0.8, -8], 0),
        "route": [[-5, 0, 6], [0, 0, 20]],
        "bay": ([0, 0, -30], 0), "reverse": True, "directionCheck": False,
        "clearCam": ([0, 12, -18], [55, 180, 0]),
        "mirror": True,
        "props": [([-6, 0.75, -30], [3, 1.5, 8]), ([6, 0.75, -30], [3, 1.5, 8])],
        "obstacles": [("Cone", [4, -16]), ("Cone", [-4, -16]), ("Cone", [4, -12]), ("Cone", [-4, -12]),
                      ("ParkedCar", [6.5, 8]), ("ParkedCar", [-8.5, 22]), ("Wall", [8, -4], 90)],
        "speedBumps": [[0, 0, 12]],
    },
    {   # Through a slow zone between cones, across the way two cars lap
        # the block on, and between parked cars into the bay.
        "index": 24, "levelNo": 23, "parkingLevelNo": 22, "reward": 1500, "timer": 55,
        "start": ([0, 0.8, -30], 0),
        "route": [[0, 0, -14]],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-12, 0.75, 26], [6, 1.5, 6]), ([12, 0.75, 26], [6, 1.5, 6])],
        "obstacles": [("ParkedCar", [5.5, 15]), ("ParkedCar", [-5.5, 15]), ("Cone", [3.5, -20]), ("Cone", [-3.5, -20])],
        "speedZones": [([0, 0, -22], 10, 20)],
        "traffic": {"navLoop": {"route": [[-32, -2], [32, -2], [32, 8], [-32, 8]],
                                "cars": [([-8, 8], 270, 1), ([-8, -2], 90, 3)]}},
    },
    {   # Two passengers across the square to their stop, then on to the rank.
        "index": 25, "levelNo": 24, "parkingLevelNo": 23, "reward": 1600, "timer": 75,
        "start": ([-24, 0.8, -32], 0),
        "clearCam": ([16, 12, 10], [55, 0, 0]), "directionCheck": False,
        "props": [([-34, 0.75, 4], [3, 1.5, 8]), ([6, 0.75, -8], [6, 1.5, 6])],
        "taxi": {"pickup": ([-24, -14], 0), "passengers": 2, "wait": 8.5, "exitTime": 4.0,
                 "hint": "Two passengers: drop them off, then drive to the rank",
                 "stops": [{"at": ([-12, 10], 27), "passengers": True}, {"at": ([16, 22], 67)}]},
    },
    {   # A left and a right bend against three cars.
        "index": 26, "levelNo": 25, "parkingLevelNo": 24, "reward": 1700, "timer": 60,
        "start": ([0, 0.8, -32], 0),
        "clearCam": ([6, 12, 26], [55, 0, 0]), "directionCheck": False,
        "props": [],
        "race": {"course": [[0, -32], [0, -22], [-8, -6], [-8, 10], [6, 22], [6, 35]], "speeds": [4.5, 6.5, 7.5],
                 "intro": 2.0},
    },
    {   # A barrier arm, two cars that cross as the car passes, then bollards
        # before the bay.
        "index": 27, "levelNo": 26, "parkingLevelNo": 25, "reward": 1800, "timer": 60,
        "start": ([0, 0.8, -32], 0),
        "route": [],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-9, 0.75, -14], [10, 1.5, 1]), ([9, 0.75, -14], [10, 1.5, 1]),
                  ([-9, 0.75, 10], [10, 1.5, 1]), ([9, 0.75, 10], [10, 1.5, 1])],
        "traffic": {"pathCars": {"path": [[-36, 0], [0, 0], [36, 0]], "speed": 5, "triggers": [-24, -8]}},
        "dressing": {"gate": {"at": [0, -14], "beyond": 8.0}, "barrier": {"at": [0, 10]},
                     "props": {"beacons": [[-5, 10.5], [5, 10.5]], "spinners": [[-12, -24]]}},
    },
    {   # A junction with a light and a car lapping the block, cones at the
        # start, and a bay with a sensor at its wall.
        "index": 28, "levelNo": 27, "parkingLevelNo": 26, "reward": 2000, "timer": 55,
        "start": ([0, 0.8, -30], 0),
        "route": [[0, 0, -12]],
        "bay": ([0, 0, 26], 0), "reverse": False, "directionCheck": False,
        "clearCam": ([0, 12, 16], [55, 0, 0]),
        "props": [([-12, 0.75, 26], [6, 1.5, 6]), ([12, 0.75, 26], [6, 1.5, 6])],
        "obstacles": [("Cone", [3.5, -22]), ("Cone", [-3.5, -22]), ("Cone", [3.5, -18]), ("Cone", [-3.5, -18])],
        "traffic": {"rigLoop": {"route": [[-32, 3], [32, 3], [32, 14], [-32, 14]], "car": ([-24, 3], 90)},
                    "light": ([-8, 0.5], [-9, 3]), "junction": [0, 8]},
        "dressing": {"sensor": True, "props": {"beacons": [[0, 30]]}},
    },
    {   # Out west between two rows of cones and back east into a garage
        # that shows the car's outline, past a no-parking patch.
        "index": 29, "levelNo": 28, "parkingLevelNo": 27, "reward": 2100, "timer": 65,
        "start": ([12, 0.8, -20], 270),
        "route": [[-4, 0, -20], [-26, 0, -20]],
        "bay": ([24, 0, -20], 270), "reverse": True, "directionCheck": False,
        "clearCam": ([14, 12, -20], [50, 90, 0]),
        "mirror": True,
        "props": [([24, 0.75, -26], [8, 1.5, 3]), ([24, 0.75, -14], [8, 1.5, 3])],
        "obstacles": [("Cone", [x, z]) for x in (-16, -10, -4, 2) for z in (-23.6, -16.4)],
        "dressing": {"noParking": {"at": [-12, -20]}, "blueprint": True, "reversePopup": True,
                     "props": {"lamps": [[18, -26], [18, -14]], "wallLights": True}},
    },
    {   # Cars lap the block between the start and the bay; a slow zone and a
        # bump on the way, and a bay that must be entered facing east.
        "index": 30, "levelNo": 29, "parkingLevelNo": 28, "reward": 2300, "timer": 60,
        "start": ([-20, 0.8, -32], 0),
        "route": [[-20, 0, -16], [-8, 0, -6], [-2, 0, 22]],
        "bay": ([24, 0, 22], 90), "reverse": False, "directionCheck": True,
        "clearCam": ([14, 12, 22], [50, 90, 0]),
        "props": [([24, 0.75, 16], [7, 1.5, 2]), ([24, 0.75, 28], [7, 1.5, 2])],
        "obstacles": [("Cone", [-23, -28]), ("Cone", [-17, -28]), ("Cone", [-23, -24]), ("Cone", [-17, -24])],
        "speedZones": [([-20, 0, -22], 10, 20)],
        "speedBumps": [[-20, 0, -19]],
        "traffic": {"navCheckpoints": {"checkpoints": [[32, 0], [32, 10], [-32, 10], [-32, 0]],
                                       "cars": [([-12, 0], 90, 2), ([12, 10], 270, 1)]}},
    },
    {   # Round a corner between cones and onto the car transporter's lower
        # deck: the career's last level.
        "index": 31, "levelNo": 30, "parkingLevelNo": 29, "reward": 2500, "timer": 55,
        "start": ([-22, 0.8, -28], 0),
        "route": [[-22, 0, -14], [-6, 0, -22], [14, 0, -22]],
        "bay": None, "reverse": False, "directionCheck": False,
        "clearCam": ([23, 7, 12], [24, -42, 0]),
        "mirror": True,
        "props": [([5, 0.75, 20], [3, 1.5, 16]), ([23, 0.75, 20], [3, 1.5, 16])],
        "obstacles": [("Cone", [-2, -25.5]), ("Cone", [-2, -18.5]), ("Cone", [2, -25.5]), ("Cone", [2, -18.5])],
        "dressing": {"transporter": {"at": [14, 14], "upperDeck": 3.2}, "props": {"lamps": [[8, 8], [20, 8]]}},
        "lastLevel": True,
    },
]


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
    children += dressing.bay_children(m)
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
              "parkingWalls": ["ParkingBay/BayLeft", "ParkingBay/BayRight", "ParkingBay/BayBack"] if m.get("bay", True) else []},
             {"type": "AudioSource", "clip": "sound/checkpoint", "playOnAwake": False}]
    return obj("Route", components=comps, children=cps or None)


def rear_mirror():
    """A mirror strip near the top of the camera's view, facing the camera
    and tilted down by 20 degrees: it shows the road behind the camera, and
    so behind the car it follows. It sits just below the HUD's mission title
    and timer, clear of both."""
    return obj("RearMirror", [0, 0.52, 2.0], [-110, 0, 0], [0.09, 1, 0.025],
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
    level_ui["overrides"]["Optimization"] = {"components": [{"type": "Optimization", "_camera": "VehicleCamera",
                                                             "ToDestroy": ["Trees"]}]}
    camera_children = None
    if m.get("mirror"):
        level_ui["overrides"]["Canvas/HUD/MirrorBtn"] = {
            "active": True, "components": [{"type": "SideMirrorRender", "RenderUI": "Main Camera/RearMirror"}]}
        camera_children = [rear_mirror()]
    if m["directionCheck"]:
        # The direction checker keeps the crash count the panel shows.
        level_ui["overrides"]["Canvas/HUD/HealthPanel"] = {"active": True}
    # The top-down view frames the car with its bay, where the level has one.
    vehicle_camera = {"type": "VehicleCamera"}
    if "taxi" not in m and "race" not in m and m.get("bay"):
        vehicle_camera["topDownFrameTarget"] = "ParkingBay"
    objects = [
        obj("Main Camera", [start[0], 4, start[2] - 10], [15, yaw, 0], tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "farClipPlane": 400}, {"type": "AudioListener"}, {"type": "CameraBrain"},
            streetscape.sky(m.get("chapter") or streetscape.chapter_of(n, MISSIONS_PER_CHAPTER))],
            children=camera_children),
        obj("VehicleCamera", components=[{"type": "VirtualCamera", "Priority": 5}, vehicle_camera]),
        obj("Directional Light", rotation=[50, -30, 0], components=[{"type": "Light", "lightType": "Directional",
                                                                     "shadows": "Soft"}]),
        obj("StartPoint", start, [0, yaw, 0]),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        level_ui,
    ]
    if "taxi" in m:
        objects += taxi(m)
    elif "race" in m:
        objects += race(m)
    else:
        objects += [route(m)] + ([bay(m)] if m["bay"] else [])
    objects += [trees()] + speed_aids(m) + dressing.scene_objects(m)
    level_ui["overrides"].update(dressing.ui_overrides(m))
    return {"objects": objects}


def environment(m):
    kind = place(m)
    # The road itself is never a crash.
    objects = [obj("Ground", None, None, [8, 1, 8], tag="ToIgnore", components=[
        {"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": [streetscape.GROUNDS[kind]]},
        {"type": "BoxCollider", "size": [10, 0.02, 10]}])]
    obstacles = []
    for i, o in enumerate(m.get("obstacles", []), 1):
        kind_, (x, z) = o[0], o[1]
        size, material = OBSTACLES[kind_]
        obstacles.append(obj(f"{kind_}{i}", [x, size[1] / 2, z], [0, o[2] if len(o) > 2 else 0, 0], size,
                             box(material)))
    if obstacles:
        objects.append(obj("Obstacles", children=obstacles))
    for name, pos, scale in [("WallNorth", [0, 1, 40], [80, 2, 1]), ("WallSouth", [0, 1, -40], [80, 2, 1]),
                             ("WallEast", [40, 1, 0], [1, 2, 80]), ("WallWest", [-40, 1, 0], [1, 2, 80])]:
        objects.append(obj(name, pos, None, scale, box("level/Wall")))
    for i, (pos, size) in enumerate(m["props"], 1):
        objects.append(obj(f"Block{i}", pos, None, size, box("level/Wall")))
    objects += traffic(m)
    objects += dressing.environment_props(m)
    objects.append(streets(m, kind))
    objects.append(scenery(m["levelNo"]))
    return {"objects": objects}


# ---- the place --------------------------------------------------------------------
# Each lot reads as a kind of place: a street where traffic or a taxi drives,
# a square for a race, a yard for the gates, the reverse bays and the
# transporter, and a car park for the rest (a row may name its own "place").
# Pavements and kerbs line the walls; lamp posts and parked cars stand on
# and at the kerb only where every way of the level keeps clear of them.
MISSIONS_PER_CHAPTER = 5
WALL_IN = 39.5


def place(m):
    if m.get("place"):
        return m["place"]
    if "traffic" in m or "taxi" in m:
        return "street"
    if "race" in m:
        return "square"
    d = m.get("dressing", {})
    if m.get("reverse") or any(k in d for k in ("transporter", "gate", "barrier")):
        return "yard"
    return "carpark"


def player_legs(m):
    """The straight legs of the player's way: start, route, into the bay (or
    the taxi's stops, the race's course)."""
    start = m["start"][0]
    pts = [(start[0], start[2])]
    if "taxi" in m:
        pts.append(tuple(m["taxi"]["pickup"][0]))
        pts += [tuple(s["at"][0]) for s in m["taxi"]["stops"]]
    elif "race" in m:
        pts += [tuple(p) for p in m["race"]["course"][1:]]
    else:
        pts += [(p[0], p[2]) for p in m.get("route", [])]
        if m.get("bay"):
            (c, yaw), a = m["bay"], math.radians(m["bay"][1])
            s = 1 if m["reverse"] else -1
            pts += [(c[0] + s * math.sin(a) * 9, c[2] + s * math.cos(a) * 9), (c[0], c[2])]
    return [(pts[i], pts[i + 1]) for i in range(len(pts) - 1) if pts[i] != pts[i + 1]]


def ways(m):
    """Everything the level drives, walks or stands on, with the room to keep."""
    out = []
    for a, b in player_legs(m):
        out.append(streetscape.Way(a, b))
    if m.get("bay"):
        out.append(streetscape.Way((m["bay"][0][0], m["bay"][0][2]), None, BAY_LENGTH))
    if "taxi" in m:
        xz = m["taxi"]["pickup"][0]
        out.append(streetscape.Way(tuple(xz), None, 12))
        out += [streetscape.Way(tuple(s["at"][0]), None, 10) for s in m["taxi"]["stops"]]
    if "race" in m:
        course = m["race"]["course"]
        for k in range(len(m["race"]["speeds"])):
            lane = shifted(course, LANES[k])
            (x1, z1), (x0, z0) = lane[-1], lane[-2]
            d = math.hypot(x1 - x0, z1 - z0)
            out += streetscape.chain(lane + [[x1 + (x1 - x0) / d * 10, z1 + (z1 - z0) / d * 10]])
        # The finish line's posts stand 13.5 m out.
        out.append(streetscape.Way(tuple(course[-1]), None, 15))
    t = m.get("traffic", {})
    for key, closed in (("navLoop", True), ("rigLoop", True), ("navCheckpoints", True), ("pathCars", False)):
        if key in t:
            pts = t[key].get("route") or t[key].get("checkpoints") or t[key].get("path")
            out += streetscape.chain(pts, closed=closed)
    for key in ("light", "junction"):
        if key in t:
            out.append(streetscape.Way(tuple(t[key][0] if key == "light" else t[key]), None, 8))
    for pos, size in m["props"]:
        out.append(streetscape.Way((pos[0], pos[2]), None, math.hypot(size[0], size[2]) / 2 + 2))
    for o in m.get("obstacles", []):
        out.append(streetscape.Way(tuple(o[1]), None, 4))
    d = m.get("dressing", {})
    for key, room in (("gate", 10), ("barrier", 10), ("noParking", 6), ("transporter", 16), ("brake", 6)):
        if key in d:
            out.append(streetscape.Way(tuple(d[key]["at"]), None, room))
    for key in ("lamps", "spinners", "beacons"):
        for p in d.get("props", {}).get(key, []):
            out.append(streetscape.Way(tuple(p), None, 3))
    for c, length, _ in m.get("speedZones", []):
        out.append(streetscape.Way((c[0], c[2]), None, length / 2 + 4))
    return out


def streets(m, kind):
    """The lot's pavements, kerbs, paint, lamp posts and parked cars."""
    keep = ways(m)
    posts, parked, stalls = streetscape.kerbside(kind, WALL_IN, keep, m["levelNo"])
    legs = player_legs(m)
    paint = streetscape.way_lines(legs, ROAD_WIDTH) + stalls
    if kind == "street":
        (a, b) = max(legs, key=lambda ab: math.hypot(ab[1][0] - ab[0][0], ab[1][1] - ab[0][1]))
        if math.hypot(b[0] - a[0], b[1] - a[1]) >= 16:
            paint.append(streetscape.crossing("Crossing", ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2),
                                              math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), ROAD_WIDTH))
    children = streetscape.pavements(WALL_IN) + [streetscape.outskirts(70)]
    children += [obj("Paint", children=paint)] if paint else []
    children += posts + parked
    return obj("Streetscape", children=children)


# ---- scenery --------------------------------------------------------------------
# What stands around the lot is only looked at: no colliders. The buildings
# beyond the walls are the environment's scenery (tag "Mode1_ENV"), the
# trees between them belong to the mission scene; the level drops both when
# its result panel opens (Optimization).
TREES = [(44, 44), (-44, 44), (44, -44), (-44, -44)]


def scenery(seed, half=44):
    return obj("Scenery", tag="Mode1_ENV", children=streetscape.town(half, seed))


def trees():
    out = []
    for i, (x, z) in enumerate(TREES, 1):
        trunk = obj("Trunk", [0, 1.5, 0], None, [0.5, 1.5, 0.5], [
            {"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["level/Trunk"]}])
        crown = obj("Crown", [0, 4.2, 0], None, [3.6, 3.6, 3.6], [
            {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["level/Leaves"]}])
        out.append(obj(f"Tree{i}", [x, 0, z], children=[trunk, crown]))
    return obj("Trees", children=out)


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


# ---- taxi runs ------------------------------------------------------------------
# A pick-up point (the car is held there while the passengers walk up from
# the kerb on the driver's side and board), then the stops in order: each
# shows when the leg before it is done. The last stop clears the level.
PICKUP_ZONE = [5, 2.5, 8]
STOP_ZONE = [5, 2.5, 7]
PASSENGER_BOOLS = ["isWalk", "isEnter", "isSit", "isExit", "isWalkaway"]
# Seats in the car's space: the driver's side at the back first.
SEATS = [[-0.35, -0.35, -0.6], [0.35, -0.35, -0.6]]
SHIRTS = ["level/Shirt1", "level/Shirt2"]


def ui_rect(anchor_min, anchor_max, position, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": list(pivot)}


def overlay(name, children, active=True):
    """A screen canvas of the level's own, beside the level UI."""
    return obj(name, components=[ui_rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"}, {"type": "CanvasScaler"}],
               children=children, active=active)


def figure_parts(k):
    """A passenger of primitives; its pivot is at its feet, facing +z."""
    skin, shirt, legs = "level/Skin", SHIRTS[k % len(SHIRTS)], "level/Trousers"

    def limb(name, pos, size, material, mesh="Cube", pivot_drop=None):
        # A limb hangs from its joint: the pivot object at the joint, the
        # model half its length below.
        model = obj("Model", [0, -size[1] / 2, 0], None, size,
                    [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]}])
        return obj(name, pos, children=[model])
    torso = obj("Torso", [0, 1.15, 0], None, [0.42, 0.6, 0.26],
                [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [shirt]}])
    head = obj("Head", [0, 1.62, 0], None, [0.26, 0.28, 0.26],
               [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": [skin]}])
    body = obj("Body", [0, 0.85, 0], children=[
        obj("Upper", [0, -0.85, 0], children=[torso, head,
            limb("ArmL", [-0.28, 1.42, 0], [0.12, 0.58, 0.12], shirt),
            limb("ArmR", [0.28, 1.42, 0], [0.12, 0.58, 0.12], shirt)])])
    return [body, limb("LegL", [-0.11, 0.85, 0], [0.15, 0.85, 0.16], legs),
            limb("LegR", [0.11, 0.85, 0], [0.15, 0.85, 0.16], legs)]


def passenger(k, xz, walk_to, walk_away, on_arrive=None, on_exited=None):
    name = f"Passenger{k + 1}"
    fig = {"type": "PassengerFigure", "walkTarget": walk_to, "walkAwayTarget": walk_away, "walkSpeed": 1.4,
           "exitTime": 1.5, "body": f"{name}/Body", "legL": f"{name}/LegL", "legR": f"{name}/LegR",
           "armL": f"{name}/Body/Upper/ArmL", "armR": f"{name}/Body/Upper/ArmR"}
    if on_arrive:
        fig["onArrive"] = [{"target": "PickUp", "component": "HoldTheCar", "method": on_arrive}]
    if on_exited:
        fig["onExited"] = [{"target": "PickUp", "component": "HoldTheCar", "method": on_exited}]
    return obj(name, [xz[0], 0, xz[1]], [0, 90, 0], tag="Passenger", components=[
        {"type": "Animator", "runtimeAnimatorController": "Passenger",
         "parameters": [{"name": b, "type": "Bool", "defaultBool": False} for b in PASSENGER_BOOLS]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "FixedJoint"}, fig], children=figure_parts(k))


def stop(i, m, s, last):
    (xz, yaw), passengers = s["at"], s.get("passengers", False)
    name = f"Stop{i}"
    comp = {"type": "NewCareerFinalDestination", "levelManager": "LevelUI", "particleEffect": f"{name}/Effect",
            "cubeParts": f"{name}/Marker", "celebrationSound": name, "IsPassangerToEnterCar": passengers,
            "isFinalDestination": last, "PassangerExitAnimationTime": m["taxi"]["exitTime"]}
    if not last:
        comp["nextDestination"] = f"Stop{i + 1}"
    confetti = [obj(f"Bit{j}", [round(2.2 * math.cos(j * 0.9), 3), 2.5 + 0.4 * (j % 3), round(2.2 * math.sin(j * 0.9), 3)],
                    [0, j * 40, 30], [0.25, 0.05, 0.25], box(SHIRTS[j % 2], collider=False)) for j in range(7)]
    return obj(name, [xz[0], 0, xz[1]], [0, yaw, 0], active=False, components=[
        comp, {"type": "BoxCollider", "isTrigger": True, "size": STOP_ZONE, "center": [0, STOP_ZONE[1] / 2, 0]},
        {"type": "AudioSource", "clip": "sound/win", "playOnAwake": False}], children=[
        obj("Marker", [0, 1.25, 0], None, STOP_ZONE, box("level/Destination", collider=False)),
        obj("Effect", children=confetti, active=False),
        # Where the passengers walk off to: the kerb on the driver's side.
        obj("WalkAway", [-6, 0, 2])])


def taxi(m):
    t = m["taxi"]
    (xz, yaw) = t["pickup"]
    n = t["passengers"]
    stops = t["stops"]
    a = math.radians(yaw)
    fx, fz, rx, rz = math.sin(a), math.cos(a), math.cos(a), -math.sin(a)

    def at(side, ahead):
        return [round(xz[0] + rx * side + fx * ahead, 3), round(xz[1] + rz * side + fz * ahead, 3)]
    drop = next(i for i, s in enumerate(stops, 1) if s.get("passengers"))
    hold = {"type": "HoldTheCar", "levelManager": "LevelUI", "virtualCamera": "PickUpCam",
            "ScreenFlashPanel": "TaxiUI/Flash", "Passengers": [f"Passenger{k + 1}" for k in range(n)],
            "offsetofinCar": SEATS[:n], "WaitTimeForAnimation": t["wait"],
            "onReleased": [{"target": "Stop1", "component": "NewCareerFinalDestination", "method": "Show"}]}
    if n > 1:
        # The pick-up sends the first passenger; the others set off with it.
        hold["onCaught"] = [{"target": f"Passenger{k + 1}", "component": "PassengerFigure", "method": "StartWalking"}
                            for k in range(1, n)]
    cam_at = at(-9, 7)
    pick = obj("PickUp", [xz[0], 0, xz[1]], [0, yaw, 0], components=[
        hold, {"type": "BoxCollider", "isTrigger": True, "size": PICKUP_ZONE, "center": [0, PICKUP_ZONE[1] / 2, 0]}],
        children=[obj("Marking", [0, 0.014, 0], None, [PICKUP_ZONE[0] / 10, 1, PICKUP_ZONE[2] / 10],
                      [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/PickUp"]}]),
                  # Where each passenger walks to: beside the driver's door.
                  obj("Door1", [-1.7, 0, 0.2]), obj("Door2", [-1.7, 0, -1.2])])
    cam_yaw = math.degrees(math.atan2(xz[0] - cam_at[0], xz[1] - cam_at[1]))
    cam = obj("PickUpCam", [cam_at[0], 3.2, cam_at[1]], [14, round(cam_yaw, 3) % 360, 0],
              components=[{"type": "VirtualCamera", "Priority": 0}])
    figures = []
    for k in range(n):
        # The first walks into the pick-up point; a later one gets in by
        # its own arrival at the door.
        start = at(-7.5, 1.5 - 4.5 * k)
        away = f"Stop{drop}/WalkAway"
        figures.append(passenger(k, start, f"PickUp/Door{k + 1}", away, on_arrive="EnterCar" if k else None,
                                 on_exited="WalkAwayFromCar" if k == 0 else None))
    flash = obj("Flash", components=[ui_rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": [1, 1, 1, 0.45]},
                                     {"type": "ScreenFlash", "duration": 0.35}], active=False)
    # Below the mission title and timer, on a plate that reads over any scenery.
    hint = obj("Hint", components=[ui_rect((0.5, 1), (0.5, 1), (0, -176), (690, 44)),
                                   {"type": "Image", "color": [0.05, 0.06, 0.08, 0.55], "raycastTarget": False}],
               children=[obj("Text", components=[ui_rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                 {"type": "Text", "text": t["hint"], "fontSize": 24, "alignment": 4,
                                                  "color": [1, 1, 1, 1]}])])
    out = [pick, cam] + figures + [stop(i, m, s, i == len(stops)) for i, s in enumerate(stops, 1)]
    return out + [overlay("TaxiUI", [flash, hint])]


# ---- races --------------------------------------------------------------------------
# The course is a line of points from the start to the finish; checkpoints
# stand at the points between. Each computer car keeps its own lane, the
# course shifted sideways, on a path follower; the player drives the middle.
LANES = [-4.5, 4.5, -9.0]
RACER_MATERIALS = ["level/TrafficCar", "level/TrafficCar2", "level/TrafficCar3"]


def shifted(points, side):
    """The course moved `side` metres to its right, corner by corner."""
    out = []
    for i, (x, z) in enumerate(points):
        dirs = []
        for a, b in ((i - 1, i), (i, i + 1)):
            if 0 <= a and b < len(points):
                dx, dz = points[b][0] - points[a][0], points[b][1] - points[a][1]
                d = math.hypot(dx, dz)
                dirs.append((dx / d, dz / d))
        fx, fz = sum(d[0] for d in dirs), sum(d[1] for d in dirs)
        f = math.hypot(fx, fz)
        fx, fz = fx / f, fz / f
        # A corner's offset grows so that both legs keep the lane's width.
        cos_half = max(0.5, fx * dirs[0][0] + fz * dirs[0][1])
        out.append([round(x + fz * side / cos_half, 3), round(z - fx * side / cos_half, 3)])
    return out


def heading(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360, 3)


def racer(k, course, speed):
    name = f"Racer{k + 1}"
    path = f"Racers/{name}"
    lane = shifted(course, LANES[k])
    wheel_objs, wheel_paths = wheels(path)
    body = obj("Body", [0, 0.8, 0], None, [CAR_BODY[0], 0.8, CAR_BODY[2]], box(RACER_MATERIALS[k % 3], collider=False))
    cabin = obj("Cabin", [0, 1.45, -0.3], None, [1.6, 0.55, 2.0], box("vehicles/materials/Glass", collider=False))
    car = obj(name, [lane[0][0], 0.1, lane[0][1]], [0, heading(lane[0], lane[1]), 0], tag="Car", components=[
        {"type": "BoxCollider", "size": CAR_BODY, "center": [0, CAR_BODY[1] / 2, 0]},
        {"type": "Rigidbody", "mass": 1500, "isKinematic": True, "useGravity": False},
        {"type": "PathFollower", "pathContainer": f"Racers/{name}Path", "speed": speed, "loopType": "None"},
        {"type": "trafficCarWheelRotation", "wheels": wheel_paths, "speed": 12},
        {"type": "CarRankingScript", "positionText": f"RaceUI/Labels/{name}", "id": k + 1}],
        children=[body, cabin] + wheel_objs)
    # The path runs on past the finish, so that the car crosses it.
    (x1, z1), (x0, z0) = lane[-1], lane[-2]
    d = math.hypot(x1 - x0, z1 - z0)
    beyond = [round(x1 + (x1 - x0) / d * 10, 3), round(z1 + (z1 - z0) / d * 10, 3)]
    return car, points(f"{name}Path", lane + [beyond])


def label(name, target=None, height=2.4):
    comps = [ui_rect((0, 0), (0, 0), (0, 0), (110, 40), (0.5, 0)),
             {"type": "Text", "text": "", "fontSize": 26, "alignment": 4, "fontStyle": "Bold", "color": [1, 0.9, 0.2, 1]},
             {"type": "ScreenLabel", "height": height}]
    if target:
        comps[2]["target"] = target
    return obj(name, components=comps, active=False)


def race(m):
    r = m["race"]
    course = r["course"]
    start = course[0]
    out = [obj("FirstCheckPoint", [start[0], 0, start[1]])]
    cps = []
    for i, p in enumerate(course[1:-1], 1):
        yaw = heading(course[i - 1], course[i + 1])
        cps.append(obj(f"CheckPoint{i}", [p[0], 0.02, p[1]], [0, yaw, 0], None, components=[
            {"type": "CheckPointDetectionScript", "checkPointNumber": i},
            {"type": "BoxCollider", "isTrigger": True, "size": [26, 3, 1.2], "center": [0, 1.5, 0]}],
            children=[obj("Strip", None, None, [26, 0.04, 1.2], box("level/Checkpoint", collider=False))]))
    out.append(obj("CheckPoints", children=cps))
    fin = course[-1]
    fyaw = heading(course[-2], fin)
    flag = [obj(f"Square{j}", [-12.5 + j, 0.02, 0], None, [1, 0.04, 1.6],
                box("level/FinishDark" if j % 2 else "level/FinishLight", collider=False)) for j in range(26)]
    posts = [obj(f"Post{j}", [side * 13.5, 1.6, 0], None, [0.3, 3.2, 0.3], box("level/TrafficPole", collider=False))
             for j, side in enumerate((-1, 1))]
    banner = obj("Banner", [0, 3.4, 0], None, [27.3, 0.5, 0.2], box("level/FinishLight", collider=False))
    confetti = [obj(f"Bit{j}", [-10 + 3.3 * j, 3.0 + 0.5 * (j % 3), 0.5], [0, j * 35, 25], [0.3, 0.05, 0.3],
                    box(SHIRTS[j % 2], collider=False)) for j in range(7)]
    out.append(obj("Finish", [fin[0], 0, fin[1]], [0, fyaw, 0], tag="Finish", components=[
        {"type": "RacingFinish", "levelManager": "LevelUI", "particleEffect": "Finish/Effect", "celebrationSound": "Finish"},
        {"type": "BoxCollider", "isTrigger": True, "size": [27, 3, 2], "center": [0, 1.5, 0]},
        {"type": "AudioSource", "clip": "sound/win", "playOnAwake": False}],
        children=flag + posts + [banner, obj("Effect", children=confetti, active=False)]))
    racers, paths = [], []
    for k, speed in enumerate(r["speeds"]):
        car, path = racer(k, course, speed)
        racers.append(car)
        paths.append(path)
    out.append(obj("Racers", children=paths + racers))
    names = [f"Racer{k + 1}" for k in range(len(r["speeds"]))]
    out.append(obj("RankingManager", components=[{"type": "RankingManagerScript"}]))
    out.append(obj("RaceStart", components=[
        {"type": "RaceStart", "pathFollowers": [f"Racers/{n}" for n in names], "UI": "RaceUI",
         "AnimationTime": r["intro"], "Wheels": [f"Racers/{n}" for n in names]},
        {"type": "RaceEntry", "positionText": "RaceUI/Labels/Player", "id": 0}]))
    countdown = obj("Countdown", components=[
        ui_rect((0.5, 0.5), (0.5, 0.5), (0, 150), (240, 110)),
        {"type": "Text", "text": "3", "fontSize": 90, "alignment": 4, "fontStyle": "Bold", "color": [1, 1, 1, 1]},
        {"type": "Countdown", "countdownTime": 3, "countDelay": 1, "countdownText": "RaceUI/Countdown",
         "onZero": [{"target": "RaceUI/Countdown", "component": "Countdown", "method": "StartRace"}]}])
    labels = obj("Labels", components=[ui_rect((0, 0), (1, 1), (0, 0), (0, 0))],
                 children=[label("Player", height=1.7)] + [label(n, f"Racers/{n}") for n in names])
    out.append(overlay("RaceUI", [labels, countdown]))
    return out


def write(name, data):
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- the career's build table ---------------------------------------------------
# Career mission n is build index n + 1; the environments came in batches,
# each at a build index of its own: (first mission, last, offset).
CAREER_ENVS = [(1, 3, 124), (4, 7, 146), (8, 20, 172), (21, 30, 199)]


def env_index(level_no):
    return next(level_no + off for first, last, off in CAREER_ENVS if first <= level_no <= last)


def career_scene(m):
    """The mission scene, with the last mission of the career marked as such."""
    data = mission(m)
    if m.get("lastLevel"):
        level = next(o for o in data["objects"] if o["name"] == "LevelUI")
        level["overrides"]["."]["components"][0]["lastLevel"] = True
    return data


def enter_scenes(mine, prefix=None):
    """Puts the scenes `mine` ({build index: name}, files in scenes/level) in
    content/build.json, one line per scene in the order of build index. The
    other lines stay, less any that held one of these indices or names, or
    (with `prefix`) a name of this generator's own that it no longer makes."""
    path = os.path.join(ROOT, "content", "build.json")
    with open(path) as f:
        scenes = json.load(f)["scenes"]
    names = set(mine.values())

    def stale(s):
        return s["index"] in mine or s["name"] in names or (prefix is not None and s["name"].startswith(prefix))
    kept = [s for s in scenes if not stale(s)]
    kept += [{"index": i, "name": name, "file": f"scenes/level/{name}.json"} for i, name in mine.items()]
    kept.sort(key=lambda s: s["index"])
    lines = ["    " + json.dumps(s) for s in kept]
    with open(path, "w") as f:
        f.write('{\n  "scenes": [\n' + ",\n".join(lines) + "\n  ]\n}\n")


def enter_in_build_table():
    """The career missions and their environments in the build table."""
    mine = {}
    for m in MISSIONS:
        mine[m["index"]] = f"Mission{m['levelNo']}"
        mine[env_index(m["levelNo"])] = f"Mission{m['levelNo']}Env"
    enter_scenes(mine)


def main():
    for m in MISSIONS:
        write(f"Mission{m['levelNo']}.json", career_scene(m))
        write(f"Mission{m['levelNo']}Env.json", environment(m))
    enter_in_build_table()


if __name__ == "__main__":
    main()

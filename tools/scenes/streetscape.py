"""What makes a level's lot read as a place (imported by missions.py,
obstacle_missions.py and fifth_wheel_missions.py): the sky of its chapter,
pavements and kerbs along the walls, lamp posts, cars parked at the kerb,
painted lane and bay lines, and the town beyond the walls as blocks of
varied heights and colours.

Nothing here may change a level's play. Paint, pavements and buildings have
no colliders. Lamp posts and parked cars are solid, as the walls are, and
stand only where every way the level is driven keeps its distance from them:
each generator passes its keep-out list, segments of the ways with the room
to keep on either side (`Way`).
"""
import math

from menu_ui import obj

# The sky of each of the six chapters, morning to evening.
CHAPTERS = 6
# Pavement inside the walls: its inner edge, its top; the kerb stone in front.
PAVEMENT_IN = 2.1
PAVEMENT_TOP = 0.14
KERB = (0.2, 0.16)
# A lamp post: pole, and the head over the lot.
POST = (0.16, 5.0)
HEAD = (1.2, 0.14, 0.34)
# Parked cars: body (solid) and cabin; the traffic cars' shape.
CAR = (1.8, 1.2, 4.0)
CAR_MATERIALS = ["level/ParkedCar", "level/TrafficCar", "level/TrafficCar2", "level/TrafficCar3"]
CONTAINER = (2.4, 2.6, 6.0)
BUILDING_MATERIALS = ["level/Building", "level/Building2", "level/Building3", "level/Building4", "level/Building5"]
# Painted lines: width, and how far above the road (over the asphalt, under
# the bay's own marking).
LINE = 0.14
PAINT_Y = 0.008
# The room a solid piece keeps from a way's line, beside its own half size.
ROOM = 6.0
# Kinds of place and the ground each is laid with.
GROUNDS = {"street": "level/Asphalt", "carpark": "level/Asphalt", "yard": "level/Concrete", "square": "level/Paving"}


class Way:
    """A keep-out: the segment a to b (a point when b is None) and the room
    around it."""

    def __init__(self, a, b=None, room=ROOM):
        self.a, self.b, self.room = a, b if b is not None else a, room

    def distance(self, p):
        (ax, az), (bx, bz) = self.a, self.b
        dx, dz = bx - ax, bz - az
        length = dx * dx + dz * dz
        t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / length)) if length else 0.0
        return math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz)


def chain(points, room=ROOM, closed=False):
    """Keep-outs along a line of points (a loop when closed)."""
    pts = [tuple(p) for p in points]
    if closed and len(pts) > 2:
        pts.append(pts[0])
    if len(pts) == 1:
        return [Way(pts[0], None, room)]
    return [Way(pts[i], pts[i + 1], room) for i in range(len(pts) - 1)]


def clear(p, half, ways):
    return all(w.distance(p) - half >= w.room for w in ways)


def chapter_of(number, per_chapter):
    return min(CHAPTERS, (number - 1) // per_chapter + 1)


def sky(chapter):
    """The component that gives a camera its chapter's sky."""
    return {"type": "Skybox", "material": f"level/Sky{chapter}"}


def rand(seed, i):
    """A repeatable number in [0, 1) for the i-th choice of a level."""
    h = (seed * 2654435761 + i * 40503 + 12345) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 2246822519) & 0xFFFFFFFF
    h ^= h >> 13
    return (h & 0xFFFF) / 65536.0


def box(material, collider=False):
    c = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [material]}]
    if collider:
        c.append({"type": "BoxCollider"})
    return c


def paint(name, centre, yaw, length, material="level/LaneMarking", width=LINE, y=PAINT_Y):
    """A painted line: a flat plane on the road (a plane is 10 by 10)."""
    return obj(name, [centre[0], y, centre[1]], [0, round(yaw, 3) % 360, 0], [width / 10, 1, length / 10],
               [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": [material]}])


def sides(half):
    """Each wall's side: name, the outward normal and the direction along it."""
    return [("North", (0, 1), (1, 0)), ("South", (0, -1), (-1, 0)), ("East", (1, 0), (0, -1)), ("West", (-1, 0), (0, 1))]


def at(normal, along, depth, u):
    """The point `depth` in from the side's line at the origin, `u` along it."""
    return (normal[0] * depth + along[0] * u, normal[1] * depth + along[1] * u)


def yaw_of(direction):
    return math.degrees(math.atan2(direction[0], direction[1]))


def pavements(wall_in):
    """A pavement and its kerb stone along the inside of each wall, whose
    inner face is `wall_in` from the centre."""
    out = []
    edge = wall_in - PAVEMENT_IN
    for name, n, d in sides(wall_in):
        # North and south run the whole way; east and west fit between them.
        ns = n[1] != 0
        yaw = yaw_of(d)
        c = at(n, d, wall_in - PAVEMENT_IN / 2, 0)
        out.append(obj(f"Pavement{name}", [c[0], PAVEMENT_TOP / 2, c[1]], [0, yaw, 0],
                       [PAVEMENT_IN, PAVEMENT_TOP, 2 * wall_in if ns else 2 * edge], box("level/Pavement")))
        k = at(n, d, edge - KERB[0] / 2, 0)
        out.append(obj(f"Kerb{name}", [k[0], KERB[1] / 2, k[1]], [0, yaw, 0],
                       [KERB[0], KERB[1], 2 * edge if ns else 2 * (edge - KERB[0])], box("level/Kerb")))
    return out


def lamp_post(name, p, facing, solid=True):
    """A post on the pavement with its head reaching over the lot; where
    the car can reach it the post is solid, as the walls are."""
    yaw = yaw_of(facing)
    return obj(name, [p[0], 0, p[1]], [0, round(yaw, 3) % 360, 0], children=[
        obj("Pole", [0, POST[1] / 2, 0], None, [POST[0], POST[1], POST[0]], box("level/LampPost", collider=solid)),
        obj("Head", [0, POST[1], HEAD[0] / 2 - POST[0] / 2], None, [HEAD[2], HEAD[1], HEAD[0]], box("level/LampHead")),
    ])


def parked_car(name, p, yaw, material):
    """A car left at the kerb: a solid body (as the obstacles' parked cars)
    and its cabin."""
    return obj(name, [p[0], 0, p[1]], [0, round(yaw, 3) % 360, 0], children=[
        obj("Body", [0, 0.6, 0], None, [CAR[0], 0.8, CAR[2]], box(material, collider=True)),
        obj("Cabin", [0, 1.25, -0.3], None, [1.6, 0.55, 2.0], box("vehicles/materials/Glass")),
    ])


def kerbside(kind, wall_in, ways, seed, posts_at=(-20.0, 20.0), per_side=2, most=8):
    """Lamp posts on the pavements, and a few cars (or, in a yard,
    containers) along the kerbs, each only where the ways keep clear of it.
    Every piece is a draw, so a side gets a short run of them at most."""
    posts, parked, paint_out = [], [], []
    post_depth = wall_in - 0.6
    span = wall_in - PAVEMENT_IN - 2.0
    edge = wall_in - PAVEMENT_IN - KERB[0]
    if kind == "yard":
        step, depth, across, half = CONTAINER[2] + 1.0, edge - CONTAINER[0] / 2 - 0.3, False, CONTAINER[2] / 2
    elif kind == "carpark":
        step, depth, across, half = 2.8, edge - CAR[2] / 2 - 0.4, True, CAR[2] / 2
        per_side += 1
    else:
        step, depth, across, half = CAR[2] + 2.0, edge - CAR[0] / 2 - 0.3, False, CAR[2] / 2
    for si, (name, n, d) in enumerate(sides(wall_in)):
        facing = (-n[0], -n[1])
        for u in posts_at:
            p = at(n, d, post_depth, u)
            if clear(p, 0.6, ways):
                posts.append(lamp_post(f"LampPost{name}{len(posts) + 1}", p, facing))
        slots = int((2 * span) // step)
        u0 = -slots * step / 2 + step / 2
        free = [j for j in range(slots) if clear(at(n, d, depth, u0 + j * step), half + 0.5, ways)]
        if not free or len(parked) >= most:
            continue
        # A run of neighbouring slots from a place of the level's own.
        first = free[int(rand(seed, si) * len(free))]
        run = [j for j in free if first <= j < first + per_side][:most - len(parked)]
        for j in run:
            u = u0 + j * step
            p = at(n, d, depth, u)
            r = rand(seed, si * 100 + j)
            if kind == "yard":
                k = len(parked) + 1
                parked.append(obj(f"Container{k}", [p[0], CONTAINER[1] / 2, p[1]], [0, round(yaw_of(d), 3) % 360, 0],
                                  [CONTAINER[0], CONTAINER[1], CONTAINER[2]],
                                  box(f"level/Container{1 + int(r * 3) % 2}", collider=True)))
                continue
            yaw = yaw_of(facing) if across else yaw_of(d)
            parked.append(parked_car(f"ParkedCar{len(parked) + 1}", p, yaw + (180 if r < 0.4 else 0),
                                     CAR_MATERIALS[int(r * 17) % len(CAR_MATERIALS)]))
        if across:
            # The bay lines between and either side of the taken stalls.
            for e in range(len(run) + 1):
                q = at(n, d, depth, u0 + (run[0] + e - 0.5) * step)
                paint_out.append(paint(f"Stall{name}{e + 1}", q, yaw_of(n), CAR[2] + 0.8))
    return posts, parked, paint_out


def way_lines(legs, road_width, stop_short=1.0):
    """White edge lines either side of each straight leg of the player's way."""
    out = []
    for i, ((ax, az), (bx, bz)) in enumerate(legs, 1):
        dx, dz = bx - ax, bz - az
        length = math.hypot(dx, dz) - 2 * stop_short
        if length < 8:
            continue
        fx, fz = dx / (length + 2 * stop_short), dz / (length + 2 * stop_short)
        mx, mz = (ax + bx) / 2, (az + bz) / 2
        for e, s in enumerate((-1, 1)):
            off = s * (road_width / 2 + 0.5)
            out.append(paint(f"Edge{i}{'LR'[e]}", (mx + fz * off, mz - fx * off), yaw_of((fx, fz)), length))
    return out


def crossing(name, centre, yaw, width, stripes=5):
    """A zebra crossing across a road of `width`, its stripes along the way."""
    a = math.radians(yaw)
    rx, rz = math.cos(a), -math.sin(a)
    gap = width / stripes
    return obj(name, children=[
        paint(f"Stripe{i + 1}", (centre[0] + rx * (i - (stripes - 1) / 2) * gap, centre[1] + rz * (i - (stripes - 1) / 2) * gap),
              yaw, 2.6, width=gap * 0.55) for i in range(stripes)])


def town(half, seed, depth=12.0, gap=8.0, scale=1.0):
    """Buildings as blocks of varied heights and colours round the lot,
    `half` from its centre to their fronts; the corners left open. `scale`
    makes them wider and taller (and so fewer) round a larger lot."""
    out = []
    count = 0
    for si, (name, n, d) in enumerate(sides(half)):
        u = -half + gap
        j = 0
        while u < half - gap:
            r = rand(seed, 1000 + si * 50 + j)
            width = round((12 + r * 10) * scale)
            width = min(width, half - gap - u)
            if width >= 6 * scale:
                height = round((6 + rand(seed, 2000 + si * 50 + j) * 16) * math.sqrt(scale))
                c = at(n, d, half + depth / 2, u + width / 2)
                count += 1
                sx, sz = (width, depth) if n[1] else (depth, width)
                out.append(obj(f"Building{count}", [c[0], height / 2, c[1]], None, [sx - 1, height, sz],
                               box(BUILDING_MATERIALS[int(r * 97) % len(BUILDING_MATERIALS)])))
            u += width
            j += 1
    return out


def outskirts(half):
    """The ground beyond the walls, under the town: pavement, below the lot's road."""
    size = 2 * half
    return obj("Outskirts", [0, -0.02, 0], None, [size / 10, 1, size / 10],
               [{"type": "MeshFilter", "mesh": "Plane"}, {"type": "MeshRenderer", "materials": ["level/Pavement"]}])

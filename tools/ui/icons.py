"""The game's icons, drawn here as shapes into one atlas texture
(content/resources/ui/Icons.png) with a sprite stub for each icon
(content/resources/ui/icons/<name>.sprite.json), so that every screen draws
its icons from one texture. Deterministic: run it again and nothing changes.

    python3 tools/ui/icons.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from menu_pictures import png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "resources", "ui")

CELL = 64          # one icon's square in the atlas, in pixels
SAMPLES = 4        # per axis, for smooth edges
COLUMNS = 8

GOLD = (1.0, 0.80, 0.10)
GOLD_EDGE = (0.70, 0.45, 0.02)
EMPTY = (0.25, 0.27, 0.32)
EMPTY_EDGE = (0.85, 0.87, 0.90)
WHITE = (1.0, 1.0, 1.0)
DARK = (0.12, 0.13, 0.16)
RED = (0.86, 0.20, 0.18)


# ---- shapes: each is inside(x, y) on the unit square, y down -------------------------------

def polygon(points):
    def inside(x, y):
        n, hit = len(points), False
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def star_points(r_out, r_in, cx=0.5, cy=0.53):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def bar(x0, y0, x1, y1, w):
    """A stroke from (x0, y0) to (x1, y1), w wide."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= w * w / 4
    return inside


def rotated(shape, degrees, cx=0.5, cy=0.5):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return lambda x, y: shape(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


# ---- the icons: layers of (shape, colour) painted in order ---------------------------------

def star(fill, edge):
    return [(polygon(star_points(0.47, 0.20)), edge), (polygon(star_points(0.40, 0.165)), fill)]


def arrow_right():
    return polygon([(0.18, 0.38), (0.55, 0.38), (0.55, 0.18), (0.86, 0.5), (0.55, 0.82), (0.55, 0.62),
                    (0.18, 0.62)])


def gear_shape():
    teeth = [rotated(box(0.43, 0.06, 0.57, 0.30), i * 45) for i in range(8)]
    return minus(union(circle(0.5, 0.5, 0.32), *teeth), circle(0.5, 0.5, 0.13))


def steering_wheel():
    rim = ring(0.5, 0.5, 0.47, 0.37)
    hub = circle(0.5, 0.5, 0.11)
    spokes = union(bar(0.5, 0.5, 0.12, 0.5, 0.10), bar(0.5, 0.5, 0.88, 0.5, 0.10), bar(0.5, 0.5, 0.5, 0.9, 0.10))
    top = box(0.46, 0.03, 0.54, 0.14)  # the mark that shows how far it is turned
    return [(union(rim, hub, spokes), DARK), (ring(0.5, 0.5, 0.45, 0.39), (0.30, 0.32, 0.36)), (top, RED)]


def engine():
    block = box(0.22, 0.34, 0.78, 0.74)
    head = box(0.32, 0.22, 0.68, 0.34)
    sides = union(box(0.10, 0.46, 0.22, 0.62), box(0.78, 0.42, 0.90, 0.66))
    return [(union(block, head, sides, box(0.40, 0.12, 0.60, 0.22)), WHITE)]


def lock():
    shackle = minus(ring(0.5, 0.40, 0.24, 0.14), box(0, 0.40, 1, 1))
    legs = union(box(0.26, 0.40, 0.36, 0.50), box(0.64, 0.40, 0.74, 0.50))
    body = box(0.18, 0.48, 0.82, 0.90)
    hole = union(circle(0.5, 0.64, 0.07), box(0.47, 0.64, 0.53, 0.78))
    return [(union(shackle, legs), (0.80, 0.82, 0.86)), (body, GOLD), (hole, DARK)]


def coin():
    return [(circle(0.5, 0.5, 0.46), GOLD_EDGE), (circle(0.5, 0.5, 0.38), GOLD),
            (union(box(0.44, 0.26, 0.56, 0.74), box(0.36, 0.30, 0.64, 0.38), box(0.36, 0.62, 0.64, 0.70)),
             GOLD_EDGE)]


def heart():
    return [(union(circle(0.33, 0.38, 0.19), circle(0.67, 0.38, 0.19),
                   polygon([(0.155, 0.45), (0.845, 0.45), (0.5, 0.88)])), RED)]


def tip():
    bulb = circle(0.5, 0.40, 0.28)
    base = box(0.38, 0.62, 0.62, 0.84)
    return [(union(bulb, base), GOLD), (union(box(0.38, 0.70, 0.62, 0.73), box(0.38, 0.78, 0.62, 0.81)), DARK)]


def pause():
    return [(union(box(0.24, 0.18, 0.42, 0.82), box(0.58, 0.18, 0.76, 0.82)), WHITE)]


def camera():
    body = box(0.10, 0.30, 0.90, 0.80)
    top = box(0.34, 0.20, 0.62, 0.30)
    return [(union(body, top), WHITE), (circle(0.5, 0.55, 0.17), DARK), (circle(0.5, 0.55, 0.10), WHITE)]


ICONS = [
    ("star_full", star(GOLD, GOLD_EDGE)),
    ("star_empty", star(EMPTY, EMPTY_EDGE)),
    ("lock", lock()),
    ("coin", coin()),
    ("engine", engine()),
    ("pause", pause()),
    ("camera", camera()),
    ("arrow_right", [(arrow_right(), WHITE)]),
    ("arrow_left", [(rotated(arrow_right(), 180), WHITE)]),
    ("arrow_up", [(rotated(arrow_right(), 90), WHITE)]),
    ("arrow_down", [(rotated(arrow_right(), -90), WHITE)]),
    ("steering_wheel", steering_wheel()),
    ("gear", [(gear_shape(), WHITE)]),
    ("heart", heart()),
    ("tip", tip()),
]


def placed(shape, x0, y0, size):
    """`shape` drawn in the square of side `size` at (x0, y0) of a wider picture."""
    return lambda x, y: shape((x - x0) / size, (y - y0) / size)


def star_row():
    """The clear panel's three empty star places, in the proportions of its star row
    (360 x 100 with 90-unit stars 110 apart); the earned stars are drawn over them."""
    layers = []
    for cx in (70, 180, 290):
        for shape, colour in star(EMPTY, EMPTY_EDGE):
            layers.append((placed(shape, (cx - 45) / 360, 5 / 360, 90 / 360), colour))
    return layers


# Pictures wider than a cell: name, size in cells (columns, rows), layers on the unit
# width with y scaled alike.
WIDE = [("star_row_empty", (5, 2), star_row())]


def paint(layers, px, py, width):
    """RGBA of pixel (px, py) of a picture `width` pixels wide, layers averaged over
    SAMPLES x SAMPLES points."""
    r = g = b = a = 0.0
    n = SAMPLES * SAMPLES
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / width
            y = (py + (sy + 0.5) / SAMPLES) / width
            colour = None
            for shape, c in layers:
                if shape(x, y):
                    colour = c
            if colour:
                r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1.0
    if a == 0:
        return (0, 0, 0, 0)
    # Colour of the covered samples, coverage as alpha (straight alpha).
    return tuple(int(round(v * 255)) for v in (r / a, g / a, b / a, a / n))


def build():
    rows = (len(ICONS) + COLUMNS - 1) // COLUMNS
    regions = []  # (name, x, y, w, h, layers), y down from the top of the atlas
    for i, (name, layers) in enumerate(ICONS):
        regions.append((name, (i % COLUMNS) * CELL, (i // COLUMNS) * CELL, CELL, CELL, layers))
    x, top = 0, rows * CELL
    for name, (cols, cell_rows), layers in WIDE:
        w = cols * CELL
        h = round(w * 100 / 360)
        regions.append((name, x, top, w, h, layers))
        x += w
        rows = max(rows, (top + cell_rows * CELL) // CELL)
    width, height = COLUMNS * CELL, rows * CELL

    def pixel(px, py):
        for name, x0, y0, w, h, layers in regions:
            if x0 <= px < x0 + w and y0 <= py < y0 + h:
                return paint(layers, px - x0, py - y0, w)
        return (0, 0, 0, 0)

    data = png(width, height, pixel)
    os.makedirs(os.path.join(OUT, "icons"), exist_ok=True)
    with open(os.path.join(OUT, "Icons.png"), "wb") as f:
        f.write(data)
    for name, x0, y0, w, h, _ in regions:
        # Sprite rects count rows from the bottom of the texture.
        stub = {"texture": "ui/Icons", "rect": [x0, height - y0 - h, w, h], "name": name}
        with open(os.path.join(OUT, "icons", name + ".sprite.json"), "w") as f:
            json.dump(stub, f)
            f.write("\n")


if __name__ == "__main__":
    build()

"""The pictures and materials of the menu (content/resources/menu/), drawn
here as small deterministic PNGs. Used by menu_scene.py."""
import json
import math
import os
import struct
import zlib


def png(width, height, pixel):
    """A deterministic RGBA PNG; pixel(x, y) gives 0..255 channels, y down."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def rgba(c, a=1.0):
    return tuple(max(0, min(255, int(round(v * 255)))) for v in (c[0], c[1], c[2], a))


def inside_round_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def car_picture(paint, length):
    """Side view of a car in its paint: body, cabin with windows, two wheels;
    longer vehicles get a longer picture body."""
    w, h = 256, 128
    body = rgba(paint)
    roof = rgba([v * 0.8 for v in paint])
    glass = rgba((0.6, 0.8, 0.95))
    tyre = rgba((0.08, 0.08, 0.08))
    hub = rgba((0.7, 0.7, 0.72))
    clear = (0, 0, 0, 0)
    # 3.4 m fills 70 % of the picture, 5.8 m all of it.
    half = 116 * (0.7 + 0.3 * (length - 3.4) / 2.4)
    x0, x1 = 128 - half, 128 + half
    wheels = [(x0 + 0.22 * 2 * half, 96), (x1 - 0.22 * 2 * half, 96)]
    cabin_l, cabin_r = x0 + 0.31 * 2 * half, x1 - 0.27 * 2 * half

    def pixel(x, y):
        for wx, wy in wheels:
            d = (x - wx) ** 2 + (y - wy) ** 2
            if d <= 10 ** 2:
                return hub
            if d <= 22 ** 2:
                return tyre
        if inside_round_rect(x, y, x0, 58, x1, 98, 14):
            return body
        # Cabin: a trapezoid over the body, windows inside it.
        if 26 <= y <= 60:
            t = (y - 26) / 34.0
            left, right = cabin_l - 26 * t, cabin_r + 22 * t
            if left <= x <= right:
                middle = (left + right) / 2
                if y >= 32 and left + 8 <= x <= right - 8 and not (middle - 3 <= x <= middle + 3):
                    return glass
                return roof
        return clear

    return png(w, h, pixel)


def lock_picture():
    w, h = 64, 74
    metal = rgba((0.85, 0.86, 0.9))
    body = rgba((0.95, 0.75, 0.2))
    hole = rgba((0.25, 0.18, 0.05))

    def pixel(x, y):
        if inside_round_rect(x, y, 6, 32, 58, 72, 6):
            if (x - 32) ** 2 + (y - 48) ** 2 <= 25 or (29 <= x <= 35 and 48 <= y <= 62):
                return hole
            return body
        d = math.hypot(x - 32, y - 32)
        if 14 <= d <= 22 and y <= 34:
            return metal
        return (0, 0, 0, 0)

    return png(w, h, pixel)


def coin_picture():
    w = h = 64
    rim = rgba((0.85, 0.6, 0.1))
    face = rgba((1.0, 0.82, 0.25))
    mark = rgba((0.8, 0.55, 0.08))

    def pixel(x, y):
        d = math.hypot(x - 31.5, y - 31.5)
        if d <= 22 and abs(x - 31.5) <= 4 and abs(y - 31.5) <= 14:
            return mark
        if d <= 24:
            return face
        if d <= 30:
            return rim
        return (0, 0, 0, 0)

    return png(w, h, pixel)


def tile_picture(colour, edge):
    w = h = 128
    fill = rgba(colour)
    border = rgba(edge)

    def pixel(x, y):
        if inside_round_rect(x, y, 2, 2, 125, 125, 22):
            return fill if inside_round_rect(x, y, 8, 8, 119, 119, 17) else border
        return (0, 0, 0, 0)

    return png(w, h, pixel)


# The rim items' colours and spoke counts (as the cars' rim models).
RIMS = [((0.72, 0.74, 0.78), 0), ((0.92, 0.93, 0.96), 0), ((0.85, 0.65, 0.2), 2), ((0.3, 0.3, 0.32), 3),
        ((0.75, 0.1, 0.1), 2), ((0.15, 0.35, 0.85), 4)]


def rim_picture(colour, spokes):
    """A wheel seen from the side: the tyre, the rim disc and its spokes."""
    w = h = 64
    tyre = rgba((0.08, 0.08, 0.08))
    disc = rgba(colour)
    dark = rgba(tuple(v * 0.6 for v in colour))

    def pixel(x, y):
        dx, dy = x - 31.5, y - 31.5
        d = math.hypot(dx, dy)
        if d > 30:
            return (0, 0, 0, 0)
        if d > 21:
            return tyre
        for s in range(spokes):
            a = math.pi * s / spokes
            if abs(dx * math.sin(a) - dy * math.cos(a)) <= 2.5:
                return dark
        return disc

    return png(w, h, pixel)


def gear_picture(letters):
    """A gear lever gate: the knob and a slot per position (1 manual, 2
    semi-automatic R/D, 3 automatic P/R/D)."""
    w = h = 64
    slot = rgba((0.85, 0.85, 0.9))
    knob = rgba((1.0, 0.8, 0.2))

    def pixel(x, y):
        for k in range(letters):
            cx = 32 + (k - (letters - 1) / 2) * 16
            if abs(x - cx) <= 3 and 10 <= y <= 54:
                return slot
        if math.hypot(x - 32, y - 12) <= 8:
            return knob
        return (0, 0, 0, 0)

    return png(w, h, pixel)


def write_pictures(folder, cars):
    """Writes every picture and material under `folder`; `cars` holds the
    paint colour and body length of each vehicle, in vehicle order."""
    files = {
        "ui/lock.png": lock_picture(),
        "ui/coin.png": coin_picture(),
        "ui/level_normal.png": tile_picture((0.16, 0.45, 0.85), (0.1, 0.28, 0.55)),
        "ui/level_highlight.png": tile_picture((1.0, 0.82, 0.25), (0.85, 0.6, 0.1)),
        "ui/gear_manual.png": gear_picture(1),
        "ui/gear_semi.png": gear_picture(2),
        "ui/gear_auto.png": gear_picture(3),
    }
    for k, (colour, spokes) in enumerate(RIMS):
        files["ui/rim%d.png" % k] = rim_picture(colour, spokes)
    for i, (paint, length) in enumerate(cars):
        files["cars/Car%d.png" % i] = car_picture(paint, length)
    for path, data in files.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    materials = {
        # The showroom wall shows the displayed vehicle's picture.
        "materials/Backdrop.mat.json": {"shader": "Standard", "color": [0.9, 0.9, 0.95, 1],
                                        "mainTexture": "menu/cars/Car0", "floats": {"_Glossiness": 0.1}},
        "materials/Wall.mat.json": {"shader": "Standard", "color": [0.16, 0.17, 0.2, 1]},
        "materials/Floor.mat.json": {"shader": "Standard", "color": [0.22, 0.23, 0.26, 1],
                                     "floats": {"_Glossiness": 0.7, "_Metallic": 0.1}},
        "materials/Lamp.mat.json": {"shader": "Standard", "color": [1, 0.96, 0.85, 1],
                                    "colors": {"_EmissionColor": [1, 0.96, 0.85, 1]}, "keywords": ["_EMISSION"]},
    }
    for path, data in materials.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")

#!/usr/bin/env python3
"""Writes what the garage shop changes on the game's cars
(content/resources/cars/Car<N>.json): the six rim models on every wheel and
the VehicleModificationsMenu entry that lists them with the paints, and the
driving layer's BrakeLightsSystem, SpeedBump and VehicleSounds. The rest
of each car file (its other components and overrides) is kept as it is.
Deterministic: running it again writes the same files.

    python3 tools/scenes/car_mods.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CARS = os.path.join(ROOT, "content", "resources", "cars")
MATERIALS = os.path.join(ROOT, "content", "resources", "vehicles", "materials")
WHEELS = ("Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR")
VEHICLES = 10

# Rim materials: name -> (colour, glossiness, metallic).
RIM_MATERIALS = {
    "RimSilver": ([0.72, 0.74, 0.78, 1], 0.7, 0.8),
    "RimChrome": ([0.92, 0.93, 0.96, 1], 0.95, 1.0),
    "RimGold": ([0.85, 0.65, 0.2, 1], 0.8, 0.9),
    "RimBlack": ([0.1, 0.1, 0.11, 1], 0.5, 0.4),
    "RimRed": ([0.75, 0.1, 0.1, 1], 0.7, 0.5),
    "RimBlue": ([0.15, 0.35, 0.85, 1], 0.7, 0.5),
}

# The six rim items, each a hub disc with (or without) spokes across it, in
# the wheel model's space (its local y is the axle). The wheel model is a
# flattened cylinder, so a part with y scale above 1 stands out of the tyre.
# item: (material, hub radius share, spokes, spoke mesh)
RIMS = [
    ("RimSilver", 0.62, 0, None),
    ("RimChrome", 0.8, 0, None),
    ("RimGold", 0.55, 2, "Cube"),
    ("RimBlack", 0.7, 3, "Cube"),
    ("RimRed", 0.45, 2, "Cube"),
    ("RimBlue", 0.75, 4, "Cube"),
]
# The shop's rim pictures in the order of the items (an index into its
# RimsSprites per rim item).
RIM_SPRITES = [0, 1, 2, 3, 4, 5]

# Paint item i of vehicle v: the vehicle's own paint first, then the others.
PAINT_COLOURS = [
    [0.85, 0.12, 0.1, 1], [0.95, 0.75, 0.1, 1], [0.15, 0.3, 0.75, 1], [0.9, 0.9, 0.92, 1], [0.2, 0.55, 0.3, 1],
    [0.55, 0.1, 0.6, 1], [0.12, 0.12, 0.14, 1], [0.7, 0.35, 0.1, 1], [0.95, 0.95, 0.95, 1], [0.25, 0.45, 0.85, 1],
]


def paint_order(v):
    return [v] + [p for p in range(len(PAINT_COLOURS)) if p != v]


def part(name, mesh, material, position, scale, rotation=None):
    t = {"position": position, "scale": scale}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t, "components": [
        {"type": "MeshFilter", "mesh": mesh},
        {"type": "MeshRenderer", "materials": ["vehicles/materials/" + material], "shadowCastingMode": "Off"}]}


def rim(k, wheel):
    material, hub, spokes, mesh = RIMS[k]
    # The rim sits on the face away from the car (the model turns its axle to x).
    side = 1 if wheel.endswith("L") else -1
    o = part("Rim%d" % k, "Cylinder", material, [0, 0.55 * side, 0], [hub, 0.5, hub])
    o["active"] = k == 0
    if spokes:
        o["children"] = [part("Spoke%d" % s, mesh, material, [0, 1.06 * side, 0], [1.15, 0.2, 0.25],
                              [0, 180.0 * s / spokes, 0]) for s in range(spokes)]
    return o


def modifications(v, root):
    return {
        "type": "VehicleModificationsMenu",
        "vehicleNumber": v,
        "_Renderer": root + "/Body",
        "indexofMaterialBody": 0,
        "indexofBrakeMaterial": 1,
        "allPaintsMats": ["vehicles/materials/Paint%d" % p for p in paint_order(v)],
        "allPaints": [PAINT_COLOURS[p] for p in paint_order(v)],
        "rimC": [{"rimParents": "%s/%s/Model" % (root, w),
                  "Rims": ["%s/%s/Model/Rim%d" % (root, w, k) for k in range(len(RIMS))]} for w in WHEELS],
        "rimSprites": RIM_SPRITES,
    }


def door(v):
    """The driver's door: a hinge object on the left of the body at the
    front of the cabin, the panel reaching back from it."""
    with open(os.path.join(ROOT, "content", "resources", "vehicles", "Vehicle%d.json" % v)) as f:
        parts = {c["name"]: c["transform"] for c in json.load(f)["children"] if c["name"] in ("Body", "Cabin")}
    body, cabin = parts["Body"], parts["Cabin"]
    half_w = body["scale"][0] / 2 + 0.03
    length = round(min(1.1, cabin["scale"][2] * 0.45), 3)
    front = round(cabin["position"][2] + cabin["scale"][2] / 2 - 0.1, 3)
    height = round(body["scale"][1] + cabin["scale"][1] * 0.6, 3)
    y = round(body["position"][1] - body["scale"][1] / 2 + height / 2 + 0.02, 3)
    panel = part("Panel", "Cube", "Paint%d" % v, [0, 0, -length / 2], [0.05, height, length])
    return {"name": "Door", "transform": {"position": [-round(half_w, 3), y, front]},
            "components": [{"type": "Animator", "parameters": [{"name": "Open", "type": "Bool", "defaultBool": False}]},
                           {"type": "CarDoor", "openAngle": 70}],
            "children": [panel]}


def write_materials():
    for name, (colour, gloss, metal) in RIM_MATERIALS.items():
        with open(os.path.join(MATERIALS, name + ".mat.json"), "w") as f:
            json.dump({"shader": "Standard", "color": colour, "floats": {"_Glossiness": gloss, "_Metallic": metal}},
                      f)
            f.write("\n")


def update_car(v):
    path = os.path.join(CARS, "Car%d.json" % v)
    with open(path) as f:
        car = json.load(f)
    root = car["prefab"].split("/")[-1]
    overrides = car.setdefault("overrides", {})
    adds = overrides.setdefault(".", {}).setdefault("add", [])
    for i, c in enumerate(adds):
        if c["type"] == "VehicleModificationsMenu":
            keep = {k: c[k] for k in c if k not in modifications(v, root)}
            adds[i] = dict(modifications(v, root), **keep)
            break
    else:
        adds.insert(0, modifications(v, root))
    # The driving layer's parts on the car: brake lights and the speed-bump tap.
    for kind in ("BrakeLightsSystem", "SpeedBump"):
        if not any(c["type"] == kind for c in adds):
            adds.append({"type": kind})
    # Its engine note and crash thump (tools/sounds/make_sounds.py writes the clips).
    sounds = {"type": "VehicleSounds", "engineClip": "sound/engine", "crashClip": "sound/crash",
              "skidClip": "sound/skid"}
    for i, c in enumerate(adds):
        if c["type"] == "VehicleSounds":
            adds[i] = dict(c, **sounds)
            break
    else:
        adds.append(sounds)
    for w in WHEELS:
        overrides.setdefault(w + "/Model", {})["children"] = [rim(k, w) for k in range(len(RIMS))]
    overrides["."]["children"] = [door(v)]
    with open(path, "w") as f:
        f.write(dump(car) + "\n")


def dump(car):
    """The car file laid out as before, with each rim model on one line, so
    that the file stays small and a diff shows what changed."""
    compact = {}
    for key, o in car["overrides"].items():
        if "children" in o:
            mark = "@rims:%s@" % key
            compact[mark] = ",\n".join("     " + json.dumps(c, separators=(",", ":")) for c in o["children"])
            o["children"] = [mark]
    text = json.dumps(car, indent=1)
    for mark, body in compact.items():
        text = text.replace('"%s"' % mark, body.lstrip())
    for key in car["overrides"]:
        if "children" in car["overrides"][key]:
            car["overrides"][key].pop("children")
    return text


def main():
    write_materials()
    for v in range(VEHICLES):
        update_car(v)


if __name__ == "__main__":
    main()

"""The game's one visual language: colours, sizes and looks of panels, titles,
buttons, on-screen controls and labels, kept here as data.

The scene generators (tools/scenes/*.py) read THEME for what they write.
The level UI prefab (content/resources/level/LevelUI.json) is kept by hand, so
this tool restyles it in place: it rewrites only the style fields of the
objects whose role it knows (and the layout of the result panels), appends the
result panels' labels when they are missing, and leaves every other key and
the order of objects as they are. Running it twice changes nothing.

    python3 tools/ui/theme.py            # restyle LevelUI.json
    python3 tools/ui/theme.py --check    # exit 1 when it would change the file
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LEVEL_UI = os.path.join(ROOT, "content", "resources", "level", "LevelUI.json")

# Colours are chosen for a phone in daylight: light text on near-opaque dark
# panels, saturated buttons with white bold captions.
THEME = {
    "panel": [0.05, 0.07, 0.11, 0.92],
    "title": {"color": [1.0, 0.80, 0.10, 1.0], "fontSize": 40, "fontStyle": "Bold"},
    "label": {"color": [0.68, 0.74, 0.82, 1.0], "fontSize": 22},
    "value": {"color": [1.0, 1.0, 1.0, 1.0], "fontSize": 26, "fontStyle": "Bold"},
    "button": [0.13, 0.42, 0.80, 1.0],
    "primary": [0.16, 0.62, 0.28, 1.0],
    "caption": {"color": [1.0, 1.0, 1.0, 1.0], "fontStyle": "Bold", "minSize": 12},
    # A button's look by state, as a tint over its colour.
    "states": {"normalColor": [1, 1, 1, 1], "highlightedColor": [0.95, 0.95, 0.95, 1],
               "pressedColor": [0.62, 0.62, 0.62, 1], "selectedColor": [0.95, 0.95, 0.95, 1],
               "disabledColor": [0.55, 0.55, 0.55, 0.5]},
    # On-screen driving controls: see-through over the road, dark captions.
    "control": [1.0, 1.0, 1.0, 0.62],
    "control_caption": {"color": [0.08, 0.09, 0.11, 1.0], "fontStyle": "Bold", "minSize": 10},
    # The read-outs stand over whatever the level shows behind them (sky,
    # walls, asphalt): light text on a dark see-through plate reads on all.
    "hud_readout": {"color": [1.0, 1.0, 1.0, 1.0], "fontStyle": "Bold"},
    "hud_plate": [0.05, 0.06, 0.08, 0.55],
    # The menus' screens, windows and bars, and their accent colours.
    "screen": [0.08, 0.1, 0.14, 1],
    "window": [0.14, 0.17, 0.23, 1],
    "bar": [0.05, 0.06, 0.09, 0.75],
    "dim": [0, 0, 0, 0.6],
    "cover": [0.05, 0.05, 0.07, 0.72],
    "orange": [0.95, 0.55, 0.1, 1],
    "red": [0.8, 0.2, 0.18, 1],
    "grey": [0.35, 0.38, 0.44, 1],
}

# Panels read as windows: near-opaque, for contrast in daylight. The others
# (the crash offer, the rewind controls, the instructions) are overlays on a
# level the player still has to see.
WINDOW_PANELS = {"levelClearDialogue", "gameOverDialogue", "pauseDialogue", "controlDialogue", "bankPanel",
                 "rewardWatchedPanel", "helpPanel"}

# Primary buttons: the one a player is expected to press next.
PRIMARY = {"Next", "Resume", "PlayBtn", "Collect"}

# Button grid of the result panels: two columns at the bottom right, clear of
# the rectangle ad at the bottom left and of the banner at the top, on
# landscape and portrait screens alike (the canvas counts screen pixels).
BUTTON_W, BUTTON_H, GAP, MARGIN = 190, 56, 12, 16


def grid(column, row):
    """Anchored at the bottom-right corner; column 0 is the left one, row 0 the top one of four."""
    x = -MARGIN - BUTTON_W / 2 - (1 - column) * (BUTTON_W + GAP)
    y = MARGIN + BUTTON_H / 2 + (3 - row) * (BUTTON_H + GAP)
    return {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [x, y],
            "sizeDelta": [BUTTON_W, BUTTON_H]}


def centred(y, w, h, x=0):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


ROW_H, LABEL_W, VALUE_W = 28, 200, 160
ROWS = [120, 90, 60, 30, 0]


def value_row(i):
    return centred(ROWS[i], VALUE_W, ROW_H, VALUE_W / 2 + 8)


def label_row(i):
    return centred(ROWS[i], LABEL_W, ROW_H, -LABEL_W / 2 - 8)


# The result panels leave the top strip to the HUD's mission title and timer.
HUD_STRIP = 150
RESULT_PANEL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -HUD_STRIP / 2],
                "sizeDelta": [0, -HUD_STRIP]}


def corner(x, y, w, h):
    return {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def top(y, w, h):
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, y], "sizeDelta": [w, h]}


# Layout of the result panels, by object path under the canvas.
LAYOUT = {
    # The wheel stands clear of the ENGINE button below it.
    "HUD/DriveControls/SteeringWheel": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 215],
                                        "sizeDelta": [210, 210]},
    # Title and timer below the banner ad at the top centre.
    # The engine-on light, on the ENGINE button left of its caption.
    "HUD/EngineToggled": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [34, 60],
                          "sizeDelta": [24, 24]},
    "HUD/MissionNo": top(-82, 400, 40),
    "HUD/gameTime": top(-124, 300, 44),
    # The read-outs below the level's own counter at the top left.
    "HUD/Gauges": corner(150, -140, 260, 110),
    "HUD/Gauges/Speed": centred(35, 260, 40),
    "HUD/Gauges/Engine": centred(0, 260, 28),
    "HUD/Gauges/Gear": centred(-30, 260, 28),
    "levelClearDialogue": RESULT_PANEL,
    "gameOverDialogue": RESULT_PANEL,
    "levelClearDialogue/Title": centred(250, 560, 50),
    "levelClearDialogue/Stars": centred(180, 288, 80),
    "levelClearDialogue/Stars/Star1": centred(0, 72, 72, -88),
    "levelClearDialogue/Stars/Star2": centred(0, 72, 72),
    "levelClearDialogue/Stars/Star3": centred(0, 72, 72, 88),
    "levelClearDialogue/ClearLevelYourTime": value_row(0),
    "levelClearDialogue/ClearLevelTargetTime": value_row(1),
    "levelClearDialogue/ClearLevelBestTime": value_row(2),
    "levelClearDialogue/ClearLevelReward": value_row(3),
    "levelClearDialogue/ClearLevelCash": value_row(4),
    "levelClearDialogue/Next": grid(0, 0),
    "levelClearDialogue/Restart": grid(1, 0),
    "levelClearDialogue/Home": grid(0, 1),
    "levelClearDialogue/DoubleReward": grid(1, 1),
    "levelClearDialogue/NewMode": grid(0, 2),
    "levelClearDialogue/FifthMode": grid(1, 2),
    "levelClearDialogue/OneTouchMode": grid(0, 3),
    "levelClearDialogue/PuzzleMode": grid(1, 3),
    "gameOverDialogue/Title": centred(250, 560, 50),
    "RewindPanel/Title": centred(175, 560, 50),
    "gameOverDialogue/gameOverTime": value_row(0),
    "gameOverDialogue/targetTimeFailed": value_row(1),
    "gameOverDialogue/bestFailedTime": value_row(2),
    "gameOverDialogue/gameOverScore": value_row(3),
    "gameOverDialogue/Restart": grid(0, 0),
    "gameOverDialogue/Home": grid(1, 0),
    "gameOverDialogue/SkipLevel": grid(0, 1),
}

# Labels the result panels need beside their values, appended when missing:
# (panel, name, text, row).
LABELS = [
    ("levelClearDialogue", "YourTimeLabel", "YOUR TIME", 0),
    ("levelClearDialogue", "TargetTimeLabel", "TARGET TIME", 1),
    ("levelClearDialogue", "BestTimeLabel", "BEST TIME", 2),
    ("levelClearDialogue", "RewardLabel", "REWARD", 3),
    ("levelClearDialogue", "CoinsLabel", "COINS", 4),
    ("gameOverDialogue", "YourTimeLabel", "YOUR TIME", 0),
    ("gameOverDialogue", "TargetTimeLabel", "TARGET TIME", 1),
    ("gameOverDialogue", "BestTimeLabel", "BEST TIME", 2),
    ("gameOverDialogue", "CoinsLabel", "COINS", 3),
]
# New values: (panel, name, text).
VALUES = [("levelClearDialogue", "ClearLevelReward", "+0")]
LAYOUT.update({panel + "/" + name: label_row(row) for panel, name, _, row in LABELS})

# Pictures from the icon atlas (tools/ui/icons.py), by object path.
SPRITES = {
    "levelClearDialogue/Stars": "ui/icons/star_row_empty",
    "levelClearDialogue/Stars/Star1": "ui/icons/star_full",
    "levelClearDialogue/Stars/Star2": "ui/icons/star_full",
    "levelClearDialogue/Stars/Star3": "ui/icons/star_full",
    "HUD/DriveControls/SteeringWheel": "ui/icons/steering_wheel",
    "HUD/EngineToggled": "ui/icons/engine",
}
# Fills: the loading bar in the title colour.
COLOURS = {"loadingScreen/loadingImage": THEME["title"]["color"],
           "HUD/EngineToggled": [0.55, 1.0, 0.55, 1.0]}
# The wheel's picture carries its own top mark: the old square grip goes.
HIDDEN = {"HUD/DriveControls/SteeringWheel/Grip"}
# Controls whose colour says what they do.
KEEP_COLOUR = {"BrakeBtn"}


def component(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    return None


def rect(layout):
    out = {"type": "RectTransform"}
    out.update(layout)
    out["pivot"] = [0.5, 0.5]
    return out


def text_object(name, layout, text, style, alignment):
    t = {"type": "Text", "text": text, "alignment": alignment}
    t.update(style)
    return {"name": name, "components": [rect(layout), t]}


def set_style(text, style):
    for key in ("color", "fontSize", "fontStyle"):
        if key in style:
            text[key] = style[key]


def fit(text, style):
    """Shrinks a caption to its box when it would not fit at its size."""
    text["resizeTextForBestFit"] = True
    text["resizeTextMaxSize"] = text.get("fontSize", 24)
    text["resizeTextMinSize"] = style["minSize"]


def restyle_button(obj, primary):
    img = component(obj, "Image")
    if img is not None:
        img["color"] = THEME["primary"] if primary else THEME["button"]
    btn = component(obj, "Button")
    if btn is not None:
        btn["colors"] = dict(THEME["states"])
    caption = child(obj, "Text")
    t = caption and component(caption, "Text")
    if t:
        set_style(t, THEME["caption"])
        fit(t, THEME["caption"])


def restyle_control(obj):
    img = component(obj, "Image")
    if img is not None and "sprite" not in img and obj.get("name") not in KEEP_COLOUR:
        img["color"] = THEME["control"]
    caption = child(obj, "Text")
    t = caption and component(caption, "Text")
    if t:
        set_style(t, THEME["control_caption"])
        fit(t, THEME["control_caption"])


def walk(obj, path, visit):
    visit(obj, path)
    for c in obj.get("children", []):
        walk(c, path + "/" + c["name"] if path else c["name"], visit)


# The level UI is laid out for 1280 x 720 and scaled to fit any screen whole.
CANVAS_SCALER = {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                 "screenMatchMode": "Expand"}


def gauges():
    """The HUD's speed, engine and gear read-outs, at the top left."""
    hud = "LevelUI/Canvas/HUD/Gauges/"
    return {"name": "Gauges", "components": [
        rect(corner(150, -75, 260, 130)),
        {"type": "HudGauges", "gameController": "LevelUI", "speedLabel": hud + "Speed",
         "engineLabel": hud + "Engine", "gearLabel": hud + "Gear"}], "children": [
        text_object("Speed", centred(35, 260, 50), "0 km/h", dict(THEME["hud_readout"], fontSize=34), 3),
        text_object("Engine", centred(-8, 260, 30), "ENGINE OFF", dict(THEME["hud_readout"], fontSize=22), 3),
        text_object("Gear", centred(-40, 260, 30), "GEAR D", dict(THEME["hud_readout"], fontSize=22), 3),
    ]}


def bar_frame():
    """A thin frame around the loading bar, so that its track shows before it fills."""
    edges = [("Top", {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [8, 4]}),
             ("Bottom", {"anchorMin": [0, 0], "anchorMax": [1, 0], "anchoredPosition": [0, 0], "sizeDelta": [8, 4]}),
             ("Left", {"anchorMin": [0, 0], "anchorMax": [0, 1], "anchoredPosition": [0, 0], "sizeDelta": [4, 8]}),
             ("Right", {"anchorMin": [1, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [4, 8]})]
    return {"name": "BarFrame", "components": [rect(centred(-40, 600, 30))], "children": [
        {"name": n, "components": [rect(e), {"type": "Image", "color": THEME["label"]["color"],
                                             "raycastTarget": False}]} for n, e in edges]}


def title_plate():
    """A dark see-through plate behind the mission title and the timer: the
    level's sky, buildings or walls behind them may be light or dark."""
    return {"name": "TitlePlate", "components": [
        rect(top(-104, 320, 92)), {"type": "Image", "color": THEME["hud_plate"], "raycastTarget": False}]}


# Objects appended where they are missing: (parent path under the canvas, maker).
ADDED = [("HUD", gauges), ("loadingScreen", bar_frame)]
# Objects put first under their parent where they are missing, so that the
# parent's other children draw over them.
ADDED_BEHIND = [("HUD", title_plate)]


def restyle(root):
    canvas = child(root, "Canvas")
    component(canvas, "CanvasScaler").update(CANVAS_SCALER)
    for (parent, make), behind in [(a, False) for a in ADDED] + [(a, True) for a in ADDED_BEHIND]:
        holder = canvas
        for name in parent.split("/"):
            holder = child(holder, name)
        made = make()
        if child(holder, made["name"]) is None:
            children = holder.setdefault("children", [])
            children.insert(0 if behind else len(children), made)
    panels = {p["name"]: p for p in canvas["children"]}

    for panel, name, text, row in LABELS:
        p = panels[panel]
        if child(p, name) is None:
            p.setdefault("children", []).append(
                text_object(name, label_row(row), text, THEME["label"], 5))
    for panel, name, text in VALUES:
        p = panels[panel]
        if child(p, name) is None:
            p.setdefault("children", []).append(text_object(name, value_row(3), text, THEME["value"], 3))

    def visit(obj, path):
        if path in LAYOUT:
            rt = component(obj, "RectTransform")
            rt.update(LAYOUT[path])
        if path in SPRITES:
            img = component(obj, "Image")
            if img is None:
                img = {"type": "Image", "raycastTarget": False}
                obj["components"].insert(1, img)
            img["sprite"] = SPRITES[path]
            img["color"] = [1, 1, 1, 1]
            img["preserveAspect"] = True
        if path in COLOURS:
            component(obj, "Image")["color"] = COLOURS[path]
        if path in HIDDEN:
            component(obj, "Image")["color"] = [1, 1, 1, 0]
        top = path.split("/")[0]
        name = obj.get("name")
        if top == "HUD":
            if component(obj, "MobileInput") or component(obj, "EventTrigger"):
                restyle_control(obj)
                # Driving buttons tint themselves; trigger-driven ones need the look added.
                if component(obj, "EventTrigger") and not component(obj, "PressedLook"):
                    obj["components"].append({"type": "PressedLook"})
            elif component(obj, "Button") and component(obj, "Image"):
                restyle_button(obj, False)
            elif name in ("MissionNo", "gameTime"):
                set_style(component(obj, "Text"), THEME["hud_readout"])
            elif path == "HUD/Gauges":
                if component(obj, "Image") is None:
                    obj["components"].insert(1, {"type": "Image", "raycastTarget": False})
                component(obj, "Image")["color"] = THEME["hud_plate"]
            elif path.startswith("HUD/Gauges/") and component(obj, "Text"):
                set_style(component(obj, "Text"), THEME["hud_readout"])
            return
        if "/" not in path and path != "HUD":
            img = component(obj, "Image")
            if img is not None and "sprite" not in img:
                if name == "loadingScreen":  # hides the scene behind it whole
                    img["color"] = THEME["panel"][:3] + [1]
                elif name in WINDOW_PANELS:
                    img["color"] = THEME["panel"]
                else:  # overlays keep how much of the level they let through
                    img["color"] = THEME["panel"][:3] + [img.get("color", [0, 0, 0, 1])[3]]
            return
        if path == "loadingScreen/Text":
            set_style(component(obj, "Text"), THEME["title"])
            return
        if component(obj, "Button") and component(obj, "Image"):
            restyle_button(obj, name in PRIMARY)
        elif name == "Title" and component(obj, "Text"):
            set_style(component(obj, "Text"), THEME["title"])
        elif top in ("levelClearDialogue", "gameOverDialogue") and component(obj, "Text") \
                and path.count("/") == 1:
            t = component(obj, "Text")
            if name.endswith("Label"):
                set_style(t, THEME["label"])
                t["alignment"] = 5
            else:
                set_style(t, THEME["value"])
                t["alignment"] = 3

    for c in canvas["children"]:
        walk(c, c["name"], visit)
    return root


def main(argv):
    with open(LEVEL_UI) as f:
        before = f.read()
    after = json.dumps(restyle(json.loads(before)), indent=1) + "\n"
    if "--check" in argv:
        if after != before:
            print("LevelUI.json is not in the theme's style: run python3 tools/ui/theme.py")
            return 1
        return 0
    if after != before:
        with open(LEVEL_UI, "w") as f:
            f.write(after)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

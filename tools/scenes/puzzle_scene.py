"""Writes the puzzle parking scenes: content/scenes/Puzzle.json (build index
121: the puzzle's main panel, the difficulty panel over the level list, and the
game screen with its win and tip panels) and content/scenes/PuzzleEditor.json
(build index 128: the level editor and its test screen), and the few plain
pictures they use. Deterministic; run it after changing the tables below."""

import json
import math
import os
import struct
import zlib

from menu_ui import (BAR_BG, BLUE, BUTTON_STATES, DIM, GOLD, GREEN, GREY, LOCK_BG, ORANGE, RED, SCREEN_BG, WHITE, WINDOW_BG,
                     image, label, rect, stretch, text, ui)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
SPRITES = os.path.join(CONTENT, "resources", "slidebox", "sprite")

MENU = "MenuCanvas"
GAME = "GameCanvas"
DIFFICULTIES = [("btneasy", "Easy", GREEN), ("btnmedium", "Medium", BLUE), ("btnadvanced", "Advanced", ORANGE),
                ("btnhard", "Hard", RED), ("btnexpert", "Expert", [0.6, 0.3, 0.8, 1])]
TEAL = [0.2, 0.65, 0.7, 1]


# ---- pictures ------------------------------------------------------------------------

def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, h - 1 - y)) for x in range(w)) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def star(x, y, n=64):
    """A five-pointed star, white on transparent."""
    cx, cy = (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1
    r, a = math.hypot(cx, cy), math.atan2(cx, cy)
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 0.42 + 0.53 * abs(2 * k - 1) ** 1.6
    return (255, 255, 255, 255) if r <= edge else (0, 0, 0, 0)


def sprite(name, texture, pivot, ppu):
    with open(os.path.join(SPRITES, name + ".sprite.json"), "w") as f:
        json.dump({"texture": "slidebox/sprite/" + texture, "pivot": pivot, "pixelsPerUnit": ppu}, f)
        f.write("\n")


def pictures():
    png(os.path.join(SPRITES, "star.png"), 64, 64, star)
    sprite("star", "star", [0.5, 0.5], 64)
    png(os.path.join(SPRITES, "cell.png"), 20, 20,
        lambda x, y: (255, 255, 255, 255) if min(x, y, 19 - x, 19 - y) >= 1 else (255, 255, 255, 140))
    sprite("cell", "cell", [0, 0], 20)
    sprite("editorboard", "roundsquare", [0, 0], 20)


# ---- shared pieces ---------------------------------------------------------------------

def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, rt, caption, calls, color=BLUE, size=26, children=()):
    kids = [label("Text", stretch(), caption, size, bold=True)] if caption is not None else []
    return ui(name, rt, [image(color), {"type": "Button", "onClick": calls, "colors": dict(BUTTON_STATES)}],
              kids + list(children))


def canvas(order):
    return [{"type": "Canvas", "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 0.5},
            {"type": "GraphicRaycaster"}]


def services():
    return [
        {"name": "music", "components": [{"type": "musicScript"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Localization", "components": [{"type": "Localization", "languages": ["slidebox/language/English"]}]},
    ]


def camera(name):
    return {"name": name, "tag": "MainCamera", "transform": {"position": [0, 0, 0]}, "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": 5, "nearClipPlane": -10, "farClipPlane": 10,
         "clearFlags": "SolidColor", "backgroundColor": [0.17, 0.24, 0.31, 1]},
        {"type": "Physics2DRaycaster"},
        {"type": "AudioListener"}]}


def board(position, extra=()):
    return {"name": "board", "transform": {"position": position}, "children": [
        {"name": "Roundsquare",
         "components": [{"type": "SpriteRenderer", "sprite": "slidebox/sprite/roundsquare", "sortingOrder": 0}]},
        {"name": "gridContainerori"},
        {"name": "slidebox", "components": [{"type": "slidebox"}]},
    ] + list(extra)}


# ---- the puzzle scene ------------------------------------------------------------------

def main_panel():
    P = MENU + "/all_mainMenu/"
    click = lambda n: [call(MENU + "/all_mainMenu", "PanelMain", "OnClick", P + n)]
    return ui("all_mainMenu", stretch(), [image(SCREEN_BG), {"type": "PanelMain", "mask": MENU + "/mask"}], [
        label("maintitle", rect((0.5, 1), (0, -150), (680, 110)), "Car Park Puzzle", 64, GOLD, bold=True),
        label("subtitle", rect((0.5, 1), (0, -225), (680, 40)), "Slide the cars, free the red one", 26),
        button("btnStart", rect((0.5, 0.5), (0, 20), (360, 96)), "PLAY", click("btnStart"), GREEN, 40),
        button("btnEditor", rect((0.5, 0.5), (0, -100), (360, 76)), "LEVEL EDITOR", click("btnEditor"), BLUE, 28),
        button("btnDriving", rect((0, 1), (110, -60), (180, 70)), "BACK",
               [call(MENU, "MediumDifficultyStart", "BacktoMainMenu")], GREY, 24),
    ])


def difficulty_panel():
    P = MENU + "/all_level/middle/"
    kids = [label("txtDiffTitle", rect((0.5, 1), (0, -120), (900, 80)), "Choose a difficulty", 44, bold=True)]
    for i, (name, caption, colour) in enumerate(DIFFICULTIES):
        kids.append(button(name, rect((0.5, 0.5), (0, 150 - i * 95), (420, 80)), caption,
                           [call(MENU, "LevelMenu", "selectDifficulty", P + name)], colour, 32))
    kids.append(button("btnMainBack", rect((0, 1), (110, -60), (180, 70)), "BACK",
                       [call(MENU, "LevelMenu", "backMain")], GREY, 24))
    return ui("middle", stretch(), [image(SCREEN_BG)], kids)


def level_list():
    lock_icon = ui("Icon", rect(size=(40, 46)), [image(WHITE, "menu/ui/lock", raycast=False)])
    template = ui("levelButton", rect((0, 1), (55, -45), (96, 96)), [image(BLUE), {"type": "Button"}], [
        label("Text", stretch(), "1", 33, bold=True),
        ui("lock", stretch(), [image(LOCK_BG, raycast=False)], [lock_icon]),
    ])
    holder = ui("buttons", rect((0.5, 0.5), (0, -40), (1090, 550)), [], [template])
    bar = ui("controlbar", rect((0, 1), (0, -45), (0, 90), anchor_max=(1, 1)), [image(BAR_BG)], [
        button("btnDiff", rect((0, 0.5), (110, 0), (180, 64)), "BACK", [call(MENU, "LevelMenu", "chooseDiff")], GREY, 24),
        label("txttitle", rect((0.5, 0.5), (0, 0), (600, 70)), "Choose a level", 36, bold=True),
        button("confirm", rect((1, 0.5), (-130, 0), (220, 64)), "Continue", [call(MENU, "LevelMenu", "continueLevel")],
               GREEN, 26),
    ])
    return ui("all_level", stretch(), [image(SCREEN_BG)], [
        ui("mainContainer", stretch(), [], [holder]),
        bar,
        difficulty_panel(),
    ])


def win_panel():
    W = GAME + "/all_game/panelWin"
    stars = [ui("star%d" % i, rect((0.5, 0.5), ((i - 2) * 110, 0), (96, 96) if i != 2 else (120, 120)),
                [image(GREY, "slidebox/sprite/star", raycast=False)]) for i in (1, 2, 3)]
    bg = ui("bg", rect(size=(620, 440)), [image(WINDOW_BG)], [
        label("txtComplete", rect((0.5, 1), (0, -55), (580, 70)), "Level complete!", 40, GOLD, bold=True),
        ui("stars", rect((0.5, 1), (0, -175), (400, 130)), [], stars),
        label("lb_time", rect((0.5, 1), (0, -265), (580, 40)), "", 24),
        button("btnRetry", rect((0.5, 0), (-150, 70), (240, 76)), "Retry", [call(W, "WinPanel", "OnRetryEventHandler")],
               ORANGE, 28),
        button("btnConti", rect((0.5, 0), (150, 70), (240, 76)), "Next", [call(W, "WinPanel", "OnContinueEventHandler")],
               GREEN, 28),
        button("btnBack", rect((0.5, 0), (150, 70), (240, 76)), "OK", [call(W, "WinPanel", "OnBackHandler")], BLUE, 28),
    ])
    return ui("panelWin", stretch(), [image(DIM), {"type": "WinPanel"}], [bg], active=False)


def tip_panel():
    T = GAME + "/all_game/TipPanel"
    # The body spans the screen and rests one screen to the right; the panel
    # slides it to world x 0 (the left edge). Its parts sit in its middle.
    bg = ui("bg", rect((0, 0), (1280, 0), (0, 0), pivot=(0, 0.5), anchor_max=(1, 1)), [image(DIM)], [
        ui("window", rect(size=(620, 360)), [image(WINDOW_BG)]),
        label("tipTitle", rect((0.5, 0.5), (0, 110), (560, 100)), "Use a tip?", 30, bold=True),
        label("lb_notip", rect((0.5, 0.5), (0, 10), (560, 50)), "", 28, GOLD),
        button("btnYes", rect((0.5, 0.5), (-140, -77), (220, 76)), "Yes", [call(T, "TipPanel", "yesHandler")], GREEN, 28),
        button("btnNo", rect((0.5, 0.5), (140, -77), (220, 76)), "No", [call(T, "TipPanel", "noHandler")], GREY, 28),
    ])
    return ui("TipPanel", stretch(), [{"type": "TipPanel"}], [bg])


def game_screen():
    G = GAME + "/all_game/topbar/"
    bar = ui("topbar", rect((0, 1), (0, -45), (0, 90), anchor_max=(1, 1)), [image(BAR_BG)], [
        button("btnMenu", rect((0, 0.5), (100, 0), (160, 64)), "LEVELS", [call(GAME, "MainScript", "loadLevelScene")],
               GREY, 22),
        button("btnMain", rect((0, 0.5), (270, 0), (150, 64)), "HOME",
               [call(GAME, "MainScript", "buttonHandler", G + "btnMain")], GREY, 22),
        label("lb_levelTitle", rect((0.5, 0.5), (-70, 0), (140, 60)), "Level", 30),
        label("lb_level", rect((0.5, 0.5), (30, 0), (80, 60)), "1", 36, GOLD, bold=True),
        label("timeTxt", rect((0.5, 0.5), (170, 0), (120, 60)), "120", 34, WHITE, bold=True),
        button("btnRetry", rect((1, 0.5), (-270, 0), (150, 64)), "RETRY", [call(GAME, "MainScript", "OnRetryClick")],
               ORANGE, 22),
        button("btnTip", rect((1, 0.5), (-100, 0), (150, 64)), "TIP",
               [call(GAME + "/all_game/TipPanel", "TipPanel", "showTipPanel")], TEAL, 22),
    ])
    ins = label("lb_ins", rect((0.5, 0), (0, 40), (1000, 70)), "", 22)
    return ui("all_game", stretch(), [], [bar, ins, tip_panel(), win_panel()])


def puzzle_scene():
    objects = [
        {"name": "PuzzleRoot", "children": [camera("Main Camera"), board([0, -0.5, 0])]},
        ui(GAME, stretch(), canvas(0) + [{"type": "MainScript", "panelWin": GAME + "/all_game/panelWin",
                                          "mask": GAME + "/mask", "timeTxt": GAME + "/all_game/topbar/timeTxt"}],
           [game_screen(), ui("mask", stretch(), [image([0, 0, 0, 1])], active=False)]),
        ui(MENU, stretch(), canvas(1) + [
            {"type": "LevelMenu", "levelButton": MENU + "/all_level/mainContainer/buttons/levelButton",
             "mask": MENU + "/mask", "enableLock": True, "columns": 10, "buttonStep": [109, -109]},
            {"type": "MediumDifficultyStart", "_levelMenu": MENU, "_parameter": MENU + "/all_level/middle/btneasy",
             "_loadingScreen": MENU + "/loading"},
            {"type": "PuzzleGameplay"},
        ], [
            main_panel(),
            level_list(),
            ui("mask", stretch(), [image([0, 0, 0, 1])], active=False),
            ui("loading", stretch(), [image([0.05, 0.06, 0.09, 1])],
               [label("Text", rect(size=(600, 80)), "Loading...", 36)]),
        ]),
    ] + services()
    return {"objects": objects}


# ---- the editor scene ------------------------------------------------------------------

BOARD_AT = (-8.4, -4.4)
BOARD_SCALE = 8.0 / 6.0
PALETTE = [("blocks1", (0.0, 2.6)), ("blocks2", (0.0, 1.3)), ("blocks4", (0.0, 0.0)), ("blocks3", (0.3, -2.4)),
           ("blocks5", (1.4, -3.6))]
PALETTE_SIZE = {"blocks1": (2, 1), "blocks2": (2, 1), "blocks3": (1, 2), "blocks4": (3, 1), "blocks5": (1, 3)}


def palette_block(name, at):
    w, h = PALETTE_SIZE[name]
    return {"name": name, "transform": {"position": [at[0], at[1], 0], "scale": [0.7, 0.7, 1]}, "components": [
        {"type": "SpriteRenderer", "sprite": "slidebox/sprite/" + name, "sortingOrder": 2},
        {"type": "BoxCollider2D", "offset": [w / 2, h / 2], "size": [w, h]},
        {"type": "DragInEditor"}]}


def editor_scene():
    E = "EditorRoot/EditorCanvas/"
    ed = lambda m: [call("Canvas", "LevelEditor", m)]
    side = [
        label("txtSizeTitle", rect((1, 1), (-240, -130), (260, 40)), "Board size", 26, bold=True),
        button("btnMinus", rect((1, 1), (-390, -190), (70, 70)), "-", ed("Minus"), GREY, 40),
        label("txtSize", rect((1, 1), (-300, -190), (100, 70)), "6", 40, GOLD, bold=True),
        button("btnPlus", rect((1, 1), (-210, -190), (70, 70)), "+", ed("plus"), GREY, 40),
        button("btnClear", rect((1, 1), (-85, -190), (120, 70)), "CLEAR", ed("clearAll"), ORANGE, 20),
        label("txtRecord", rect((1, 1), (-240, -260), (440, 36)), "Level record", 22, bold=True),
        ui("JsonField", rect((1, 1), (-240, -360), (440, 160)), [
            image([0.05, 0.06, 0.09, 1]),
            {"type": "InputField", "textComponent": E + "JsonField/Text", "readOnly": True,
             "lineType": "MultiLineNewline"}],
           [label("Text", rect((0, 0), (0, 0), (-16, -12), anchor_max=(1, 1)), "", 16, align="UpperLeft")]),
        label("txtSolve", rect((1, 1), (-240, -465), (440, 40)), "", 24, GOLD, bold=True),
        ui("SaveName", rect((1, 1), (-320, -530), (280, 56)), [
            image([0.05, 0.06, 0.09, 1]),
            {"type": "InputField", "textComponent": E + "SaveName/Text", "characterLimit": 64, "text": "mylevels"}],
           [label("Text", rect((0, 0), (0, 0), (-16, 0), anchor_max=(1, 1)), "mylevels", 22, align="MiddleLeft")]),
        button("btnSave", rect((1, 1), (-95, -530), (150, 56)), "SAVE", ed("save"), GREEN, 24),
        label("txtSave", rect((1, 1), (-240, -595), (440, 60)), "", 16),
    ]
    editor_root = {"name": "EditorRoot", "children": [
        camera("gameCam"),
        {"name": "editorBoard", "transform": {"position": [BOARD_AT[0], BOARD_AT[1], 0],
                                              "scale": [BOARD_SCALE, BOARD_SCALE, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": "slidebox/sprite/editorboard", "sortingOrder": 0}]},
        {"name": "container"},
        {"name": "placeRect", "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": "slidebox/sprite/cell", "color": [1, 0.2, 0.2, 0.5],
             "sortingOrder": 3},
            {"type": "flashRed"}]},
    ] + [palette_block(n, at) for n, at in PALETTE] + [
        ui("EditorCanvas", stretch(), canvas(0), side),
    ]}
    test_root = {"name": "TestRoot", "active": False, "components": [{"type": "EditorTest"}], "children": [
        camera("testCam"),
        board([-1.5, -0.5, 0]),
        {"name": "testCube", "transform": {"position": [5.5, 2.5, 0], "scale": [2, 2, 1]}, "components": [
            {"type": "SpriteRenderer", "sprite": "slidebox/sprite/cell", "sortingOrder": 0},
            {"type": "BoxCollider2D", "offset": [0.5, 0.5], "size": [1, 1]},
            {"type": "TestGame"}]},
    ]}
    bar = ui("Canvas", stretch(), canvas(1) + [
        {"type": "LevelEditor", "editorScene": "EditorRoot", "testScene": "TestRoot", "playText": "Canvas/btnPlay/Text"},
    ], [
        button("btnBack", rect((0, 1), (80, -45), (130, 60)), "BACK", ed("back"), GREY, 22),
        label("txtTitle", rect((1, 1), (-390, -50), (300, 60)), "Level editor", 32, bold=True),
        button("btnPlay", rect((1, 1), (-120, -50), (180, 64)), "play", ed("play"), GREEN, 28),
    ])
    return {"objects": [editor_root, test_root, bar] + services()}


def write(path, scene):
    with open(os.path.join(CONTENT, "scenes", path), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    pictures()
    write("Puzzle.json", puzzle_scene())
    write("PuzzleEditor.json", editor_scene())

"""Building blocks of the menu scene files: plain and UI objects, labels,
buttons bound to the menu controller, locks, coin counters, overlays.
Used by menu_scene.py."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from theme import THEME  # noqa: E402

MENU = "MenuController"

# ---- colours: the game's theme (tools/ui/theme.py) -------------------------------------

WHITE = [1, 1, 1, 1]
DIM = THEME["dim"]
SCREEN_BG = THEME["screen"]
WINDOW_BG = THEME["window"]
BAR_BG = THEME["bar"]
BLUE = THEME["button"]
GREEN = THEME["primary"]
ORANGE = THEME["orange"]
RED = THEME["red"]
GREY = THEME["grey"]
GOLD = THEME["title"]["color"]
LOCK_BG = THEME["cover"]
# A button's look while pressed, disabled and so on.
BUTTON_STATES = THEME["states"]
MODE_COLOURS = [BLUE, ORANGE, GREEN, [0.6, 0.3, 0.8, 1], [0.2, 0.65, 0.7, 1]]


# ---- scene objects ---------------------------------------------------------------------

def obj(name, position=None, rotation=None, scale=None, components=None, children=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        t["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    """A RectTransform; values equal to the component's defaults (centre
    anchors and pivot, no offset, 100 x 100) are left out of the file."""
    r = {"type": "RectTransform"}
    values = [("anchorMin", list(anchor), [0.5, 0.5]), ("anchorMax", list(anchor_max or anchor), [0.5, 0.5]),
              ("anchoredPosition", [round(v, 4) for v in pos], [0, 0]), ("sizeDelta", list(size), [100, 100]),
              ("pivot", [round(v, 6) for v in pivot], [0.5, 0.5])]
    for key, value, default in values:
        if value != default:
            r[key] = value
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def ui(name, rt, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = [rt] + list(components)
    if children:
        o["children"] = list(children)
    return o


def image(color, sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=24, color=WHITE, align="MiddleCenter", bold=False):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def label(name, rt, value, size=24, color=WHITE, align="MiddleCenter", bold=False):
    return ui(name, rt, [text(value, size, color, align, bold)])


def call(method, arg=None, target=MENU, component="MainMenuNEW"):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, rt, caption, calls, color=BLUE, interactable=True, size=26, sprite=None, extra=(), children=(),
           caption_rect=None):
    b = {"type": "Button", "onClick": calls, "colors": dict(BUTTON_STATES)}
    if not interactable:
        b["interactable"] = False
    kids = []
    if caption is not None:
        kids.append(label("Text", caption_rect or stretch(), caption, size, bold=True))
    kids.extend(children)
    return ui(name, rt, [image(color, sprite), b] + list(extra), kids)


def lock(name="Lock", size=(120, 120), active=True, pos=(0, 0)):
    """A lock over a button: a dark cover that takes the touches meant for the
    button below it (a sibling drawn after it, not a child, so that a tap
    does not reach the button's handler) with the padlock on top."""
    icon = min(size[0], size[1]) * 0.45
    return ui(name, rect(pos=pos, size=size), [image(LOCK_BG)],
              [ui("Icon", rect(size=(icon, icon * 1.15)), [image(WHITE, "menu/ui/lock", raycast=False)])],
              active=active)


def coin_box(name, rt, label_size=28, calls=None):
    """A coin counter: coin picture and the balance; a button when calls are given."""
    comps = [image(BAR_BG)]
    if calls:
        comps.append({"type": "Button", "onClick": calls})
    return ui(name, rt, comps, [
        ui("CoinIcon", rect((0, 0.5), (32, 0), (44, 44)), [image(WHITE, "menu/ui/coin", raycast=False)]),
        label("CoinsText", rect((0, 0), (28, 0), (-64, 0), anchor_max=(1, 1)), "0", label_size, GOLD, bold=True),
    ])


def modal(name, title, size, children, active=False, components=()):
    """An overlay: a dim cover over the whole screen (it takes every touch
    outside the window) and a window in the middle."""
    return ui(name, stretch(), [image(DIM)] + list(components), [
        ui("Window", rect(size=size), [image(WINDOW_BG)], [
            label("Title", rect((0.5, 1), (0, -45), (size[0] - 40, 60)), title, 34, bold=True),
        ] + list(children)),
    ], active=active)


def header(title, back_calls, coins=True):
    """Top bar of a screen: back button, title and the coin counter."""
    kids = [
        button("Back", rect((0, 1), (80, -50), (120, 70)), "BACK", back_calls, GREY, size=24),
        label("Title", rect((0.5, 1), (0, -50), (600, 70)), title, 36, bold=True),
    ]
    if coins:
        kids.append(coin_box("CoinsBox", rect((1, 1), (-150, -50), (240, 60))))
    return kids

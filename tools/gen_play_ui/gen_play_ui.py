#!/usr/bin/env python3
"""Writes the play scene's controller prefab, assets/Play/MenuController.prefab: the MenuController root
with the driving HUD, the minimap, the car buttons, the pick-up notices, the pause menu, the frozen-frame
panel and the fades; and what it creates while driving: the car's damage effects (assets/Misc: the engine
smoke, the sparks and smoke of a burst tyre) and the navigation arrow's mesh and material.

Run from the repository root:  python3 tools/gen_play_ui/gen_play_ui.py assets
The output is deterministic; never edit the prefab by hand.
"""
import json
import os
import sys

WHITE = [1, 1, 1, 1]
PANEL = [0.08, 0.09, 0.11, 0.72]
# A widget's alpha multiplies down to its children, so buttons are opaque and translucent backings are
# children of their own (see backed()).
BUTTON = [0.2, 0.22, 0.26, 1]
ACCENT = [1.0, 0.55, 0.1, 1]
GOLD = [1.0, 0.85, 0.3, 1]
CYAN = [0.45, 0.9, 1.0, 1]


def anchor(min_, max_, omin, omax):
    return {"to": "screen", "min": min_, "max": max_, "offsetMin": omin, "offsetMax": omax}


def corner(ax, ay, x0, y0, x1, y1):
    return anchor([ax, ay], [ax, ay], [x0, y0], [x1, y1])


FULL = anchor([0, 0], [1, 1], [0, 0], [0, 0])


def node(name, components=None, children=None, **extra):
    n = {"name": name, "components": components or []}
    n.update(extra)
    if children:
        n["children"] = children
    return n


def label(text, w, h, size, color=WHITE, bold=True, align=None, depth=5, anchor_=None, **more):
    c = {"type": "UiLabel", "text": text, "width": w, "height": h, "fontSize": size, "bold": bold,
         "color": color, "depth": depth}
    if align:
        c["alignment"] = align
    if anchor_:
        c["anchor"] = anchor_
    c.update(more)
    return c


def panel_sprite(w, h, color=PANEL, anchor_=None, depth=0, hit=False):
    c = {"type": "UiSprite", "atlas": "UI/Controls", "spriteName": "Panel", "spriteType": "sliced",
         "width": w, "height": h, "color": color, "depth": depth}
    if hit:
        c["hitArea"] = True
    if anchor_:
        c["anchor"] = anchor_
    return c


def backed(name, w, h, color, anchor_, children=None, components=None, **extra):
    """A holder of w x h with a translucent panel behind its children."""
    holder = {"type": "UiWidget", "width": w, "height": h}
    if anchor_:
        holder["anchor"] = anchor_
    # A faint rim keeps the panel's edge in sight over a night sky.
    edge = node("Edge", [panel_sprite(w + 4, h + 4, [1, 1, 1, 0.16], depth=-2)])
    back = node("Back", [panel_sprite(w, h, color, depth=-1)])
    return node(name, [holder] + (components or []), [edge, back] + (children or []), **extra)


def icon(name, w, h, color=WHITE, depth=4):
    return {"type": "UiSprite", "atlas": "UI/PlayIcons", "spriteName": name, "width": w, "height": h,
            "color": color, "depth": depth}


def plain(w, h, color, anchor_=None, depth=0, hit=False):
    c = {"type": "UiSprite", "width": w, "height": h, "color": color, "depth": depth}
    if anchor_:
        c["anchor"] = anchor_
    if hit:
        c["hitArea"] = True
    return c


def bind(operation, component="MenuController", target=""):
    return {"target": target, "component": component, "operation": operation}


def button(name, caption, anchor_, operation, size=20, color=BUTTON, w=None, h=None, children=None,
           icon_name=None):
    (x0, y0), (x1, y1) = anchor_["offsetMin"], anchor_["offsetMax"]
    w = w or (x1 - x0)
    h = h or (y1 - y0)
    kids = []
    if icon_name:
        kids.append(node("Icon", [icon(icon_name, min(w, h) * 0.55, min(w, h) * 0.55)],
                         position=[0, h * 0.12, 0]))
        kids.append(node("Caption", [label(caption, w - 8, h * 0.36, size)], position=[0, -h * 0.28, 0]))
    else:
        kids.append(node("Caption", [label(caption, w - 10, h - 8, size)]))
    return node(name, [panel_sprite(w, h, color, anchor_, hit=True),
                       {"type": "UiButton", "hoverColor": WHITE, "pressedColor": [0.8, 0.8, 0.8, 1],
                        "onClick": [bind(operation)]}],
                kids + (children or []))


def fade(from_, to, duration, finished=None, enabled=True, delay=0.0):
    c = {"type": "AlphaTween", "from": from_, "to": to, "duration": duration, "delay": delay}
    if finished:
        c["onFinished"] = finished
    if not enabled:
        c["enabled"] = False
    return c


def hud():
    # Top left: pause button and the wallet.
    pause_button = button("PauseButton", "", corner(0, 1, 20, -84, 84, -20), "PauseGame",
                          children=[node("Icon", [icon("Pause", 40, 40)])])
    wallet = backed("TopBar", 380, 64, PANEL, corner(0, 1, 96, -84, 476, -20), [
        node("CashIcon", [label("$", 30, 50, 32, GOLD)], position=[-165, 0, 0]),
        node("Cash", [label("0", 150, 50, 30, WHITE, align="left")], position=[-65, 0, 0]),
        node("DiamondIcon", [icon("Diamond", 34, 34, CYAN)], position=[40, 0, 0]),
        node("Diamond", [label("0", 110, 50, 30, WHITE, align="left")], position=[120, 0, 0]),
    ])
    # Right of the minimap (below the sky line): the market, and the rewarded video with its cool-down bar.
    market_button = button("MarketButton", "MARKET", corner(0, 1, 240, -180, 304, -116), "OpenMarket", size=12,
                           icon_name="Diamond")
    video_button = button("VideoButton", "VIDEO", corner(0, 1, 240, -252, 304, -188), "WatchRewardedVideo", size=12,
                          icon_name="Camera", children=[
                              node("Fill", [dict(plain(54, 5, ACCENT, depth=6), spriteType="filled")],
                                   position=[0, -28, 0])])
    video_button["components"].append({"type": "RewardedAdTimer", "sprite": "HUD/VideoButton/Fill",
                                       "button": "HUD/VideoButton"})
    # Top right: the speedometer with its rev dial.
    speedo = backed("Speedo", 250, 140, PANEL, corner(1, 1, -270, -160, -20, -20), [
        node("Dial", [icon("Ring", 110, 110, [1, 1, 1, 0.8])], position=[-60, 0, 0], children=[
            node("Needle", [icon("Needle", 90, 90, ACCENT, depth=6)]),
        ]),
        node("Speed", [label("0", 120, 64, 52, WHITE, align="right")], position=[50, 18, 0]),
        node("SpeedUnit", [label("KPH", 80, 30, 22, [0.8, 0.85, 0.9, 1], align="right")],
             position=[70, -26, 0]),
        node("Gear", [label("1", 50, 30, 28, ACCENT)], position=[-60, -24, 0]),
    ])
    # The car's buttons, left of the speedometer.
    car_buttons = []
    specs = [("Camera", "CAMERA", "ChangeCamera", "Camera"), ("HeadLights", "LIGHTS", "HeadLightsButton", "Light"),
             ("Abs", "ABS", "AbsButton", None), ("Esp", "ESP", "EspButton", None),
             ("DriftGrip", "DRIFT", "DriftGripButton", None)]
    x = -622
    for name, caption, op, icon_name in specs:
        kids = []
        if name == "HeadLights":
            kids = [node("On", [plain(40, 5, [1, 0.9, 0.4, 1], depth=6)], position=[0, -30, 0]),
                    node("Off", [plain(40, 5, [0.4, 0.4, 0.4, 1], depth=6)], position=[0, -30, 0], active=False)]
        elif name in ("Abs", "Esp"):
            kids = [node("On", [label("ON", 60, 22, 16, [0.5, 1, 0.5, 1])], position=[0, -18, 0]),
                    node("Off", [label("OFF", 60, 22, 16, [1, 0.5, 0.5, 1])], position=[0, -18, 0], active=False)]
        elif name == "DriftGrip":
            kids = [node("Drift", [label("ON", 60, 22, 16, [0.5, 1, 0.5, 1])], position=[0, -18, 0], active=False),
                    node("Grip", [label("GRIP", 60, 22, 16, [0.8, 0.85, 0.9, 1])], position=[0, -18, 0])]
        if icon_name:
            car_buttons.append(button(name, caption, corner(1, 1, x, -90, x + 64, -20), op, size=13,
                                      icon_name=icon_name, children=kids))
        else:
            b = button(name, caption, corner(1, 1, x, -90, x + 64, -20), op, size=20, children=kids)
            b["children"][0]["position"] = [0, 12, 0]
            b["children"][0]["components"][0]["height"] = 30
            car_buttons.append(b)
        x += 68
    buttons = node("CarButtons", [{"type": "CarButtons", "headLightButton": "HUD/CarButtons/HeadLights",
                                   "headlightsOnObject": "HUD/CarButtons/HeadLights/On",
                                   "headlightsOffObject": "HUD/CarButtons/HeadLights/Off",
                                   "absOnObject": "HUD/CarButtons/Abs/On", "absOffObject": "HUD/CarButtons/Abs/Off",
                                   "espOnObject": "HUD/CarButtons/Esp/On", "espOffObject": "HUD/CarButtons/Esp/Off",
                                   "driftOnObject": "HUD/CarButtons/DriftGrip/Drift",
                                   "gripOnObject": "HUD/CarButtons/DriftGrip/Grip"}], car_buttons)
    gears = node("Gears", [{"type": "GearShifter", "manualGearShiftingParent": "HUD/Gears/Manual"}], [
        node("Manual", [], [
            button("GearUp", "UP", corner(1, 0, -140, 415, -40, 475), "GearUp", size=22),
            button("GearDown", "DOWN", corner(1, 0, -140, 350, -40, 410), "GearDown", size=22),
        ], active=False)])
    # The score pop-up and the cash bonus, top centre.
    popup = backed("ScorePopup", 520, 120, [0.05, 0.05, 0.07, 0.6], corner(0.5, 1, -260, -290, 260, -170), [
        node("Type", [label("DRIFT", 500, 56, 44)], position=[0, 26, 0]),
        node("Score", [label("0 m", 400, 46, 36)], position=[0, -30, 0]),
        node("Multiplier", [label("x2", 70, 40, 28, GOLD)], position=[220, -30, 0], active=False),
    ], [{"type": "ScaleTween", "from": [0.7, 0.7, 0.7], "to": [1, 1, 1], "duration": 0.2, "easing": "easeOutBack",
         "enabled": False},
        fade(1, 0, 0.3, [bind("DisableScorePopup")], enabled=False)], active=False)
    bonus = node("CashBonus", [{"type": "UiWidget", "width": 300, "height": 56,
                                 "anchor": corner(0.5, 1, -150, -352, 150, -296)}], [
        node("Pivot", [{"type": "UiWidget", "width": 260, "height": 52},
                       {"type": "PositionTween", "from": [0, 0, 0], "to": [0, 40, 0], "duration": 1.0,
                        "enabled": False},
                       fade(1, 0, 1.0, enabled=False)], [
            node("Back", [panel_sprite(260, 52, [0.05, 0.2, 0.08, 0.75], depth=-1)]),
            node("Cash", [label("+0", 240, 46, 34, [0.55, 1, 0.45, 1])]),
        ]),
    ], active=False)
    message = node("Message", [{"type": "UiWidget", "width": 820, "height": 60,
                                "anchor": corner(0.5, 1, -410, -420, 410, -360)}], [
        node("Pivot", [{"type": "PositionTween", "from": [0, -20, 0], "to": [0, 0, 0], "duration": 0.3,
                        "enabled": False}], [
            node("Label", [label("", 800, 56, 30, WHITE), fade(1, 0, 1, [bind("DisableMessage")], enabled=False)]),
        ]),
    ], active=False)
    double = node("DoubleScore", [label("DOUBLE SCORE!", 400, 50, 34, GOLD,
                                        anchor_=corner(0.5, 1, -200, -470, 200, -420)),
                                  fade(1, 0, 1.5, [bind("DisableEffects")], enabled=False)], active=False)
    # The car's wear under the speedo: tyres and body, in per cent.
    wear = backed("Wear", 250, 36, PANEL, corner(1, 1, -270, -202, -20, -166), [
        node("Tyres", [label("TYRES 100%", 120, 30, 18, WHITE)], position=[-60, 0, 0]),
        node("Body", [label("BODY 100%", 120, 30, 18, WHITE)], position=[60, 0, 0]),
    ])
    # Zero gravity: a blue veil over the view that fades in to half, its caption, and the hum that starts
    # once the rising sound has played.
    gravity = node("GravityEffect", [plain(1280, 720, [0.2, 0.45, 1.0, 1], anchor_=FULL, depth=-20),
                                     fade(0, 0.35, 0.6, enabled=False)], [
        node("Caption", [label("NO GRAVITY", 400, 50, 34, CYAN, anchor_=corner(0.5, 1, -200, -520, 200, -470))]),
        node("Loop", [{"type": "AudioSource", "clip": "Audios/GravityLoopUp", "loop": True, "volume": 0.5,
                       "playOnAwake": True}], active=False),
    ], active=False)
    # Pick-up notices, centre: cash rises and fades, a diamond spins in over a widening ring, a map pops up.
    cash_notice = node("CashNotice", [{"type": "UiWidget", "width": 320, "height": 70,
                                        "anchor": corner(0.5, 0.5, -160, 60, 160, 130)}], [
        node("Pivot", [{"type": "UiWidget", "width": 300, "height": 64},
                       {"type": "PositionTween", "from": [0, -30, 0], "to": [0, 50, 0], "duration": 1.4,
                        "easing": "easeOutCubic", "enabled": False},
                       fade(1, 0, 0.6, [bind("DisableCashNotice")], enabled=False, delay=0.8)], [
            node("Back", [panel_sprite(300, 64, [0.05, 0.2, 0.08, 0.75], depth=-1)]),
            node("Icon", [label("$", 40, 56, 44, GOLD)], position=[-110, 0, 0]),
            node("Label", [label("+0", 230, 56, 42, GOLD)], position=[20, 0, 0]),
        ]),
    ], active=False)
    diamond_notice = node("DiamondNotice", [{"type": "UiWidget", "width": 360, "height": 260,
                                             "anchor": corner(0.5, 0.5, -180, -40, 180, 220)}], [
        node("Vortex", [icon("Ring", 200, 200, CYAN, depth=3),
                        {"type": "ScaleTween", "from": [0.4, 0.4, 0.4], "to": [2.2, 2.2, 2.2], "duration": 1.2,
                         "easing": "easeOutCubic", "enabled": False},
                        {"type": "RotationTween", "from": [0, 0, 0], "to": [0, 0, 270], "duration": 1.2,
                         "enabled": False},
                        fade(0.9, 0, 1.2, enabled=False)]),
        node("Pivot", [{"type": "UiWidget", "width": 300, "height": 200},
                       {"type": "RotationTween", "from": [0, 0, -180], "to": [0, 0, 0], "duration": 0.5,
                        "easing": "easeOutBack", "enabled": False},
                       fade(1, 0, 0.6, [bind("DisableDiamondNotice")], enabled=False, delay=1.2)], [
            node("Icon", [icon("Diamond", 110, 110, CYAN, depth=5)], position=[0, 30, 0]),
            node("Label", [label("+1 DIAMOND", 300, 50, 36, CYAN)], position=[0, -60, 0]),
        ]),
    ], active=False)
    map_notice = node("MapNotice", [{"type": "UiPanel", "depth": 25},
                                    {"type": "UiWidget", "width": 420, "height": 120,
                                     "anchor": corner(0.5, 0.5, -210, 60, 210, 180)},
                                    fade(0, 1, 0.25, enabled=False)], [
        node("Background", [{"type": "UiWidget", "width": 420, "height": 120},
                            {"type": "ScaleTween", "from": [0.3, 0.3, 0.3], "to": [1, 1, 1], "duration": 0.4,
                             "easing": "easeOutBack", "enabled": False},
                            fade(1, 0, 0.5, [bind("DisableMapNotice")], enabled=False, delay=1.6)], [
            node("Back", [panel_sprite(420, 120, [0.2, 0.14, 0.04, 0.85], depth=-1)]),
            node("Label", [label("MAP COLLECTED!", 400, 60, 40, GOLD)]),
        ]),
    ], active=False)
    # A shop entrance's offer, lower centre, while the car stands in it: its name, what it is for, and the
    # button that goes in (Return does the same).
    shop_enter = node("ShopEnter", [{"type": "UiPanel", "depth": 26},
                                    {"type": "UiWidget", "width": 520, "height": 170,
                                     "anchor": corner(0.5, 0, -260, 24, 260, 194)},
                                    fade(0, 1, 0.3, enabled=False)], [
        node("Pivot", [{"type": "UiWidget", "width": 520, "height": 170},
                       {"type": "PositionTween", "from": [0, -40, 0], "to": [0, 0, 0], "duration": 0.3,
                        "easing": "easeOutCubic", "enabled": False}], [
            node("Back", [panel_sprite(520, 170, [0.05, 0.06, 0.09, 0.85], depth=-1)]),
            node("Title", [label("CAR SHOP", 480, 44, 34, ACCENT)], position=[0, 52, 0]),
            node("Description", [label("", 480, 36, 22, WHITE, bold=False)], position=[0, 10, 0]),
            node("EnterButton", [panel_sprite(200, 52, [0.16, 0.6, 0.3, 1], hit=True),
                                 {"type": "UiButton", "hoverColor": WHITE, "pressedColor": [0.8, 0.8, 0.8, 1],
                                  "onClick": [bind("EnterShop")]}],
                 [node("Caption", [label("ENTER", 190, 44, 24)])], position=[0, -48, 0]),
        ]),
    ], active=False)
    # A locked region's notice, upper centre: its name and why it is closed; it fades after a while.
    locked_map = node("LockedMap", [{"type": "UiPanel", "depth": 26},
                                    {"type": "UiWidget", "width": 620, "height": 160,
                                     "anchor": corner(0.5, 1, -310, -255, 310, -95)},
                                    fade(1, 0, 0.6, [bind("DisableLockedMap")], enabled=False, delay=4.0)], [
        node("Back", [panel_sprite(620, 160, [0.25, 0.06, 0.04, 0.85], depth=-1)]),
        node("Title", [label("", 580, 44, 32, GOLD)], position=[0, 50, 0]),
        node("Info", [label("", 590, 96, 20, WHITE, bold=False)], position=[0, -20, 0]),
    ], active=False)
    # The minimap, left, below the wallet.
    dots = [node("Dot%d" % i, [icon("Dot", 12, 12, depth=6)], active=False) for i in range(16)]
    minimap = backed("Minimap", 212, 212, [0.05, 0.06, 0.08, 0.85], corner(0, 1, 20, -316, 232, -104), components=[
                               {"type": "Minimap", "mapImage": "HUD/Minimap/Map", "playerArrow": "HUD/Minimap/Arrow",
                                "dots": ["HUD/Minimap/Dot%d" % i for i in range(16)], "viewMetres": 400,
                                "sizePixels": 200}], children=[
        node("Map", [{"type": "UiTexture", "width": 200, "height": 200, "depth": 2}]),
        node("North", [label("N", 24, 24, 18, [0.9, 0.9, 0.9, 0.9], depth=7)], position=[0, 88, 0]),
        node("Arrow", [icon("Arrow", 26, 26, ACCENT, depth=8)]),
    ] + dots)
    return node("HUD", [{
        "type": "PlayHud", "gamePlayParent": "HUD", "speedLabel": "HUD/Speedo/Speed",
        "speedUnitLabel": "HUD/Speedo/SpeedUnit", "gearLabel": "HUD/Speedo/Gear",
        "rpmArrowGui": "HUD/Speedo/Dial/Needle", "topBarParent": "HUD/TopBar", "cashLabel": "HUD/TopBar/Cash",
        "diamondLabel": "HUD/TopBar/Diamond", "scorePopupParent": "HUD/ScorePopup",
        "scoreLabel": "HUD/ScorePopup/Score", "scoreTypeLabel": "HUD/ScorePopup/Type",
        "driftMultiplierLabel": "HUD/ScorePopup/Multiplier", "cashBonusParent": "HUD/CashBonus",
        "bonusCashPivot": "HUD/CashBonus/Pivot", "bonusCashLabel": "HUD/CashBonus/Pivot/Cash",
        "messageParent": "HUD/Message", "messagePivot": "HUD/Message/Pivot",
        "messageLabel": "HUD/Message/Pivot/Label", "doubleScoreEffect": "HUD/DoubleScore"}],
        [gravity, pause_button, wallet, market_button, video_button, speedo, wear, buttons, gears, popup, bonus,
         message, double, minimap, cash_notice, diamond_notice, map_notice, shop_enter, locked_map])


def slider(name, caption, y, operation):
    path = "Pause/Window/Settings/" + name
    return node(name, [], [
        node("Caption", [label(caption, 260, 36, 22, align="left")], position=[-190, y, 0]),
        node("Track", [plain(300, 16, [0.3, 0.32, 0.36, 1], depth=3, hit=True),
                       {"type": "UiSlider", "value": 0.5, "foreground": path + "/Track/Fill",
                        "thumb": path + "/Track/Thumb", "onChange": [bind(operation)]}], [
            node("Fill", [{"type": "UiSprite", "width": 300, "height": 16, "color": ACCENT, "depth": 4,
                           "spriteType": "filled", "fillAmount": 0.5}]),
            node("Thumb", [icon("Dot", 30, 30, WHITE, depth=6)]),
        ], position=[150, y, 0]),
    ])


def pause_menu():
    def tab_button(name, caption, x, op):
        return node(name, [panel_sprite(220, 54, BUTTON, hit=True),
                           {"type": "UiButton", "onClick": [bind(op)]}], [
            node("Caption", [label(caption, 210, 44, 24)]),
            node("Active", [plain(200, 5, ACCENT, depth=6)], position=[0, -24, 0]),
        ], position=[x, 205, 0])

    def window_button(name, caption, x, y, op, w=200, h=60):
        return node(name, [panel_sprite(w, h, BUTTON, hit=True), {"type": "UiButton", "onClick": [bind(op)]}],
                    [node("Caption", [label(caption, w - 10, h - 10, 24)])], position=[x, y, 0])

    def total(name, caption, y):
        return node(name, [], [
            node("Caption", [label(caption, 200, 40, 26, [0.8, 0.85, 0.9, 1], align="left")], position=[-200, y, 0]),
            node("Value", [label("0.00", 200, 40, 30, WHITE, align="right")], position=[60, y, 0]),
            node("Unit", [label("KM", 70, 40, 24, [0.8, 0.85, 0.9, 1], align="left")], position=[205, y, 0]),
        ])

    general = node("General", [], [
        node("Title", [label("THIS DRIVE", 400, 40, 28, GOLD)], position=[0, 140, 0]),
        total("Drive", "DRIVEN", 90), total("Drift", "DRIFTED", 45), total("Jump", "JUMPED", 0),
        window_button("Km", "KM", -110, -60, "UseKM", w=120, h=50),
        window_button("Mile", "MILE", 20, -60, "UseMile", w=120, h=50),
        window_button("Market", "MARKET", 230, -60, "OpenMarket", w=200, h=50),
        window_button("Resume", "RESUME", -230, -160, "PlayGame"),
        window_button("Restart", "RESTART", 0, -160, "RestartGameButton"),
        window_button("Garage", "GARAGE", 230, -160, "BackToGarageButton"),
        # Shown instead of the three above while a challenge runs (the events fill and show it).
        node("Challenge", [], [
            node("Cost", [label("", 820, 30, 20, GOLD)], position=[0, -108, 0]),
            window_button("ResumeChallenge", "RESUME", -140, -160, "ResumeChallenge", w=240),
            window_button("LeaveChallenge", "LEAVE CHALLENGE", 140, -160, "LeaveChallengeFromPause", w=280),
        ], active=False),
    ])
    settings = node("Settings", [], [
        slider("Audio", "VOLUME", 140, "SetAudioVolume"),
        slider("ViewDistance", "CAMERA DISTANCE", 95, "SetCameraViewDistance"),
        slider("Arrows", "ARROWS", 50, "SetArrowSensitivity"),
        slider("Wheel", "STEERING WHEEL", 5, "SetSteeringWheelSensitivity"),
        slider("Tilt", "TILT", -40, "SetTiltSensitivity"),
        slider("GuiSize", "HUD SIZE", -85, "SetGuiSizeValue"),
        window_button("Automatic", "AUTOMATIC", -230, -150, "AutomaticShiftingButton", w=180, h=50),
        window_button("Manual", "MANUAL", -40, -150, "ManualShiftingButton", w=160, h=50),
        window_button("ArrowsControl", "ARROWS", 110, -150, "ActivateArrowsController", w=110, h=50),
        window_button("WheelControl", "WHEEL", 225, -150, "ActivateSteeringController", w=110, h=50),
        window_button("TiltControl", "TILT", 340, -150, "ActivateTiltController", w=100, h=50),
    ], active=False)
    window = node("Window", [panel_sprite(880, 500, [0.08, 0.09, 0.11, 1], corner(0.5, 0.5, -440, -250, 440, 250))], [
        tab_button("GeneralTab", "GENERAL", -120, "OpenPauseGeneral"),
        tab_button("SettingsTab", "SETTINGS", 120, "OpenPauseSettings"),
        general, settings])
    s = "Pause/Window/Settings/"
    return node("Pause", [
        {"type": "UiWidget", "width": 100, "height": 100, "anchor": FULL, "hitArea": True},
        {"type": "PauseMenu", "pauseParent": "Pause", "pauseGeneralParent": "Pause/Window/General",
         "pauseSettingsParent": "Pause/Window/Settings",
         "pauseGeneralActivatedSprite": "Pause/Window/GeneralTab/Active",
         "pauseSettingsActivatedSprite": "Pause/Window/SettingsTab/Active",
         "audioVolumeSlider": s + "Audio/Track", "cameraViewDistanceSlider": s + "ViewDistance/Track",
         "arrowSensitivitySlider": s + "Arrows/Track", "steeringWheelSensitivitySlider": s + "Wheel/Track",
         "tiltSensitivitySlider": s + "Tilt/Track", "guiSizeSlider": s + "GuiSize/Track",
         "pauseDriveLabel": "Pause/Window/General/Drive/Value",
         "pauseDriftLabel": "Pause/Window/General/Drift/Value",
         "pauseJumpLabel": "Pause/Window/General/Jump/Value",
         "KMLabels": ["Pause/Window/General/Drive/Unit", "Pause/Window/General/Drift/Unit",
                      "Pause/Window/General/Jump/Unit"],
         "KMHLabels": ["HUD/Speedo/SpeedUnit"],
         "kmButton": "Pause/Window/General/Km", "mileButton": "Pause/Window/General/Mile",
         "renderTexturePanel": "Frozen", "renderedTextureObject": "Frozen",
         "guiScalePivots": ["HUD/Speedo", "HUD/CarButtons", "HUD/Minimap"]},
    ], [node("Dim", [plain(100, 100, [0, 0, 0, 0.35], FULL, depth=-5)]), window], active=False)


def prefab():
    frozen = node("Frozen", [{"type": "UiTexture", "width": 100, "height": 100, "depth": -10, "anchor": FULL}],
                  active=False)
    fader = node("Fader", [{"type": "UiPanel", "depth": 50}], [
        node("Start", [plain(100, 100, [0, 0, 0, 1], FULL, depth=0),
                       fade(1, 0, 0.6, [bind("DestroyFader")], delay=0.1)]),
    ])
    load_fade = node("SceneLoadFade", [{"type": "UiPanel", "depth": 60}, fade(0, 1, 0.3, enabled=False)], [
        node("Black", [plain(100, 100, [0, 0, 0, 1], FULL)]),
    ], active=False)
    root_components = [
        {"type": "UiRoot", "virtualWidth": 1280, "virtualHeight": 720},
        {"type": "UiPanel", "depth": 20},
        {"type": "PlayCameras"},
        {"type": "DistanceTotals"},
        {"type": "PlayExits", "sceneLoadFade": "SceneLoadFade"},
        {"type": "MenuController", "hud": "HUD", "pause": "Pause", "cameras": "", "gears": "HUD/Gears",
         "carButtons": "HUD/CarButtons", "totals": "", "exits": "", "minimap": "HUD/Minimap",
         "faderpanel": "Fader", "faderstart": "Fader/Start",
         "generalCashParent": "HUD/CashNotice", "generalCashPivot": "HUD/CashNotice/Pivot",
         "generalCashLabel": "HUD/CashNotice/Pivot/Label", "mapCollectedParent": "HUD/MapNotice",
         "mapCollectedBackground": "HUD/MapNotice/Background", "diamondCollectParent": "HUD/DiamondNotice",
         "diamondCollectPivot": "HUD/DiamondNotice/Pivot", "diamondVortex": "HUD/DiamondNotice/Vortex",
         "audioReverbZone": "ReverbZone", "effectPlayer": "EffectPlayer",
         "shopEnterParent": "HUD/ShopEnter", "shopEnterPivot": "HUD/ShopEnter/Pivot",
         "shopEnterTitle": "HUD/ShopEnter/Pivot/Title",
         "shopEnterDescriptionLabel": "HUD/ShopEnter/Pivot/Description", "lockedMapParent": "HUD/LockedMap",
         "lockedMapTitleLabel": "HUD/LockedMap/Title", "lockedMapInfoLabel": "HUD/LockedMap/Info"},
    ]
    # Switched on inside a reverb zone (a tunnel): reaches every listener while on.
    reverb = node("ReverbZone", [{"type": "AudioReverbZone", "reverbPreset": "Tunnel", "minDistance": 100000,
                                  "maxDistance": 100001}], active=False)
    # One-shot sounds of the car's damage (a tyre bursting).
    effects = node("EffectPlayer", [{"type": "AudioSource", "playOnAwake": False, "volume": 0.9}])
    return node("MenuController", root_components,
                [frozen, hud(), pause_menu(), fader, load_fade, reverb, effects])


def smoke(name, color, rate, size, lifetime, speed, per_metre=0.0, looping=True, duration=5.0, **extra):
    c = {"type": "ParticleSystem", "emissionRate": rate, "emissionRatePerMetre": per_metre,
         "startSize": size, "startLifetime": lifetime, "startSpeed": speed, "endSizeMultiplier": 3.5,
         "startColor": color, "endColor": [color[0] * 0.8, color[1] * 0.8, color[2] * 0.8, 0],
         "gravityModifier": -0.05, "drag": 1.0, "coneAngle": 25, "looping": looping, "duration": duration,
         "material": "Misc/SmokeParticle"}
    c.update(extra)
    return node(name, [c])


def damage_effects():
    """The car's damage effects, created at the car while driving."""
    # A wrecked engine: thick dark smoke rising from under the bonnet (the car's forward is +z).
    engine = node("EngineCrashedSmoke", [], [
        dict(smoke("Smoke", [0.3, 0.3, 0.32, 0.8], 18, [0.5, 1.0], [2.0, 3.0], [1.2, 2.2], shapeRadius=0.3,
                   inheritVelocity=0.2), position=[0, 0.9, 1.3], rotation=[-90, 0, 0]),
    ])
    # A burst rear tyre: sparks where the bare rim meets the road and grey rubber smoke, both while rolling.
    sparkle = node("RimSparkle", [{"type": "ParticleSystem", "preset": "Sparks", "emissionRate": 0,
                                   "emissionRatePerMetre": 25, "maxParticles": 256}], [
        smoke("RubberSmoke", [0.6, 0.6, 0.62, 0.5], 2, [0.25, 0.5], [0.8, 1.4], [0.3, 0.8], per_metre=2.0),
    ], rotation=[-30, 180, 0])
    # The burst itself: one puff of smoke.
    burst = smoke("TireExplode", [0.75, 0.75, 0.77, 0.8], 160, [0.3, 0.6], [0.6, 1.2], [2.0, 4.0],
                  looping=False, duration=0.15, coneAngle=80)
    return {"EngineCrashedSmoke": engine, "RimSparkle": sparkle, "TireExplode": burst}


def nav_arrow():
    """The navigation arrow's look: a flat orange arrow pointing along +z, glowing a little at night."""
    mesh = {"generator": "extrude", "depth": 0.25,
            "outline": [[0, 2.2], [1.3, 0.5], [0.5, 0.5], [0.5, -2.0], [-0.5, -2.0], [-0.5, 0.5], [-1.3, 0.5]]}
    material = {"shader": "Standard", "properties": {"_Color": ACCENT, "_EmissionColor": [0.5, 0.25, 0.04, 1],
                                                     "_Glossiness": 0.5}}
    return mesh, material


def shop_icons():
    """The shops' floating signs, spinning high over their entrances: a car, and a spanner."""
    car = {"generator": "extrude", "depth": 0.5,
           "outline": [[-1.5, 0], [1.5, 0], [1.5, 0.5], [1.1, 0.6], [0.6, 1.05], [-0.5, 1.05], [-1.0, 0.6],
                       [-1.5, 0.55]]}
    wheel = {"generator": "cylinder", "radius": 0.32, "height": 0.6, "segments": 16}
    spanner = {"generator": "extrude", "depth": 0.35,
               "outline": [[-0.15, -1.2], [0.15, -1.2], [0.15, 0.6], [0.5, 0.6], [0.5, 1.3], [0.2, 1.3],
                           [0.2, 0.95], [-0.2, 0.95], [-0.2, 1.3], [-0.5, 1.3], [-0.5, 0.6], [-0.15, 0.6]]}
    meshes = {"CarShopIcon": car, "ShopIconWheel": wheel, "TuningShopIcon": spanner}

    def renderer(mesh):
        return {"type": "MeshRenderer", "mesh": "Meshes/Play/" + mesh, "materials": ["Misc/ShopIcon"],
                "castShadows": "Off"}

    wheels = [node("Wheel%d" % i, [renderer("ShopIconWheel")], position=[x, 0.05, 0], rotation=[90, 0, 0])
              for i, x in enumerate([-0.9, 0.9])]
    prefabs = {
        "CarShopIcon": node("CarShopIcon", [], [
            node("Sign", [{"type": "IconSpin", "degreesPerSecond": 50}], [
                node("Body", [renderer("CarShopIcon")], wheels, position=[0, -0.5, 0])],
                 position=[0, 5.5, 0], scale=[1.4, 1.4, 1.4])]),
        "TuningShopIcon": node("TuningShopIcon", [], [
            node("Sign", [{"type": "IconSpin", "degreesPerSecond": 50}], [
                node("Spanner", [renderer("TuningShopIcon")], rotation=[0, 0, 35])],
                 position=[0, 5.5, 0], scale=[1.4, 1.4, 1.4])]),
    }
    return meshes, prefabs


def write(path, content):
    with open(path, "w") as f:
        json.dump(content, f, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    write(root + "/Play/MenuController.prefab", prefab())
    for name, content in damage_effects().items():
        write(root + "/Misc/" + name + ".prefab", content)
    mesh, material = nav_arrow()
    os.makedirs(root + "/Meshes/Play", exist_ok=True)
    write(root + "/Meshes/Play/NavArrow.mesh", mesh)
    write(root + "/Misc/NavArrow.mat", material)
    meshes, prefabs = shop_icons()
    for name, content in meshes.items():
        write(root + "/Meshes/Play/" + name + ".mesh", content)
    for name, content in prefabs.items():
        write(root + "/Misc/" + name + ".prefab", content)
    write(root + "/Misc/ShopIcon.mat", material)


if __name__ == "__main__":
    main()

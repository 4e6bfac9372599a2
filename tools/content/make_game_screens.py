#!/usr/bin/env python3
"""Writes the gameplay interface template: the HUD and the in-game screens.

    python3 tools/content/make_game_screens.py

content/templates/ui/GameScreens.json holds, under its root "GameUI" (the level
driver's gameUI, hidden during the cut scenes):
  - HUD: the HUD template (panel 0 of GamePlayMenu);
  - Screens: a canvas over the HUD with GamePlayMenu, GameOverScript and
    LevelCompletedScript, and the panels HudButtons (panel 4, the pause button
    shown with the HUD), PausePanel (1), GameOverPanel (2), LevelCompletePanel (3);
  - FaderCanvas: the full-screen fade over everything.
Every full-screen panel carries a UiScreen (the trace's "screen" event) and a
FocusScope (keyboard and controller focus)."""

import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

GOLD = [1, 0.85, 0.2, 1]
WHITE = [1, 1, 1, 1]
PANEL = [0.1, 0.11, 0.16, 0.94]
BUTTON = [0.95, 0.55, 0.12, 1]
QUIET = [0.3, 0.34, 0.45, 1]
VIDEO = [0.2, 0.55, 0.85, 1]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def text(name, value, pos, size, font=44, color=WHITE, align="MiddleCenter"):
    return {"name": name, "components": [
        rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align}]}


def label(value, size, font=44):
    return {"name": "Label", "components": [
        stretch(), {"type": "Text", "text": value, "fontSize": font, "color": WHITE}]}


def button(name, method, pos, size=(460, 110), caption="", color=BUTTON, font=44, children=None):
    kids = list(children or [])
    if caption:
        kids.append(label(caption, size, font))
    return {"name": name, "components": [
        rect(pos, size),
        {"type": "Image", "sprite": "rounded_rect", "color": color},
        {"type": "CanvasGroup"},
        {"type": "Button", "onClick": [
            {"target": {"ref": "Screens"}, "component": "GamePlayMenu", "method": method}]},
    ], "children": kids}


def panel(name, screen, first, children, back=None, size=(1500, 820)):
    scope = {"type": "FocusScope", "firstSelected": {"ref": "Screens/%s/%s" % (name, first)}}
    if back:
        scope["backButton"] = {"ref": "Screens/%s/%s" % (name, back)}
    dim = {"name": "Dim", "components": [stretch(), {"type": "Image", "color": [0, 0, 0, 0.55]}]}
    box = {"name": "Box", "components": [rect((0, 0), size), {"type": "Image", "sprite": "rounded_rect",
                                                              "color": PANEL}]}
    return {"name": name, "active": False, "components": [
        stretch(), {"type": "UiScreen", "screenName": screen}, scope], "children": [dim, box] + children}


def hud_buttons():
    btn = {"name": "PauseBtn", "components": [
        rect((-40, -270), (110, 110), anchor=(1, 1), pivot=(1, 1)),
        {"type": "Image", "sprite": "pause", "color": [1, 1, 1, 0.9]},
        {"type": "Button", "onClick": [{"target": {"ref": "Screens"}, "component": "GamePlayMenu",
                                        "method": "PauseMenu"}]}]}
    return {"name": "HudButtons", "components": [stretch()], "children": [btn]}


def pause_panel():
    return panel("PausePanel", "Pause", "ResumeBtn", [
        text("Title", "PAUSED", (0, 280), (900, 130), font=96, color=GOLD),
        button("ResumeBtn", "HUDMenu", (0, 110), caption="Resume"),
        button("RestartBtn", "RestartLevel", (0, -30), caption="Restart", color=QUIET),
        button("MenuBtn", "GoToMenu", (0, -170), caption="Menu", color=QUIET),
    ], size=(900, 760))


def game_over_panel():
    glow = {"name": "Glow", "components": [
        stretch(), {"type": "Image", "sprite": "rounded_rect", "color": [1, 0.9, 0.3, 0.0]},
        {"type": "ImageEffectt", "speed": 1.2,
         "ColorTransition": [[0, [1, 0.9, 0.3, 0.0]], [1, [1, 0.95, 0.5, 0.45]]]}]}
    left = {"name": "LeftSide", "components": [rect((-400, -40), (620, 600))], "children": [
        text("Offer", "Keep fighting?", (0, 230), (600, 80), font=48, color=GOLD),
        button("ReviveForOrangeBtn", "ReviveForOrange", (0, 60), (520, 170), color=BUTTON, children=[
            glow, {"name": "Caption", "components": [
                stretch(), {"type": "Text", "text": "Revive for\n0 Oranges", "fontSize": 46, "color": WHITE}]},
        ]),
        button("ReviveForVideoBtn", "WatchVideoToRevive", (0, -150), (520, 150), caption="Revive for\na Video",
               color=VIDEO, font=42),
    ]}
    right = {"name": "RightSide", "components": [rect((440, -40), (620, 600))], "children": [
        text("ProgressCaption", "Level progress", (0, 240), (600, 60), font=38),
        text("Progress", "% 0.0", (0, 180), (600, 70), font=56, color=GOLD),
        text("CollectedCaption", "Oranges collected", (-60, 100), (440, 60), font=38, align="MiddleLeft"),
        text("Collected", "0", (220, 100), (140, 60), font=44, color=GOLD, align="MiddleRight"),
        text("TotalCaption", "Total oranges", (-60, 40), (440, 60), font=38, align="MiddleLeft"),
        text("Total", "0", (220, 40), (140, 60), font=44, color=GOLD, align="MiddleRight"),
        button("RestartBtn", "RestartLevel", (0, -100), caption="Restart", color=QUIET),
        button("MenuBtn", "GoToMenu", (0, -230), caption="Menu", color=QUIET),
    ]}
    return panel("GameOverPanel", "GameOver", "LeftSide/ReviveForOrangeBtn", [
        text("Taunt", "", (0, 320), (1400, 120), font=72, color=GOLD),
        left, right,
    ])


def level_complete_panel():
    return panel("LevelCompletePanel", "LevelComplete", "NextLevelBtn", [
        text("Title", "LEVEL COMPLETE!", (0, 310), (1300, 130), font=96, color=GOLD),
        text("CollectedCaption", "Oranges collected", (-200, 170), (600, 64), font=42, align="MiddleLeft"),
        text("Collected", "0", (260, 170), (200, 64), font=48, color=GOLD, align="MiddleRight"),
        text("BonusCaption", "Video bonus", (-200, 100), (600, 64), font=42, align="MiddleLeft"),
        text("Bonus", "0", (260, 100), (200, 64), font=48, color=GOLD, align="MiddleRight"),
        text("TotalCaption", "Total oranges", (-200, 30), (600, 64), font=42, align="MiddleLeft"),
        text("Total", "0", (260, 30), (200, 64), font=48, color=GOLD, align="MiddleRight"),
        button("DoubleOrangeBtn", "WatchVideoToDoubleOrange", (-330, -120), (520, 130), color=VIDEO, children=[
            text("Offer", "+0", (0, 18), (500, 60), font=48),
            text("Caption", "for a video", (0, -30), (500, 40), font=32),
        ]),
        button("NextLevelBtn", "NextLevel", (330, -120), (520, 130), caption="Next Level"),
        text("CommingSoonText", "More levels coming soon!", (330, -120), (560, 130), font=40, color=GOLD),
        button("RestartBtn", "RestartLevel", (-330, -290), caption="Restart", color=QUIET),
        button("MenuBtn", "GoToMenu", (330, -290), caption="Menu", color=QUIET),
    ])


def template():
    go = "Screens/GameOverPanel/"
    lc = "Screens/LevelCompletePanel/"
    screens = {"name": "Screens", "components": [
        {"type": "Canvas", "sortingOrder": 20},
        {"type": "GamePlayMenu", "_uIfader": {"ref": "FaderCanvas/Fader"}, "_menus": [
            {"ref": "HUD"}, {"ref": "Screens/PausePanel"}, {"ref": "Screens/GameOverPanel"},
            {"ref": "Screens/LevelCompletePanel"}, {"ref": "Screens/HudButtons"}]},
        {"type": "GameOverScript",
         "_getupMessageText": {"ref": go + "Taunt"},
         "_levelCompletedPercentText": {"ref": go + "RightSide/Progress"},
         "_collectedOrangesText": {"ref": go + "RightSide/Collected"},
         "_totalOrangesCountText": {"ref": go + "RightSide/Total"},
         "_reviveForOrangeBtn": {"ref": go + "LeftSide/ReviveForOrangeBtn"},
         "_reviveForOrangeCountText": {"ref": go + "LeftSide/ReviveForOrangeBtn/Caption"},
         "_reviveForVideoBtn": {"ref": go + "LeftSide/ReviveForVideoBtn"},
         "_leftSide": {"ref": go + "LeftSide"},
         "_rightSide": {"ref": go + "RightSide"}},
        {"type": "LevelCompletedScript",
         "_collectedOrangesText": {"ref": lc + "Collected"},
         "_videoBonusOrangesText": {"ref": lc + "Bonus"},
         "_totalOrangesCountText": {"ref": lc + "Total"},
         "_doubleYourOrangeText": {"ref": lc + "DoubleOrangeBtn/Offer"},
         "CommingSoonText": {"ref": lc + "CommingSoonText"},
         "NextLevelBtn": {"ref": lc + "NextLevelBtn"},
         "_doubleOrangeBtn": {"ref": lc + "DoubleOrangeBtn"}},
    ], "children": [hud_buttons(), pause_panel(), game_over_panel(), level_complete_panel()]}
    fader = {"name": "FaderCanvas", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
        {"name": "Fader", "active": False, "components": [
            stretch(), {"type": "Image", "color": [0, 0, 0, 1]}, {"type": "UIFader", "img": {"ref": "FaderCanvas/Fader"}}]}]}
    return {"name": "GameUI", "children": [{"name": "HUD", "prefab": "templates/ui/HUD"}, screens, fader]}


def main():
    with open(os.path.join(ROOT, "templates", "ui", "GameScreens.json"), "w") as f:
        json.dump(template(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

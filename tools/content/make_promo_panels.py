#!/usr/bin/env python3
"""Writes the cross-promotion panels: one full-screen interstitial per promoted
game (templates/promo/CPInterstitial0..4.json) and the icon tile
(templates/promo/CPIcon0..4.json) that screens place in a "more games" row.

    python3 tools/content/make_promo_panels.py

The interstitial: a dimmed backdrop, the game's screenshot in the middle, the
countdown at the top right, install below the picture and close at the top
left. Its Timer's first child holds the count (the panel code relies on it).
A panel's colour is what shows until its picture arrives; the picture itself
is drawn untinted."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def label(text, size):
    return {"name": "Label", "components": [
        stretch(), {"type": "Text", "text": text, "fontSize": size, "color": [1, 1, 1, 1],
                    "alignment": "MiddleCenter", "outline": False}]}


def button(name, anchor, pos, size, colour, text, method):
    return {"name": name, "components": [
        rect(anchor, pos, size), {"type": "Image", "sprite": "rounded_rect", "color": colour},
        {"type": "Button", "onClick": [{"target": {"ref": "Shot"}, "component": "CPLoader_Script",
                                        "method": method}]}],
            "children": [label(text, 44)]}


def interstitial(k):
    return {"name": "CPInterstitial%d" % k, "components": [
        {"type": "Canvas", "sortingOrder": 60}, {"type": "UiScreen", "screenName": "CPInterstitial"},
        # Keys and a controller reach install and close; the back key stays the
        # screen's below (the exit panel), so the scope has no back button.
        {"type": "FocusScope", "firstSelected": {"ref": "InstallButton"}}],
        "children": [
            {"name": "Backdrop", "components": [stretch(), {"type": "Image", "color": [0.03, 0.04, 0.07, 0.92]}]},
            {"name": "Shot", "components": [
                rect((0.5, 0.5), (0, 40), (1500, 844)), {"type": "Image", "color": [0.12, 0.13, 0.18, 1]},
                {"type": "CPLoader_Script", "ADType_": "Intersitial", "ADIndex_": "AD%d" % (k + 1),
                 "Timer": {"ref": "Timer"}}]},
            {"name": "Timer", "components": [
                rect((1, 1), (-90, -80), (110, 110)), {"type": "Image", "sprite": "circle",
                                                        "color": [0.1, 0.12, 0.18, 0.9]}],
             "children": [{"name": "Count", "components": [
                 stretch(), {"type": "Text", "text": "", "fontSize": 56, "color": [1, 0.72, 0.2, 1],
                             "alignment": "MiddleCenter", "outline": False}]}]},
            button("InstallButton", (0.5, 0), (0, 70), (460, 110), [0.2, 0.62, 0.3, 1], "Install",
                   "_DownloadGame"),
            button("CloseButton", (0, 1), (110, -80), (180, 90), [0.42, 0.44, 0.5, 1], "Close", "_CloseAd"),
        ]}


def icon(k):
    # The tile fills the slot a screen places it in.
    return {"name": "CPIcon%d" % k, "components": [stretch()], "children": [
        {"name": "Tile", "components": [
            stretch(), {"type": "Image", "color": [1, 1, 1, 0.08]},
            {"type": "CPLoader_Script", "ADType_": "Icon", "ADIndex_": "AD%d" % (k + 1)},
            {"type": "Button", "onClick": [{"target": {"ref": "Tile"}, "component": "CPLoader_Script",
                                            "method": "_DownloadGame"}]}]}]}


def main():
    folder = os.path.join(ROOT, "templates", "promo")
    os.makedirs(folder, exist_ok=True)
    for k in range(5):
        for name, make in (("CPInterstitial%d.json", interstitial), ("CPIcon%d.json", icon)):
            with open(os.path.join(folder, name % k), "w") as f:
                json.dump(make(k), f, ensure_ascii=False, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()

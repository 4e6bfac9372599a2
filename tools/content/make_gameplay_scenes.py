#!/usr/bin/env python3
"""Writes the gameplay scenes Street01 .. Street10 from the Brawl scene's layout.

    python3 tools/content/make_gameplay_scenes.py

Each street keeps the Brawl scene's ground, spawn point, fight camera and driver
object, gets a backdrop of its own (tools/content/make_street.py) and plays the
level design chosen by the menus: the enemies come from the design, so none is
placed in the street, the driver shows its cut scenes at the end, and the HUD
comes with the in-game screens (templates/ui/GameScreens)."""

import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
BACKDROPS = ["CityBlock", "HarbourRow", "BrickLane", "Chinatown", "Downtown", "OldTown", "NeonStrip", "Industrial", "Suburb",
             "Riverside"]


# The ready message in the middle of the screen and the level number at the
# bottom left, over the street.
LEVEL_TEXTS = {
    "name": "LevelTexts",
    "components": [{"type": "Canvas", "sortingOrder": 11}],
    "children": [
        {"name": "ReadyText", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 80], "sizeDelta": [900, 160]},
            {"type": "Text", "text": "", "fontSize": 120, "color": [1, 0.85, 0.2, 1], "alignment": "MiddleCenter"}]},
        {"name": "LevelNoText", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [24, 16], "sizeDelta": [500, 60]},
            {"type": "Text", "text": "", "fontSize": 40, "color": [1, 1, 1, 1], "alignment": "MiddleLeft"}]},
    ],
}


def scene(base, backdrop):
    out = {"objects": []}
    for o in base["objects"]:
        if o.get("prefab", "").startswith("templates/enemies/"):
            continue
        o = copy.deepcopy(o)
        if o.get("name") in ("Street", "Curb", "BuildingFronts"):
            # The street runs on well past the last wave, so nobody entering from
            # beyond the screen edge steps off its end.
            o["position"][2] = 40
            o["components"][0]["size"][2] = 140
        if o.get("name") == "HUD":
            # The HUD comes inside the interface with the in-game screens
            # (tools/content/make_game_screens.py).
            o = {"name": "GameUI", "prefab": "templates/ui/GameScreens"}
        if o.get("name") == "Backdrop":
            o["prefab"] = "templates/street/" + backdrop
        if o.get("name") == "GamePlayManager":
            comps = [c for c in o["components"] if c["type"] != "PlacedEnemies"]
            for c in comps:
                if c["type"] == "GamePlayManager":
                    c["_playLevel"] = True
                    c["winCutSceneTemplate"] = "templates/cutscenes/WinCutScene"
                    c["gameOverCutSceneTemplate"] = "templates/cutscenes/GameOverCutScene"
                    c["gameCamera"] = {"ref": "FightCamera"}
                    c["gameUI"] = {"ref": "GameUI"}
                    c["readyText"] = {"ref": "LevelTexts/ReadyText"}
                    c["levelNoTxt"] = {"ref": "LevelTexts/LevelNoText"}
            o["components"] = comps
        out["objects"].append(o)
    out["objects"].append(LEVEL_TEXTS)
    return out


def main():
    with open(os.path.join(ROOT, "scenes", "Brawl.json")) as f:
        base = json.load(f)
    for i, backdrop in enumerate(BACKDROPS):
        with open(os.path.join(ROOT, "scenes", "Street%02d.json" % (i + 1)), "w") as f:
            json.dump(scene(base, backdrop), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()

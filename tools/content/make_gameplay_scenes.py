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


# The breakable props along each street (templates/props, tools/content/make_props.py):
# a few on the sidewalk edge and at the kerb every stretch of the fight, in an order
# of their own per street, so no two streets look alike.
PROP_KINDS = ["WoodenCrate", "Barrel", "BoxStack", "TrashCan"]


def street_props(street):
    out = []
    for i in range(9):
        kind = PROP_KINDS[(street + i * (street % 3 + 1)) % len(PROP_KINDS)]
        z = 7 + i * 7 + (street * 3 + i * 5) % 4
        x = -2.4 if (i + street) % 2 else 1.4
        out.append({"name": "Prop%02d%s" % (i + 1, kind), "prefab": "templates/props/" + kind,
                    "position": [x, 0, z]})
        if i % 3 == 1:  # a pair stands together now and then
            out.append({"name": "Prop%02dB%s" % (i + 1, kind), "prefab": "templates/props/" + kind,
                        "position": [round(x - 0.9 if x > 0 else x + 0.9, 2), 0, z + 0.3]})
    return out


def scene(base, backdrop, street=0):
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
    out["objects"].extend(street_props(street))
    return out


def main():
    with open(os.path.join(ROOT, "scenes", "Brawl.json")) as f:
        base = json.load(f)
    for i, backdrop in enumerate(BACKDROPS):
        with open(os.path.join(ROOT, "scenes", "Street%02d.json" % (i + 1)), "w") as f:
            json.dump(scene(base, backdrop, i + 1), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()

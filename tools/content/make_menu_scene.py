#!/usr/bin/env python3
"""Writes the menu scene and its level button template.

    python3 tools/content/make_menu_scene.py

content/scenes/Menu.json: the street at dusk behind the hero on his stand, and
the five screens of MenuHandler_Script over it (main, hero looks, levels,
settings, exit). content/templates/ui/LevelBtn.json: the button the level
screen makes for every level of a tab.

The hero models of the menu are copies of the default hero's model; the looks
on the hero screen are the material sets of that hero's MaterialChanger_, so the
menu shows exactly what the level scenes will dress the hero in."""

import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
HERO = "templates/heroes/Rico"

ORANGE = [1.0, 0.62, 0.12, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.85, 0.25, 1]
PANEL = [0.06, 0.07, 0.12, 0.72]
BUTTON = [0.95, 0.48, 0.08, 1]
BUTTON_DARK = [0.16, 0.2, 0.3, 0.92]

# The hero screen's looks: name and price in oranges, one per material set of
# the hero's MaterialChanger_ (the first one is owned from the start).
LOOKS = [("街头 STREET", 0), ("拳击手 BOXER", 150), ("机车 BIKER", 300), ("霓虹 NEON", 600),
         ("黄金 GOLD", 1200)]

# The mode tabs: caption and number of level buttons.
MODES = [("城市 CITY", 50), ("夜战 NIGHT", 30), ("港口 HARBOUR", 20), ("唐人街 CHINATOWN", 10)]
BACKDROPS = ["白天 DAY", "黄昏 DUSK", "夜晚 NIGHT", "雨天 RAIN"]

MENU = "Menu"  # the object with MenuHandler_Script, the sound players and ExitGameScr
UI = "MenuUI"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full_rect():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def text(name, value, pos, size, font, color=WHITE, align="MiddleCenter", anchor=(0.5, 0.5), outline=True):
    return {"name": name, "components": [
        rect(pos, size, anchor),
        {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align, "outline": outline}]}


def image(name, sprite, pos, size, color=WHITE, anchor=(0.5, 0.5), children=None, active=True):
    o = {"name": name, "components": [rect(pos, size, anchor), {"type": "Image", "sprite": sprite, "color": color}]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def action(target, component, method):
    return {"target": {"ref": target}, "component": component, "method": method}


def button(name, label, pos, size, actions, color=BUTTON, font=52, anchor=(0.5, 0.5), extra=None,
           children=None, sprite="rounded_rect"):
    kids = []
    if label:
        kids.append(text("Label", label, (0, 0), size, font))
    kids += children or []
    comps = [rect(pos, size, anchor), {"type": "Image", "sprite": sprite, "color": color},
             {"type": "Button", "onClick": actions}]
    comps += extra or []
    return {"name": name, "components": comps, "children": kids}


def menu_op(method):
    return [action(MENU, "MenuHandler_Script", method)]


def coin_bar(screen):
    """The orange count at the top right of a screen; returns the object and its label's path."""
    bar = image("CoinBar", "rounded_rect", (-36, -112), (330, 96), PANEL, anchor=(1, 1), children=[
        image("OrangeIcon", "orange", (-110, 0), (80, 80)),
        text("Coins", "0", (40, 0), (200, 80), 54, GOLD, "MiddleRight"),
    ])
    bar["components"][0]["pivot"] = [1, 1]
    return bar, "%s/%s/CoinBar/Coins" % (UI, screen)


def title(value, subtitle, pos):
    return [text("Title", value, pos, (1300, 170), 128, ORANGE),
            text("Subtitle", subtitle, (pos[0], pos[1] - 110), (1300, 80), 54, WHITE)]


def back_button():
    return button("BackBtn", "返回 BACK", (-770, -460), (300, 96), menu_op("_Open_MainMenu_Screen"), BUTTON_DARK, 44)


def hero_model(look_index):
    """The default hero's model node, dressed by its MaterialChanger_ (or in one fixed look)."""
    with open(os.path.join(ROOT, HERO + ".json")) as f:
        hero = json.load(f)
    model = copy.deepcopy(next(c for c in hero["children"] if c["name"] == "Model"))
    comps = [c for c in model["components"] if c["type"] != "AnimationEvents"]
    changer = next(c for c in comps if c["type"] == "MaterialChanger_")
    if look_index is not None:
        # A fixed look: the mannequin in material set `look_index`, no changer.
        style = next(c for c in comps if c["type"] == "MannequinRenderer")["style"]
        for part, colour in zip(["shirt", "trousers", "shoes", "hair", "gloves"],
                                changer["mats"][look_index]["mats"]):
            style[part] = colour
        comps = [c for c in comps if c["type"] != "MaterialChanger_"]
    model["components"] = comps
    return model, len(changer["mats"])


def stand(name, look_index, position, active=True):
    model, _ = hero_model(look_index)
    o = {"name": name, "position": position, "rotation": [0, -30, 0],
         "components": [{"type": "ModelStand", "degreesPerSecond": 24, "idleClip": "anim/fighter/clips/Idle"}],
         "children": [model,
                      {"name": "Plinth", "position": [0, -0.04, 0], "scale": [1.5, 0.1, 1.5],
                       "components": [{"type": "MeshRenderer", "primitive": "Cylinder",
                                       "color": [0.85, 0.42, 0.08], "shine": True}]},
                      {"name": "Shadow", "position": [0, 0.02, 0],
                       "components": [{"type": "BlobShadowRenderer", "radius": 0.55}]}]}
    if not active:
        o["active"] = False
    return o


STAND = [0, 0, 3.2]


def screen_parts(screen, first):
    """A full-screen panel: traced when it opens, its buttons reachable by keys and
    a controller, `first` focused when it opens. The back key is the exit panel's
    (ExitGameScr), so no scope presses a back button of its own."""
    return [full_rect(), {"type": "UiScreen"},
            {"type": "FocusScope", "firstSelected": {"ref": "%s/%s/%s" % (UI, screen, first)}}]


def more_games_row():
    """Five cross-promotion icon tiles (templates/promo/CPIcon0..4) and a button for
    the cross-promotion interstitial; tiles hide themselves offline or when the
    catalogue turns cross-promotion off."""
    slots = [{"name": "Slot%d" % k, "components": [rect((-360 + 180 * k, 0), (150, 150))],
              "children": [{"name": "CPIcon%d" % k, "prefab": "templates/promo/CPIcon%d" % k}]} for k in range(5)]
    featured = UI + "/MainMenu_Screen/MoreGamesRow/FeaturedBtn"
    show = button("FeaturedBtn", "推荐 FEATURED", (0, -118), (320, 60), [action(featured, "CPShowButton", "Show")],
                  BUTTON_DARK, 30, extra=[{"type": "CPShowButton"}])
    return {"name": "MoreGamesRow", "components": [rect((420, -290), (900, 150))], "children": slots + [show]}


def main_screen():
    bar, coins = coin_bar("MainMenu_Screen")
    kids = title("橙子乱斗", "ORANGE BRAWL", (-420, 350))
    x = -640
    kids += [
        button("PlayBtn", "开始 PLAY", (x, 70), (560, 110), menu_op("_Open_LevelSelection_Screen")),
        button("HeroesBtn", "造型 LOOKS", (x, -60), (560, 110), menu_op("_Open_CarSelection_Screen")),
        button("SettingsBtn", "设置 SETTINGS", (x, -190), (560, 110), menu_op("_Open_Settings_Screen"),
               BUTTON_DARK),
        button("QuitBtn", "退出 QUIT", (x, -320), (560, 110), [action(MENU, "ExitGameScr", "OpenCloseMenu")],
               BUTTON_DARK),
        button("RateBtn", "评分 RATE US", (-790, -440), (260, 80), menu_op("_RateUs"), BUTTON_DARK, 34),
        button("MoreGamesBtn", "更多游戏 MORE GAMES", (-440, -440), (400, 80), menu_op("_MoreGames"), BUTTON_DARK,
               34),
        # The other menu, with the difficulties, the hero gallery and its upgrades.
        button("MainMenuBtn", "英雄与升级 HEROES & UPGRADES", (40, -440), (390, 80),
               [action("%s/MainMenu_Screen/MainMenuBtn" % UI, "SceneLink", "Load")], BUTTON_DARK, 26,
               extra=[{"type": "SceneLink", "scene": "MainMenu_Scene"}]),
        more_games_row(),
        text("Hint", "方向键选择 · 回车确认 · Esc 退出   Arrows move · Enter picks · Esc quits", (330, -495),
             (1200, 50), 28, [1, 1, 1, 0.8]),
        bar,
        # The free oranges of a rewarded video, under the orange count.
        # Faded with "no video" while no rewarded video is ready, as every video offer.
        button("FreeOrangesBtn", "免费 FREE +50", (-36, -226), (330, 90), menu_op("ShowRewardAd"), anchor=(1, 1),
               font=40, extra=[{"type": "VideoOfferButton",
                                "_caption": {"ref": "%s/MainMenu_Screen/FreeOrangesBtn/Label" % UI},
                                "offer": "免费 FREE +50", "unavailable": "暂无 NO VIDEO"}]),
    ]
    kids[-1]["components"][0]["pivot"] = [1, 1]
    # Off in the file like every screen: the menu's start opens it (and traces it once).
    return {"name": "MainMenu_Screen", "active": False, "components": screen_parts("MainMenu_Screen", "PlayBtn"),
            "children": kids}, coins


def car_screen(looks):
    screen = "CarSelection_Screen"
    bar, coins = coin_bar(screen)
    path = "%s/%s" % (UI, screen)
    kids = title("选择造型", "CHOOSE A LOOK", (-420, 350))
    kids += [
        button("LeftBtn", "", (-80, -40), (140, 140), [action(path, "CharactorSelection_Script", "Left")],
               [1, 1, 1, 0.95], sprite="arrow"),
        button("RightBtn", "", (760, -40), (140, 140), [action(path, "CharactorSelection_Script", "Right")],
               [1, 1, 1, 0.95], sprite="arrow"),
        text("CarName", "", (340, -250), (760, 90), 64, WHITE),
        image("PriceHolder", "rounded_rect", (340, -340), (320, 84), PANEL, children=[
            image("PriceTag", "orange", (-100, 0), (70, 70)),
            text("Price", "0", (40, 0), (200, 80), 52, GOLD, "MiddleLeft")]),
        button("BuyBtn", "购买 BUY", (340, -445), (420, 100), [action(path, "CharactorSelection_Script", "Buy")],
               font=50),
        button("NextBtn", "继续 NEXT", (340, -445), (420, 100), menu_op("_Open_LevelSelection_Screen"), font=50),
        back_button(),
        {"name": "NotEnoughCoins", "active": False, "components": [
            rect((340, 120), (900, 130)), {"type": "Image", "sprite": "rounded_rect", "color": [0.6, 0.08, 0.06, 0.92]},
            {"type": "DeactivateMe", "LifeTime": 1.6}],
         "children": [text("Notice", "橙子不够! NOT ENOUGH ORANGES", (0, 0), (880, 120), 50, WHITE)]},
        bar,
        {"name": "Stand", "position": STAND},
    ]
    # The left arrow points left: the sprite turned half a turn about the screen axis.
    kids[2]["rotation"] = [0, 0, 180]
    for i in range(looks):
        kids.append(stand("Look%d" % i, i, STAND, active=False))
    cars = [{"CarName": LOOKS[i][0], "CarPrice": LOOKS[i][1], "IsUnlocked": i == 0,
             "CarModel": {"ref": "%s/Look%d" % (path, i)}} for i in range(looks)]
    script = {"type": "CharactorSelection_Script", "Cars": cars, "SpawnPoint": {"ref": path + "/Stand"},
              "CarName_Text": {"ref": path + "/CarName"}, "CarPrice_Text": {"ref": path + "/PriceHolder/Price"},
              "Buy_btn": {"ref": path + "/BuyBtn"}, "Next_btn": {"ref": path + "/NextBtn"},
              "Price_Tag": {"ref": path + "/PriceHolder/PriceTag"},
              "Not_Enough_Coins": {"ref": path + "/NotEnoughCoins"}}
    return {"name": screen, "active": False, "components": screen_parts(screen, "RightBtn") + [script],
            "children": kids}, coins


def highlight(size):
    return image("Highlight", "ring", (0, 0), size, GOLD, active=False)


def level_screen():
    screen = "LevelSelection_Screen"
    path = "%s/%s" % (UI, screen)
    bar, coins = coin_bar(screen)
    grid_x = -170
    kids = [text("Title", "选择关卡 CHOOSE A LEVEL", (0, 470), (640, 110), 52, ORANGE)]
    tabs, panels = [], []
    for m, (caption, _) in enumerate(MODES):
        tabs.append(button("Tab%d" % m, caption, (grid_x + (m - 1.5) * 330, 365), (310, 84),
                           [action("%s/Tabs/Tab%d" % (path, m), "ModeTab_Btn", "Select")], BUTTON_DARK, 32,
                           extra=[{"type": "ModeTab_Btn", "ModeNo": m}],
                           children=[image("Highlight", "rounded_rect", (0, -48), (290, 10), GOLD, active=False)]))
        panels.append({"name": "Mode%d" % m, "components": [rect((grid_x, -30), (1300, 680))], "children": [
            {"name": "Grid", "components": [full_rect(), {"type": "LevelGrid", "columns": 10,
                                                          "cellSize": [104, 104], "spacing": [22, 22]}]}]})
    kids.append({"name": "Tabs", "components": [full_rect()], "children": tabs})
    kids.append({"name": "Modes", "components": [full_rect()], "children": panels})
    skies = [text("BackdropCaption", "背景 BACKDROP", (0, 278), (360, 56), 40, WHITE)]
    for n, caption in enumerate(BACKDROPS):
        y = 190 - n * 165
        skies.append(button("Sky%d" % n, "", (0, y), (112, 112),
                            [action("%s/Backdrops/Sky%d" % (path, n), "SkyBox_Btn", "Select")], WHITE,
                            sprite="backdrop_%d" % n, extra=[{"type": "SkyBox_Btn", "SkyboxNo": n}],
                            children=[highlight((140, 140)),
                                      text("Caption", caption, (0, -72), (300, 36), 26, WHITE)]))
    kids.append({"name": "Backdrops", "components": [rect((760, 0), (360, 800))], "children": skies})
    kids += [
        button("FightBtn", "开打! FIGHT!", (700, -460), (420, 110), menu_op("_StartGamePlay"), font=54),
        back_button(),
        bar,
    ]
    script = {"type": "LevelSelection_Script",
              "Mode0_TotalLevels": MODES[0][1], "Mode1_TotalLevels": MODES[1][1],
              "Mode2_TotalLevels": MODES[2][1], "Mode3_TotalLevels": MODES[3][1],
              "LevelBtn_Template": "templates/ui/LevelBtn",
              "ModesHighlighters": [{"ref": "%s/Tabs/Tab%d/Highlight" % (path, m)} for m in range(4)],
              "SkyBox_Highlighters": [{"ref": "%s/Backdrops/Sky%d/Highlight" % (path, n)} for n in range(4)],
              "Modes": [{"ref": "%s/Modes/Mode%d" % (path, m)} for m in range(4)],
              "Modes_Position": [{"ref": "%s/Modes/Mode%d/Grid" % (path, m)} for m in range(4)]}
    return {"name": screen, "active": False, "components": screen_parts(screen, "FightBtn") + [script],
            "children": kids}, coins


def settings_screen():
    screen = "Settings_Screen"
    path = "%s/%s" % (UI, screen)
    bar, coins = coin_bar(screen)
    kids = [text("Title", "设置 SETTINGS", (0, 370), (1200, 120), 96, ORANGE)]
    panel = [
        text("MusicCaption", "音乐 MUSIC", (-170, 190), (500, 90), 56, WHITE, "MiddleLeft"),
        button("MusicBtn", "", (250, 190), (130, 130), [action(path + "/Panel/MusicBtn", "MusicOnOff", "OnClickEvent")],
               WHITE, sprite="music_on",
               extra=[{"type": "MusicOnOff", "_image": {"ref": path + "/Panel/MusicBtn"},
                       "_sprites": ["music_off", "music_on"]}]),
        text("SoundCaption", "音效 SOUND", (-170, 30), (500, 90), 56, WHITE, "MiddleLeft"),
        button("SoundBtn", "", (250, 30), (130, 130), [action(path + "/Panel/SoundBtn", "SoundOnOff", "OnClickEvent")],
               WHITE, sprite="sound_on",
               extra=[{"type": "SoundOnOff", "_image": {"ref": path + "/Panel/SoundBtn"},
                       "_sprites": ["sound_off", "sound_on"]}]),
        text("JoyCaption", "摇杆 JOYSTICK", (-170, -130), (500, 90), 56, WHITE, "MiddleLeft"),
        button("JoyBtn", "", (250, -130), (420, 110), [action(path + "/Panel/JoyBtn", "DynmJoyOnOff", "OnClickEvent")],
               BUTTON_DARK, extra=[{"type": "DynmJoyOnOff", "texts": ["固定 FIXED", "跟随 FOLLOW"]}],
               children=[text("Caption", "", (0, 0), (400, 100), 44, WHITE)]),
    ]
    kids.append(image("Panel", "rounded_rect", (0, 0), (1100, 560), PANEL, children=panel))
    kids += [back_button(), bar]
    return {"name": screen, "active": False, "components": screen_parts(screen, "Panel/MusicBtn"),
            "children": kids}, coins


def exit_screen():
    kids = [
        # Covers the menu behind it, so a click outside the panel presses nothing there.
        button("Blocker", "", (0, 0), (0, 0), [], [0, 0, 0, 0.6], sprite=""),
        image("Panel", "rounded_rect", (0, 0), (1000, 460), [0.08, 0.09, 0.15, 0.96], children=[
            text("Question", "要离开吗? QUIT THE GAME?", (0, 110), (940, 120), 60, WHITE),
            button("YesBtn", "是 YES", (-220, -100), (360, 110), [action(MENU, "ExitGameScr", "ExitGame")],
                   BUTTON_DARK),
            button("NoBtn", "否 NO", (220, -100), (360, 110), [action(MENU, "ExitGameScr", "OpenCloseMenu")]),
        ]),
    ]
    kids[0]["components"][0] = full_rect()
    return {"name": "Exit_Screen", "active": False, "components": screen_parts("Exit_Screen", "Panel/NoBtn"),
            "children": kids}


def level_button():
    return add_click_sounds({"name": "LevelBtn", "components": [
        rect((0, 0), (104, 104)),
        {"type": "Image", "sprite": "level_tile_0"},
        {"type": "Button", "onClick": [action(".", "LevelBtn_Script", "SelectLevel")]},
        {"type": "LevelBtn_Script", "LevelNo_Text": {"ref": "Number"}, "Highlighter": {"ref": "Highlight"},
         "Lock": {"ref": "Lock"}, "levelImages": ["level_tile_%d" % i for i in range(4)]}],
        "children": [
            image("Highlight", "ring", (0, 0), (134, 134), GOLD, active=False),
            text("Number", "1", (0, 4), (100, 80), 50, WHITE),
            image("Lock", "lock", (30, -30), (54, 54)),
        ]})


def sound_players():
    with open(os.path.join(ROOT, "scenes", "Brawl.json")) as f:
        street = json.load(f)
    driver = next(o for o in street["objects"] if o.get("name") == "GamePlayManager")
    noise = copy.deepcopy(next(c for c in driver["components"] if c["type"] == "MakeNoise"))
    music = copy.deepcopy(next(c for c in driver["components"] if c["type"] == "GiveMeTheMusic"))
    music["_menu"] = True
    return [noise, music]


# The menu's screen changes are silent by themselves: each button carries its
# click (game/audio/button_sound.h). Buttons that start something sound
# "ButtonStart", the rest "CharSelect"; the joystick toggle plays its own.
START_BUTTONS = {"PlayBtn", "HeroesBtn", "RateBtn", "MoreGamesBtn", "BuyBtn", "NextBtn", "FightBtn"}
SILENT_BUTTONS = {"JoyBtn", "Blocker"}


def add_click_sounds(o):
    comps = o.get("components", [])
    if any(c["type"] == "Button" for c in comps) and o["name"] not in SILENT_BUTTONS:
        comps.append({"type": "ButtonSound",
                      "_sound": "ButtonStart" if o["name"] in START_BUTTONS else "CharSelect"})
    for child in o.get("children", []):
        add_click_sounds(child)
    return o


def scene():
    _, looks = hero_model(None)
    main, c0 = main_screen()
    car, c1 = car_screen(looks)
    level, c2 = level_screen()
    settings, c3 = settings_screen()
    ui = add_click_sounds({"name": UI, "components": [{"type": "Canvas", "sortingOrder": 10}],
                           "children": [main, car, level, settings, exit_screen()]})
    screens = "%s/" % UI
    handler = {"type": "MenuHandler_Script",
               "MainMenu_Screen": {"ref": screens + "MainMenu_Screen"},
               "CarSelection_Screen": {"ref": screens + "CarSelection_Screen"},
               "LevelSelection_Screen": {"ref": screens + "LevelSelection_Screen"},
               "Settings_Screen": {"ref": screens + "Settings_Screen"},
               "Exit_Screen": {"ref": screens + "Exit_Screen"},
               "Coins_Text": [{"ref": c} for c in (c0, c1, c2, c3)],
               "Car_Preview": {"ref": "HeroPreview"}}
    menu = {"name": MENU, "tag": "GameController",
            "components": [handler] + sound_players() + [{"type": "ExitGameScr", "_menu": {"ref": screens + "Exit_Screen"}}]}
    return {"objects": [
        {"name": "Lighting", "components": [{"type": "SceneLighting", "sunDirection": [-0.6, -0.45, 0.55],
                                             "sunColor": [1.0, 0.82, 0.62], "ambient": [0.42, 0.4, 0.5],
                                             "fogColor": [0.95, 0.7, 0.55], "fogStart": 18, "fogEnd": 70,
                                             "clearColor": [0.98, 0.66, 0.45]}]},
        {"prefab": "templates/street/Downtown", "name": "Backdrop"},
        {"name": "MenuCamera", "tag": "MainCamera", "position": [8.2, 1.75, 2.0], "rotation": [5, -90, 0],
         "components": [{"type": "Camera", "fieldOfView": 40}]},
        stand("HeroPreview", None, STAND, active=False),
        menu,
        ui,
    ]}


def write(rel, doc):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("templates/ui/LevelBtn.json", level_button())
    write("scenes/Menu.json", scene())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the main menu scene, its level button and the gallery's placeholder hero.

    python3 tools/content/make_main_menu_scene.py

content/scenes/MainMenu_Scene.json: MenuManager's three panels over a street at
night with the gallery's hero on a plinth: the main panel (difficulty ring,
level stepper, orange counter, the video offer, links, credits and settings,
the way to the other menu), the hero gallery (name, four stat rows with bars,
prices and upgrade buttons, combos, buy or play) and the level panel (a grid of
numbered buttons). content/templates/ui/MainMenuLevelBtn.json: the level
button. content/templates/menu/ComingSoon.json: the gallery's last entry, a
dark stand-in announcing more heroes.

The widget helpers and the look come from the menu scene's generator, so both
menus read as one game."""

import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_menu_scene as m  # noqa: E402

ROOT = m.ROOT
UI = "MainMenuUI"
MENU = "MenuManager"
HEROES = ["templates/heroes/Rico", "templates/heroes/Lena", "templates/heroes/Bruno", "templates/menu/ComingSoon"]
DIFFICULTY_COLOURS = [[0.45, 0.9, 0.4, 1], [1.0, 0.85, 0.25, 1], [1.0, 0.5, 0.15, 1], [0.95, 0.2, 0.2, 1]]
TOTAL_LEVELS = 50
STAND = [0, 0, 3.2]
GREY = [1, 1, 1, 0.55]


def op(method):
    return [m.action(MENU, "MenuManager", method)]


def screen_parts(screen, first, back=None):
    """A panel traced when it opens, worked by keys and a controller."""
    scope = {"type": "FocusScope", "firstSelected": {"ref": "%s/%s/%s" % (UI, screen, first)}}
    if back:
        scope["backButton"] = {"ref": "%s/%s/%s" % (UI, screen, back)}
    return [m.full_rect(), {"type": "UiScreen"}, scope]


def arrow(name, pos, method, left, size=110):
    b = m.button(name, "", pos, (size, size), op(method), [1, 1, 1, 0.95], sprite="arrow")
    if left:
        b["rotation"] = [0, 0, 180]
    return b


def stepper(name, caption, y, prev, nxt, value_text):
    """A caption, the left arrow, the value and the right arrow on one line."""
    return {"name": name, "components": [m.rect((-560, y), (700, 130))], "children": [
        m.text("Caption", caption, (0, 62), (700, 50), 34, [1, 1, 1, 0.85]),
        arrow("Prev", (-280, -10), prev, True, 100),
        m.image("ValueBack", "rounded_rect", (0, -10), (420, 100), m.PANEL),
        m.text("Value", value_text, (0, -10), (400, 96), 58),
        arrow("Next", (280, -10), nxt, False, 100),
    ]}


def main_panel():
    screen = "MainPanel"
    kids = m.title("橙子乱斗", "ORANGE BRAWL", (-420, 350))
    kids += [
        stepper("Difficulty", "难度 DIFFICULTY", 120, "PrevDifficulty", "NextDifficulty", "Easy"),
        stepper("LevelStepper", "关卡 LEVEL", -60, "PrevLevel", "NextLevel", "Level 1"),
        m.button("PlayBtn", "开始 PLAY", (-560, -230), (560, 120), op("OpenCharacterSelection"), font=60),
        m.button("VideoBtn", "", (-560, -370), (560, 100), op("WatchVideoToGetCoins"), m.BUTTON_DARK, children=[
            m.image("OrangeIcon", "orange", (-200, 0), (70, 70)),
            m.text("Caption", "看视频 +50 FREE ORANGES", (40, 0), (440, 90), 34)]),
        m.button("SettingsBtn", "设置 SETTINGS", (-790, -480), (280, 80), op("OpenCloseCreditMenu"),
                 m.BUTTON_DARK, 32),
        m.button("RateBtn", "评分 RATE US", (-490, -480), (280, 80), op("RateUs"), m.BUTTON_DARK, 32,
                 children=[m.image("Star%d" % i, "star", (-100 + i * 50, 52), (44, 44), m.GOLD, active=False)
                           for i in range(5)]),
        m.button("MoreGamesBtn", "更多游戏 MORE", (-190, -480), (280, 80), op("MoreGames"), m.BUTTON_DARK, 32),
        m.button("PrivacyBtn", "隐私 PRIVACY", (110, -480), (280, 80), op("PrivacyURL"), m.BUTTON_DARK, 32),
        m.button("OtherMenuBtn", "经典菜单 CLASSIC MENU", (640, -480), (500, 80),
                 [m.action("%s/%s/OtherMenuBtn" % (UI, screen), "SceneLink", "Load")], m.BUTTON_DARK, 32,
                 extra=[{"type": "SceneLink", "scene": "Menu"}]),
    ]
    return {"name": screen, "components": screen_parts(screen, "PlayBtn"), "children": kids}


def stat_row(name, caption, icon, y):
    """One stat of the hero: icon and caption, value, bar, price and the upgrade button."""
    return {"name": name, "components": [m.rect((0, y), (760, 96))], "children": [
        m.image("Icon", icon, (-340, 0), (64, 64)),
        m.text("Caption", caption, (-210, 18), (200, 44), 30, [1, 1, 1, 0.85], "MiddleLeft"),
        m.text("Value", "0.0", (-210, -22), (200, 44), 36, m.WHITE, "MiddleLeft"),
        m.image("BarBack", "rounded_rect", (60, 0), (300, 30), [0.1, 0.1, 0.14, 0.95]),
        {"name": "Bar", "components": [m.rect((60, 0), (292, 22)),
                                       {"type": "Image", "sprite": "", "color": m.ORANGE,
                                        "fillMethod": "Horizontal", "fillOrigin": 0}]},
        m.image("PriceIcon", "orange", (228, 0), (44, 44)),
        m.text("Price", "0", (290, 0), (70, 50), 34, m.GOLD, "MiddleLeft"),
        m.button(name[:-len("Row")] + "UpBtn", "+", (352, 0), (76, 76), op("Upgrade" + name[:-len("Row")]), font=56),
    ]}


def upgrade_ui(row):
    base = "%s/HeroPanel/UpgradePanel/%s/" % (UI, row)
    return {"Value": {"ref": base + "Value"}, "Price": {"ref": base + "Price"}, "Bar": {"ref": base + "Bar"},
            "Btn": {"ref": base + row[:-len("Row")] + "UpBtn"}}


def hero_panel():
    screen = "HeroPanel"
    rows = [stat_row("HealthRow", "生命 HEALTH", "heart", 150),
            stat_row("WeaponTecniqueRow", "武器 WEAPON", "star", 50),
            m.text("Combos", "0 Combos", (0, -40), (760, 60), 38, m.GOLD),
            stat_row("PunchPowerRow", "拳 PUNCH", "fist", -130),
            stat_row("KickPowerRow", "腿 KICK", "foot", -230)]
    panel = m.image("UpgradePanel", "rounded_rect", (-520, -70), (800, 560), m.PANEL, children=rows)
    panel["components"].append({"type": "CanvasGroup"})
    kids = [
        m.text("Title", "选择英雄 CHOOSE A HERO", (-520, 385), (1000, 100), 72, m.ORANGE),
        m.text("HeroName", "", (-520, 300), (800, 90), 70),
        panel,
        arrow("PrevBtn", (-60, -20), "PrevChar", True, 130),
        arrow("NextBtn", (740, -20), "NextChar", False, 130),
        {"name": "PlayBtns", "components": [m.rect((340, -400), (800, 120))], "children": [
            m.button("FightBtn", "开打! FIGHT!", (-200, 0), (380, 110), op("PlaySteppedLevel"), font=50),
            m.button("LevelsBtn", "关卡 LEVELS", (200, 0), (380, 110), op("OpenLevelSelection"), m.BUTTON_DARK,
                     44)]},
        m.button("BuyBtn", "", (340, -400), (460, 110), op("UnlockCharacter"), children=[
            m.text("Caption", "购买 BUY", (-90, 0), (220, 100), 50),
            m.image("OrangeIcon", "orange", (50, 0), (64, 64)),
            m.text("Price", "0", (150, 0), (140, 90), 50, m.WHITE, "MiddleLeft")]),
        m.image("ComingSoon", "rounded_rect", (340, -400), (760, 110), [0.6, 0.08, 0.06, 0.92], children=[
            m.text("Notice", "更多英雄即将到来 MORE HEROES SOON", (0, 0), (740, 100), 42)]),
        m.button("BackBtn", "返回 BACK", (-770, -470), (300, 96), op("CharacterSelectionBack"), m.BUTTON_DARK, 44),
    ]
    return {"name": screen, "active": False, "components": screen_parts(screen, "NextBtn", "BackBtn"),
            "children": kids}


def level_panel():
    screen = "LevelPanel"
    kids = [
        m.image("Backing", "rounded_rect", (0, -20), (1500, 860), [0.05, 0.06, 0.1, 0.9]),
        m.text("Title", "选择关卡 CHOOSE A LEVEL", (0, 440), (640, 110), 52, m.ORANGE),
        {"name": "Grid", "components": [m.rect((0, -20), (1400, 700)),
                                        {"type": "LevelGrid", "columns": 10, "cellSize": [104, 104],
                                         "spacing": [24, 24]}]},
        m.button("BackBtn", "返回 BACK", (-770, -470), (300, 96), op("LevelSelectionBack"), m.BUTTON_DARK, 44),
    ]
    return {"name": screen, "active": False, "components": screen_parts(screen, "BackBtn", "BackBtn"),
            "children": kids}


def credits_panel():
    """The credits with the sound settings; its caption is set by the menu."""
    path = "%s/Credits/Panel" % UI
    panel = [
        m.text("Caption", "", (0, 330), (900, 100), 80, m.ORANGE),
        m.text("MusicCaption", "音乐 MUSIC", (-170, 180), (500, 90), 52, m.WHITE, "MiddleLeft"),
        m.button("MusicBtn", "", (250, 180), (120, 120), [m.action(path + "/MusicBtn", "MusicOnOff", "OnClickEvent")],
                 m.WHITE, sprite="music_on",
                 extra=[{"type": "MusicOnOff", "_image": {"ref": path + "/MusicBtn"},
                         "_sprites": ["music_off", "music_on"]}]),
        m.text("SoundCaption", "音效 SOUND", (-170, 40), (500, 90), 52, m.WHITE, "MiddleLeft"),
        m.button("SoundBtn", "", (250, 40), (120, 120), [m.action(path + "/SoundBtn", "SoundOnOff", "OnClickEvent")],
                 m.WHITE, sprite="sound_on",
                 extra=[{"type": "SoundOnOff", "_image": {"ref": path + "/SoundBtn"},
                         "_sprites": ["sound_off", "sound_on"]}]),
        m.text("Credits", "橙子乱斗 ORANGE BRAWL · a game by the orangebrawl team", (0, -110), (1000, 60), 32),
        m.button("TermsBtn", "条款 TERMS", (-200, -220), (340, 90), op("TermsURL"), m.BUTTON_DARK, 36),
        m.button("CloseBtn", "关闭 CLOSE", (200, -220), (340, 90), op("OpenCloseCreditMenu"), font=40),
    ]
    kids = [m.button("Blocker", "", (0, 0), (0, 0), [], [0, 0, 0, 0.6], sprite=""),
            m.image("Panel", "rounded_rect", (0, 0), (1100, 800), [0.08, 0.09, 0.15, 0.96], children=panel)]
    kids[0]["components"][0] = m.full_rect()
    scope = {"type": "FocusScope", "firstSelected": {"ref": path + "/CloseBtn"},
             "backButton": {"ref": path + "/CloseBtn"}}
    return {"name": "Credits", "active": False, "components": [m.full_rect(), {"type": "UiScreen"}, scope], "children": kids}


def counter():
    bar = m.image("CoinBar", "rounded_rect", (-36, -112), (330, 96), m.PANEL, anchor=(1, 1), children=[
        m.image("OrangeIcon", "orange", (-110, 0), (80, 80)),
        m.text("Coins", "0", (40, 0), (200, 80), 54, m.GOLD, "MiddleRight"),
    ])
    bar["components"][0]["pivot"] = [1, 1]
    return bar


def level_button():
    return {"name": "LevelBtn", "components": [
        m.rect((0, 0), (104, 104)),
        {"type": "Image", "sprite": "", "color": [0, 0, 0, 0]},
        {"type": "Button", "onClick": [m.action(".", "LevelBtn", "LevelSelected")]},
        {"type": "LevelBtn", "unlockedImg": {"ref": "Unlocked"}, "lockedImg": {"ref": "Locked"},
         "levelNoText": {"ref": "Number"}}],
        "children": [
            m.image("Unlocked", "level_tile_1", (0, 0), (104, 104)),
            m.image("Locked", "level_tile_1", (0, 0), (104, 104), [0.45, 0.45, 0.5, 1], children=[
                m.image("Lock", "lock", (30, -30), (54, 54))]),
            m.text("Number", "01", (0, 4), (100, 80), 46),
        ]}


def coming_soon():
    """A dark stand-in of the default hero: a catalogue entry that is never played."""
    model, _ = m.hero_model(None)
    model["components"] = [c for c in model["components"] if c["type"] != "MaterialChanger_"]
    for c in model["components"]:
        if c["type"] == "MannequinRenderer":
            c["style"] = {"shirt": [0.06, 0.06, 0.08], "trousers": [0.06, 0.06, 0.08], "shoes": [0.05, 0.05, 0.06],
                          "hair": [0.05, 0.05, 0.06], "gloves": [0.06, 0.06, 0.08], "skin": [0.08, 0.08, 0.1],
                          "hairStyle": "Short"}
    return {"name": "ComingSoon", "components": [
        {"type": "CharacterControl", "_dontRun": True},
        {"type": "PlayerControl", "_name": "???", "_id": -1, "_unlocked": False}],
        "children": [model]}


def scene():
    ui_path = UI + "/"
    manager = {
        "type": "MenuManager",
        "_orangeCountText": {"ref": ui_path + "CoinBar/Coins"},
        "_levelText": {"ref": ui_path + "MainPanel/LevelStepper/Value"},
        "_prewLevelBtn": {"ref": ui_path + "MainPanel/LevelStepper/Prev"},
        "_nextLevelBtn": {"ref": ui_path + "MainPanel/LevelStepper/Next"},
        "_diffucultyText": {"ref": ui_path + "MainPanel/Difficulty/Value"},
        "_diffucultyColors": DIFFICULTY_COLOURS,
        "_credits": {"ref": ui_path + "Credits"},
        "_creditsInfoText": {"ref": ui_path + "Credits/Panel/Caption"},
        "_uIfader": {"ref": "Fader/Image"},
        "mainMenu": {"ref": ui_path + "MainPanel"},
        "characterSelection": {"ref": ui_path + "HeroPanel"},
        "levelSelection": {"ref": ui_path + "LevelPanel"},
        "levelSelectContent": {"ref": ui_path + "LevelPanel/Grid"},
        "stars": [{"ref": ui_path + "MainPanel/RateBtn/Star%d" % i} for i in range(5)],
        "totalLevels": TOTAL_LEVELS,
        "levelBtn": "templates/ui/MainMenuLevelBtn",
        "_watchVideoBtn": {"ref": ui_path + "MainPanel/VideoBtn"},
        "_watchVideoText": {"ref": ui_path + "MainPanel/VideoBtn/Caption"},
        "_playersHolder": {"ref": "PlayersHolder"},
        "_characters": HEROES,
        "_commingSoonText": {"ref": ui_path + "HeroPanel/ComingSoon"},
        "_playBtn": {"ref": ui_path + "HeroPanel/PlayBtns"},
        "_unlockBtn": {"ref": ui_path + "HeroPanel/BuyBtn"},
        "_unlockPriceText": {"ref": ui_path + "HeroPanel/BuyBtn/Price"},
        "_upgradePanel": {"ref": ui_path + "HeroPanel/UpgradePanel"},
        "_playerName": {"ref": ui_path + "HeroPanel/HeroName"},
        "_healthUI": upgrade_ui("HealthRow"),
        "_weaponTecniqueUI": upgrade_ui("WeaponTecniqueRow"),
        "_punchPowerUI": upgrade_ui("PunchPowerRow"),
        "_kickPowerUI": upgrade_ui("KickPowerRow"),
        "_comboCount": {"ref": ui_path + "HeroPanel/UpgradePanel/Combos"},
    }
    ui = {"name": UI, "components": [{"type": "Canvas", "sortingOrder": 10}],
          "children": [main_panel(), hero_panel(), level_panel(), counter(), credits_panel()]}
    fader = {"name": "Fader", "components": [{"type": "Canvas", "sortingOrder": 40}], "children": [
        {"name": "Image", "components": [m.full_rect(), {"type": "Image", "sprite": "", "color": [0, 0, 0, 1]},
                                         {"type": "UIFader", "img": {"ref": "Fader/Image"}}]}]}
    holder = {"name": "PlayersHolder", "position": STAND, "rotation": [0, -30, 0], "children": [
        {"name": "Plinth", "position": [0, -0.04, 0], "scale": [1.5, 0.1, 1.5],
         "components": [{"type": "MeshRenderer", "primitive": "Cylinder", "color": [0.85, 0.42, 0.08],
                         "shine": True}]},
        {"name": "Shadow", "position": [0, 0.02, 0], "components": [{"type": "BlobShadowRenderer", "radius": 0.55}]}]}
    return {"objects": [
        {"name": "Lighting", "components": [{"type": "SceneLighting", "sunDirection": [-0.5, -0.6, 0.4],
                                             "sunColor": [0.75, 0.8, 1.0], "ambient": [0.35, 0.36, 0.5],
                                             "fogColor": [0.16, 0.14, 0.3], "fogStart": 16, "fogEnd": 60,
                                             "clearColor": [0.12, 0.1, 0.26]}]},
        {"prefab": "templates/street/NeonStrip", "name": "Backdrop"},
        {"name": "MenuCamera", "tag": "MainCamera", "position": [8.2, 1.75, 2.0], "rotation": [5, -90, 0],
         "components": [{"type": "Camera", "fieldOfView": 40}]},
        holder,
        {"name": MENU, "tag": "GameController", "components": [manager] + m.sound_players()},
        ui,
        fader,
    ]}


def main():
    m.write("templates/ui/MainMenuLevelBtn.json", level_button())
    os.makedirs(os.path.join(ROOT, "templates", "menu"), exist_ok=True)
    m.write("templates/menu/ComingSoon.json", coming_soon())
    m.write("scenes/MainMenu_Scene.json", scene())


if __name__ == "__main__":
    main()

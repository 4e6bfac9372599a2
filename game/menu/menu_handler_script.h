#pragma once
// The menu scene's controller: it switches between the full-screen screens (main,
// hero looks, level selection, settings, exit), keeps the player's orange count on
// every coin label, opens the store links, quits, and starts play by loading the
// chosen level's scene. The hero screen and the level screen reach it through the
// static `instance`.
//
// The screens are designer references; `_TurnOffScreens` hides each of them in the
// order of `Screens`, so exactly one is shown after each `_Open_*` operation.

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/project.h"

namespace ob {

class Text;

// Which scene plays a chosen level, and as which level: the level buttons 0..8
// each have their own scene right after the menu in the build order; every later
// button plays in one of the scenes at offsets 3 to 10 from the menu, drawn at
// random (`randomOffset` is that draw, 3..10).
struct LevelScenePlan {
    int buildIndex = 0;
    int level = 1;
    bool operator==(const LevelScenePlan&) const = default;
};
LevelScenePlan PlanLevelScene(int levelButton, int menuBuildIndex, int randomOffset);

// The name of the menu scene whose build index the level streets count from.
inline constexpr const char* kMenuSceneName = "Menu";
// Draws the random offset PlanLevelScene needs for `levelButton` from the game's
// generator, and draws nothing for the buttons with a scene of their own (they
// get the first offset, which PlanLevelScene does not use for them).
int DrawLevelSceneOffset(int levelButton);
// The plan for level `level` (1-based) counted from the "Menu" scene of
// `project`, with `randomOffset` as PlanLevelScene takes it. Every way into a
// level (both menus and --level) goes through this, so a level number always
// plays in the same kind of street. Falls back to the Menu's usual index 2 when
// the project has no "Menu".
LevelScenePlan PlanLevel(const ProjectSettings& project, int level, int randomOffset);

class MenuHandler_Script : public Component {
  public:
    static void Describe(ComponentDesc<MenuHandler_Script>& d);  // menu_handler_script_fields.cpp

    // The live menu, set in Awake; null once it is destroyed.
    static inline Ref<MenuHandler_Script> instance;

    // ---- designer fields
    Ref<GameObject> MainMenu_Screen;
    Ref<GameObject> CarSelection_Screen;
    Ref<GameObject> LevelSelection_Screen;
    Ref<GameObject> Settings_Screen;
    Ref<GameObject> Exit_Screen;
    std::vector<Ref<Text>> Coins_Text;  // every label that shows the orange count
    Ref<GameObject> Car_Preview;        // the hero on its stand behind the main screen
    Ref<GameObject> LoadingScreen;      // optional; hidden at set-up

    // ---- run time
    std::vector<Ref<GameObject>> Screens;  // the five screens in the order above
    int _orangeCount = 0;                  // what the labels show; read from "OC" at start

    // Set-up, once when the menu is created: time scale 1, `instance`, the list of
    // screens, the loading overlay hidden.
    void Awake() override;
    // Once, in the first frame: every screen off, the main screen on, the orange
    // count read and shown.
    void Start() override;

    // Each hides every screen (and the preview), then shows its own; the main
    // screen shows the hero preview behind it.
    void _Open_MainMenu_Screen();
    void _Open_CarSelection_Screen();
    void _Open_LevelSelection_Screen();
    void _Open_Settings_Screen();
    void _TurnOffScreens();

    // The orange offer of the main screen: the next rewarded video pays oranges
    // (the ad component adds them to the saved total and to `_orangeCount`);
    // without an ad component it only refreshes the labels.
    void ShowRewardAd();
    // An interstitial when "InitFlow" is 1 or 2 (bound to buttons that show an
    // ad when pressed; starting play does the same).
    void _ShowAdOnClick();
    // Every coin label shows `_orangeCount`.
    void UpdateCoins();
    // Adds `count` (negative to spend), saves the total under "OC", refreshes.
    void SetOrangeCount(int count);
    // Starts the level chosen on the level screen ("CurrentLevelNo"): the scene by
    // PlanLevelScene loads behind the loading screen (ShowLoadingScreen: 1 s of
    // real time, then a background load), and the level number is
    // handed to its level driver through GlobalVariables::_level.
    void _StartGamePlay();
    // The app's own store page ("market://details?id=" and the package id) and the
    // maker's page in the store, opened through the device (validated there);
    // nothing happens without a device.
    void _RateUs();
    void _MoreGames();
    // Closes the game (at the end of this frame).
    void _Quit();

    void OnDestroy() override;

  private:
    void Show(const Ref<GameObject>& screen);
};

}  // namespace ob

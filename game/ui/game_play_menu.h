#pragma once
// The in-game screens' switchboard, on the gameplay scene's interface: it shows
// one panel at a time (the HUD, pause, game over, level complete), pauses and
// resumes the game, carries out the revive and doubling choices, and leaves the
// level behind a fade (restart, next level, back to "MainMenu_Scene").
//
// Panels by index in `_menus`: 0 the HUD, 1 pause, 2 game over, 3 level
// complete, 4 a strip shown together with the HUD (its pause button). A panel
// is open when its object is active; every opening operation closes all first.
//
// Keys, read every frame (Update, also while paused): Escape (a controller's
// Start) opens the pause screen from the HUD and closes it again; the window
// losing the focus (the FocusLost tap) pauses. The panels' own buttons are
// reached with the focus keys of engine/ui/focus.h.
//
// The time scale is 0 only while the pause panel is up: HUDMenu, LoadScene and
// the component's creation set it back to 1. Game over and completion leave it.
// Ad requests go to the ad component when there is one (ad_component.h) and are
// skipped otherwise.

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ob {

class UIFader;
class GamePlayManager;

class GamePlayMenu : public Component {
  public:
    static void Describe(ComponentDesc<GamePlayMenu>& d);

    static constexpr int kHud = 0, kPause = 1, kGameOver = 2, kLevelCompleted = 3, kHudExtra = 4;

    Ref<UIFader> _uIfader;                  // designer
    std::vector<Ref<GameObject>> _menus;    // designer, by the indices above
    Ref<GamePlayManager> _gamePlayManager;  // set by the level driver at set-up

    // Creation: time scale 1, the fader shown and fading in (1 s after 0.3 s).
    void Awake() override;
    // The pause keys (see the class comment).
    void Update() override;

    // ---- panels
    bool MenuIsAlreadyOpen(int ind) const;
    void CloseAllMenus();
    void OpenMenu(int ind);
    // Back to the HUD (and panel 4): unless the HUD is open already, "Pick", the
    // HUD's info texts cleared, the hero unhurtable until its first input, time
    // scale 1.
    void HUDMenu();
    // Opens the pause screen and stops the game (time scale 0), with "Pick" and
    // an interstitial, unless it is open already, the level is being decided
    // (the driver's _gameOver) or a game-over or level-complete screen is up.
    // Always ends with the level-number text shown.
    void PauseMenu();
    void GameOverMenu();
    void LevelCompletedMenu();

    // ---- choices
    // Pays half the level's oranges (never below 0), saves the total, revives.
    void ReviveForOrange();
    void WatchVideoToRevive();
    void Revive();
    void WatchVideoToDoubleOrange();
    void DoubleOrange();
    // "MainMenu_Scene" when the build has it; otherwise the log says so and the
    // level starts again.
    void GoToMenu();
    void RestartLevel();
    void RestartLevelExecute();
    // An interstitial first when "InitFlow" is 2, then NextLevelExecute.
    void NextLevel();
    // The next level's street (NextLevelScene), loaded at the end of the frame;
    // GlobalVariables::_level goes up by one.
    void NextLevelExecute();
    // Time scale 1, "Pick", the fade out (0.5 s after 0.5 s) and the scene
    // loading in the background (LoadAsync).
    void LoadScene(const std::string& name);
    Routine LoadAsync(std::string sceneName);

    // The build index of the next level's street: below level 9 the street after
    // the active one, from level 9 on kFirstLevelStreet + `randomStreet`, a draw
    // of 0..kRandomStreets - 1 (build indices 3 to 11). The level streets are
    // build indices kFirstLevelStreet to kFirstLevelStreet + kLevelStreets - 1
    // (Street01..Street10); a street after the last wraps to the first.
    static constexpr int kFirstLevelStreet = 3, kLevelStreets = 10, kRandomStreets = 9;
    static int NextLevelScene(int level, int activeIndex, int randomStreet);

  private:
    void PlaySfx(const char* name) const;
    void ShowLevelNumber() const;
    static void AskInterstitial();
};

}  // namespace ob

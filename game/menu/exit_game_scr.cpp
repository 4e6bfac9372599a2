/*
 * Toggles the exit panel and the time scale together, with the panel's own active flag as the
 * record of whether it is open.
 */
#include "game/menu/exit_game_scr.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace ob {

void ExitGameScr::Awake() {
    if (GameObject* menu = _menu.Get()) menu->SetActive(false);
}

void ExitGameScr::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OpenCloseMenu();
}

void ExitGameScr::OpenCloseMenu() {
    GameObject* menu = _menu.Get();
    // Without a panel the time scale is left alone, so the game is not paused with nothing to
    // close.
    if (!menu) return;
    if (!menu->activeSelf()) {
        // Read before the 0 is set below; the other way round, closing would restore 0.
        currentTimeScale = Time::timeScale();
        menu->SetActive(true);
        Time::SetTimeScale(0);
    } else {
        menu->SetActive(false);
        Time::SetTimeScale(currentTimeScale);
    }
}

void ExitGameScr::ExitGame() {
    Application::Quit();
}

}  // namespace ob

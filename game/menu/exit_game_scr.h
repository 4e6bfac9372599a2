#pragma once
// The exit panel of a scene: the back key (Escape, the device's back key; a
// controller's B) opens it and pauses the game behind it, and closes it again,
// restoring exactly the time scale that was in force before.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class ExitGameScr : public Component {
  public:
    static void Describe(ComponentDesc<ExitGameScr>& d);  // exit_game_scr_fields.cpp
    Ref<GameObject> _menu;                                // the exit panel
    float currentTimeScale = 1;                           // restored when the panel closes

    // Set-up: the panel hidden.
    void Awake() override;
    // Every frame: the back key going down opens or closes the panel.
    void Update() override;
    // Hidden: remembers the time scale, shows the panel, time scale 0. Shown:
    // hides it and restores the remembered time scale.
    void OpenCloseMenu();
    // Closes the game.
    void ExitGame();
};

}  // namespace ob

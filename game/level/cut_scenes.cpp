/*
 * Passes control from a cut scene back to the level driver, which hid the in-game interface before
 * creating the scene. That is why both Start methods switch gameUI on again.
 */
#include "game/level/cut_scenes.h"

#include "engine/core/world.h"
#include "game/level/game_play_manager.h"

namespace ob {

void ActivationCutScene::Awake() {
    gameManager = world()->FindObjectOfType<GamePlayManager>();
}

void ActivationCutScene::Start() {
    GamePlayManager* gm = gameManager.Get();
    if (!gm) return;
    gm->GameOver();
    if (GameObject* ui = gm->gameUI.Get()) ui->SetActive(true);
}

void WinActivationScene::Awake() {
    gameWinManager = world()->FindObjectOfType<GamePlayManager>();
}

void WinActivationScene::Start() {
    GamePlayManager* gm = gameWinManager.Get();
    if (!gm) return;
    if (GameObject* ui = gm->gameUI.Get()) ui->SetActive(true);
    gm->LevelCompLeted();
}

}  // namespace ob

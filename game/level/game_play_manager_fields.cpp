/*
 * Registers the level driver's designer fields and two operations under text names, so that
 * content can refer to them by those names. Each string is paired with a member pointer, and the
 * two are independent: renaming a member leaves the content name as it was.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/level/game_play_manager.h"

namespace ob {

void GamePlayManager::Describe(ComponentDesc<GamePlayManager>& d) {
    // KeepInPlayArea clamps x between _up and _down and, in a special-boss level, z between _left
    // and _right.
    d.field("_playerTemplate", &GamePlayManager::_playerTemplate)
        .field("_playLevel", &GamePlayManager::_playLevel)
        .field("_up", &GamePlayManager::_up)
        .field("_down", &GamePlayManager::_down)
        .field("_left", &GamePlayManager::_left)
        .field("_right", &GamePlayManager::_right)
        .field("winCutSceneTemplate", &GamePlayManager::winCutSceneTemplate)
        .field("gameOverCutSceneTemplate", &GamePlayManager::gameOverCutSceneTemplate)
        .field("gameCamera", &GamePlayManager::gameCamera)
        .field("gameUI", &GamePlayManager::gameUI)
        .field("readyText", &GamePlayManager::readyText)
        .field("levelNoTxt", &GamePlayManager::levelNoTxt)
        .op("RevivePlayer", &GamePlayManager::RevivePlayer)
        .op("DoubleOranges", &GamePlayManager::DoubleOranges);
}

}  // namespace ob

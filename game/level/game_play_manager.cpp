#include "game/level/game_play_manager.h"

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/give_me_the_music.h"
#include "game/audio/make_noise.h"
#include "game/control/player_control.h"
#include "game/data/global_variables.h"
#include "game/fighter/character_control.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_shake.h"
#include "game/level/cam_slow_motion_delay.h"

namespace ob {

void GamePlayManager::Awake() {
    _clampCharacterPositions = false;
    _makeNoise = GetComponent<MakeNoise>();
    _giveMeTheMusic = GetComponent<GiveMeTheMusic>();
    SpawnHero();
    FindCamera();
}

void GamePlayManager::Start() {
    Schedule("UnlockLeftRightCalculate", 0.5f, [this] { UnlockLeftRightCalculate(); });
}

void GamePlayManager::UnlockLeftRightCalculate() {
    _clampCharacterPositions = true;
}

void GamePlayManager::SpawnHero() {
    if (GlobalVariables::_player) _playerTemplate = GlobalVariables::_player;
    if (!_playerTemplate) {
        Log::Error("GamePlayManager: no hero template to spawn");
        return;
    }
    GameObject* spawnPoint = world()->Find("PlayerSpawnPos");
    if (!spawnPoint) {
        Log::Error("GamePlayManager: the scene has no \"PlayerSpawnPos\"");
        return;
    }
    GameObject* hero = world()->Instantiate(*_playerTemplate);
    containObject = hero;
    PlayerControl* player = hero->GetComponent<PlayerControl>();
    if (!player) {
        Log::Error("GamePlayManager: the hero template \"" + hero->name() + "\" has no PlayerControl");
        return;
    }
    _playerControl = player;
    player->InitProc();
    hero->transform()->SetPosition(spawnPoint->transform()->position());
    if (CharacterControl* fighter = player->_characterControl.Get()) {
        fighter->_gamePlayManager = this;
        fighter->_stayInStage = true;
        fighter->_dontRun = false;
    }
}

void GamePlayManager::FindCamera() {
    CamFollow* follow = world()->FindObjectOfType<CamFollow>();
    _camFollow = follow;
    if (follow) {
        if (GameObject* hero = containObject.Get()) {
            follow->SetPosition(hero->transform()->position());
            follow->_target = hero->transform();
        }
    }
    _camShake = world()->FindObjectOfType<CamShake>();
    _camSlowMotionDelay = world()->FindObjectOfType<CamSlowMotionDelay>();
}

}  // namespace ob

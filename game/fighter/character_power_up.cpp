// The hero's side of the power-up mode: what the fighter does when the
// animator's power-up state begins and ends, and how the mode ends when the
// power-up bar has drained. While _powerUpSpeedMultiplyer is above 1 the hero
// walks and animates 1.2 × faster, deals double damage and takes half (those
// rules live with movement, attacks and reactions).
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/audio/give_me_the_music.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/level/cam_follow.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_design_script.h"
#include "game/ui/color_effect_script.h"
#include "game/ui/power_up_script.h"

namespace ob {

namespace {

ColorEffectScript* ColorEffect(const CharacterControl& f) {
    return f.world()->FindObjectOfType<ColorEffectScript>();
}

void PlayMusic(const GamePlayManager* gm, const std::string& track) {
    if (gm)
        if (GiveMeTheMusic* music = gm->_giveMeTheMusic.Get()) music->PlayMusic(track);
}

// The music a level plays outside the power-up: its special-boss track, the boss
// track once a boss is in, else the street's own.
std::string LevelMusic(const GamePlayManager& gm) {
    const LevelDesignScript* design = gm._levelDesignScript.Get();
    if (design && design->_specialBossScene) return "SPBoss";
    if (gm._bossInTheScene) return "Boss";
    return "Game";
}

}  // namespace

void CharacterControl::PoweringUpStart() {
    _state = AnimStates::POWERINGUP;
    GamePlayManager* gm = _gamePlayManager.Get();
    if (gm)
        if (CamFollow* follow = gm->_camFollow.Get()) follow->PowerUpEffect();
    PlayVoice("PowerUp");
    PlayMusic(gm, "PowerUp");
    if (PowerUpScript* bar = world()->FindObjectOfType<PowerUpScript>())
        if (Text* caption = bar->_powerUpInfoText.Get()) caption->gameObject()->SetActive(true);
    if (ColorEffectScript* effect = ColorEffect(*this)) effect->PowerUpEffect();
    ShowDustEffectLand();
    PowerUpStart();
}

void CharacterControl::PowerUpStart() {
    _powerUpSpeedMultiplyer = 1.2f;
    SetAnimFloat("IdleSpeed", _idle._animationSpeed * 1.2f);
    SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
    for (const Ref<GameObject>& effect : {powerUpEffectLeft, powerUpEffectRight})
        if (GameObject* e = effect.Get()) e->SetActive(true);
}

void CharacterControl::PoweringUpEnd() {
    GamePlayManager* gm = _gamePlayManager.Get();
    CamFollow* follow = gm ? gm->_camFollow.Get() : nullptr;
    if (!follow) return;
    if (gm->_bossInTheScene)
        follow->BossEffect();
    else
        follow->Reset();
}

void CharacterControl::PowerUpEnd() {
    if (PlayerControl* player = _playerControl.Get()) player->_poweredUp = false;
    _powerUpSpeedMultiplyer = 1;
    SetAnimFloat("IdleSpeed", _idle._animationSpeed);
    SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
    for (const Ref<GameObject>& effect : {powerUpEffectLeft, powerUpEffectRight})
        if (GameObject* e = effect.Get()) e->SetActive(false);
    if (ColorEffectScript* effect = ColorEffect(*this)) effect->DisableEffect();
    // A lost level keeps its game-over music.
    if (GamePlayManager* gm = _gamePlayManager.Get(); gm && !gm->_gameOver) PlayMusic(gm, LevelMusic(*gm));
}

}  // namespace ob

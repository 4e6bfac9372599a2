#include "game/register.h"

#include "engine/anim/animator_component.h"
#include "engine/core/component_registry.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene_render.h"
#include "engine/ui/widgets.h"
#include "game/audio/give_me_the_music.h"
#include "game/audio/make_noise.h"
#include "game/control/enemy_control.h"
#include "game/control/placed_enemies.h"
#include "game/control/player_control.h"
#include "game/fighter/animation_events.h"
#include "game/fighter/character_control.h"
#include "game/fighter/flicker.h"
#include "game/fighter/state_hooks.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_shake.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_design_script.h"
#include "game/ui/color_effect_script.h"
#include "game/ui/hand_pointer.h"
#include "game/ui/hud_script.h"
#include "game/ui/power_up_script.h"

namespace ob {

namespace {

void RegisterFighter() {
    Register<CharacterControl>("CharacterControl")
        // switches
        .field("_dontRun", &CharacterControl::_dontRun)
        .field("_stayInStage", &CharacterControl::_stayInStage)
        .field("_cinsiyet", &CharacterControl::_cinsiyet)
        // movement tuning
        .field("_rotSpeed", &CharacterControl::_rotSpeed)
        .field("_speed", &CharacterControl::_speed)
        .field("_jumpForce", &CharacterControl::_jumpForce)
        .field("_hitZdistance", &CharacterControl::_hitZdistance)
        .field("_standUpTime", &CharacterControl::_standUpTime)
        // animations and attacks
        .field("_idle", &CharacterControl::_idle)
        .field("_walk", &CharacterControl::_walk)
        .field("_test", &CharacterControl::_test)
        .field("_punches", &CharacterControl::_punches)
        .field("_kicks", &CharacterControl::_kicks)
        .field("_roleFight", &CharacterControl::_roleFight)
        .field("_punchBacks", &CharacterControl::_punchBacks)
        .field("_kickBacks", &CharacterControl::_kickBacks)
        .field("_jumpPunches", &CharacterControl::_jumpPunches)
        .field("_jumpKicks", &CharacterControl::_jumpKicks)
        .field("_groundPunches", &CharacterControl::_groundPunches)
        .field("_groundKicks", &CharacterControl::_groundKicks)
        .field("_reactions", &CharacterControl::_reactions)
        // weapons
        .field("LeftHandWeaponHolder", &CharacterControl::LeftHandWeaponHolder)
        .field("RightHandWeaponHolder", &CharacterControl::RightHandWeaponHolder)
        .field("_bothtHandWeapon", &CharacterControl::_bothtHandWeapon)
        .field("_leftHandWeapon", &CharacterControl::_leftHandWeapon)
        .field("_rightHandWeapon", &CharacterControl::_rightHandWeapon)
        // grabbing
        .field("_grabEmpty", &CharacterControl::_grabEmpty)
        .field("_standingGrabs", &CharacterControl::_standingGrabs)
        .field("_groundGrabs", &CharacterControl::_groundGrabs)
        // blob shadow
        .field("_blobShadowSize", &CharacterControl::_blobShadowSize)
        .field("_distanceScale", &CharacterControl::_distanceScale)
        .field("_followTerrainRotation", &CharacterControl::_followTerrainRotation)
        .field("_rayDist", &CharacterControl::_rayDist)
        .field("_yoffset", &CharacterControl::_yoffset)
        // effects, damage, bounds margin, power-up values
        .field("_customHitEffect", &CharacterControl::_customHitEffect)
        .field("_roleDamage", &CharacterControl::_roleDamage)
        .field("_wallCheckDist", &CharacterControl::_wallCheckDist)
        .field("_powerUpAttackValue", &CharacterControl::_powerUpAttackValue)
        .field("_powerUpHitValue", &CharacterControl::_powerUpHitValue);

    Register<AnimationEvents>("AnimationEvents");
    Register<Flicker>("Flicker")
        .field("flickerSpeedStart", &Flicker::flickerSpeedStart)
        .field("flickerSpeedEnd", &Flicker::flickerSpeedEnd)
        .field("Duration", &Flicker::Duration)
        .field("GFX", &Flicker::GFX);

    RegisterFighterHooks(AnimationAssets::Hooks());
}

void RegisterControl() {
    Register<PlayerControl>("PlayerControl")
        .field("_name", &PlayerControl::_name)
        .field("_portrait", &PlayerControl::_portrait)
        .field("_id", &PlayerControl::_id)
        .field("_unlocked", &PlayerControl::_unlocked)
        .field("_price", &PlayerControl::_price)
        .field("_healthUpPrice", &PlayerControl::_healthUpPrice)
        .field("_weaponTecUpPrice", &PlayerControl::_weaponTecUpPrice)
        .field("_punchUpgradePrice", &PlayerControl::_punchUpgradePrice)
        .field("_kickUpgradePrice", &PlayerControl::_kickUpgradePrice)
        .field("_health", &PlayerControl::_health)
        .field("_punchPower", &PlayerControl::_punchPower)
        .field("_kickPower", &PlayerControl::_kickPower)
        .field("_weaponTecnique", &PlayerControl::_weaponTecnique)
        .field("_eskivFreq", &PlayerControl::_eskivFreq);
    Register<EnemyControl>("EnemyControl")
        .field("_boss", &EnemyControl::_boss)
        .field("_health", &EnemyControl::_health)
        .field("_punchPower", &EnemyControl::_punchPower)
        .field("_kickPower", &EnemyControl::_kickPower)
        .field("_weaponTecnique", &EnemyControl::_weaponTecnique)
        .field("_name", &EnemyControl::_name)
        .field("_seeSawRange", &EnemyControl::_seeSawRange)
        .field("_seeDistance", &EnemyControl::_seeDistance)
        .field("_combatRate", &EnemyControl::_combatRate)
        .field("_attackFreq", &EnemyControl::_attackFreq)
        .field("_grabFreq", &EnemyControl::_grabFreq)
        .field("_defenceFreq", &EnemyControl::_defenceFreq)
        .field("_eskivFreq", &EnemyControl::_eskivFreq)
        .field("_avoidGrabFreq", &EnemyControl::_avoidGrabFreq)
        .field("_jumpAttackFreq", &EnemyControl::_jumpAttackFreq)
        .field("_canPickWeapon", &EnemyControl::_canPickWeapon)
        .field("_canLift", &EnemyControl::_canLift)
        .field("_canAttackWhilePlayerInAir", &EnemyControl::_canAttackWhilePlayerInAir)
        .field("_canPickBanana", &EnemyControl::_canPickBanana);
    Register<PlacedEnemies>("PlacedEnemies");
}

void RegisterAudio() {
    Register<MakeNoise>("MakeNoise")
        .field("_sourceCount", &MakeNoise::_sourceCount)
        .field("AudioList", &MakeNoise::AudioList)
        .field("sfxVolume", &MakeNoise::sfxVolume);
    Register<GiveMeTheMusic>("GiveMeTheMusic")
        .field("AudioList", &GiveMeTheMusic::AudioList)
        .field("musicVolume", &GiveMeTheMusic::musicVolume)
        .field("_menu", &GiveMeTheMusic::_menu);
}

void RegisterLevel() {
    // GamePlayManager registers with the level designs (RegisterLevelDesign).
    Register<CamFollow>("CamFollow")
        .field("_target", &CamFollow::_target)
        .field("_distanceToTarget", &CamFollow::_distanceToTarget)
        .field("_distanceToTargetB", &CamFollow::_distanceToTargetB)
        .field("_heightOffset", &CamFollow::_heightOffset)
        .field("_heightOffsetB", &CamFollow::_heightOffsetB)
        .field("_viewAngle", &CamFollow::_viewAngle)
        .field("_damp", &CamFollow::_damp)
        .field("_minLeft", &CamFollow::_minLeft)
        .field("_maxRight", &CamFollow::_maxRight);
    Register<CamShake>("CamShake")
        .field("camShakeX", &CamShake::camShakeX)
        .field("camShakeY", &CamShake::camShakeY)
        .field("camShakeZ", &CamShake::camShakeZ)
        .field("multiplier", &CamShake::multiplier)
        .field("randomize", &CamShake::randomize)
        .field("time", &CamShake::time);
    Register<CamSlowMotionDelay>("CamSlowMotionDelay")
        .field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale);
}

void RegisterUi() {
    Register<HUDScript>("HUDScript")
        .field("_playerPortrait", &HUDScript::_playerPortrait)
        .field("_playerNameText", &HUDScript::_playerNameText)
        .field("_playerHealthBar", &HUDScript::_playerHealthBar)
        .field("_enemyStatusHolder", &HUDScript::_enemyStatusHolder)
        .field("_enemyNameText", &HUDScript::_enemyNameText)
        .field("_enemyHealthBar", &HUDScript::_enemyHealthBar)
        .field("_levelNameText", &HUDScript::_levelNameText)
        .field("_levelProgressText", &HUDScript::_levelProgressText)
        .field("_levelBar", &HUDScript::_levelBar)
        .field("_levelBarHolders", &HUDScript::_levelBarHolders)
        .field("_collectedOrangeText", &HUDScript::_collectedOrangeText)
        .field("_colors", &HUDScript::_colors)
        .field("_hitText", &HUDScript::_hitText)
        .field("_InfoText", &HUDScript::_InfoText);
    Register<PowerUpScript>("PowerUpScript")
        .field("_gamePlayManager", &PowerUpScript::_gamePlayManager)
        .field("_powerUpInfoText", &PowerUpScript::_powerUpInfoText)
        .field("_powerUpBar", &PowerUpScript::_powerUpBar)
        .field("_dropValue", &PowerUpScript::_dropValue);
    Register<ImageEffectt>("ImageEffectt")
        .field("ColorTransition", &ImageEffectt::ColorTransition)
        .field("speed", &ImageEffectt::speed);
    Register<ColorEffectScript>("ColorEffectScript")
        .field("_effectVignette", &ColorEffectScript::_effectVignette)
        .field("_specialBoss", &ColorEffectScript::_specialBoss)
        .field("_powerUp", &ColorEffectScript::_powerUp);
    Register<HandPointer>("HandPointer")
        .field("speed", &HandPointer::speed)
        .field("delayBeforeStart", &HandPointer::delayBeforeStart)
        .field("alphaCurve", &HandPointer::alphaCurve);
}

}  // namespace

void RegisterGameComponents() {
    RegisterFighter();
    RegisterControl();
    RegisterAudio();
    RegisterLevel();
    RegisterLevelDesign();
    RegisterUi();
}

void RegisterEverything() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterGameComponents();
}

}  // namespace ob

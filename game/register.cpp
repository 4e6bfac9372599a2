/*
 * Binds the type names that scenes and templates use to the C++ classes behind them, one Register
 * call per class. The calls are grouped by area into private functions; RegisterGameComponents
 * runs those groups, and RegisterEverything runs the engine's registrations before it. Each string
 * repeats its class name to the letter, odd spellings included, so renaming a string breaks the
 * content that still uses the old one. A new component needs its header included above and a line
 * in one of the groups.
 */
#include "game/register.h"

#include "engine/anim/animator_component.h"
#include "engine/core/component_registry.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene_render.h"
#include "engine/ui/widgets.h"
#include "game/audio/button_sound.h"
#include "game/audio/give_me_the_music.h"
#include "game/audio/make_noise.h"
#include "game/control/breakable_obj.h"
#include "game/control/enemy_control.h"
#include "game/control/placed_enemies.h"
#include "game/control/player_control.h"
#include "game/control/simple_blob_shadow.h"
#include "game/control/weapons.h"
#include "game/fighter/animation_events.h"
#include "game/fighter/character_control.h"
#include "game/fighter/flicker.h"
#include "game/fighter/state_hooks.h"
#include "game/level/banana.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_shake.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/cut_scenes.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_design_script.h"
#include "game/level/orange.h"
#include "game/menu/charactor_selection_script.h"
#include "game/menu/deactivate_me.h"
#include "game/menu/exit_game_scr.h"
#include "game/menu/level_btn.h"
#include "game/menu/level_btn_script.h"
#include "game/menu/level_grid.h"
#include "game/menu/level_selection_script.h"
#include "game/menu/material_changer.h"
#include "game/menu/menu_handler_script.h"
#include "game/menu/menu_manager.h"
#include "game/menu/model_stand.h"
#include "game/menu/scene_link.h"
#include "game/menu/settings_toggles.h"
#include "game/menu/video_offer_button.h"
#include "game/ui/color_effect_script.h"
#include "game/ui/effects.h"
#include "game/ui/game_over_script.h"
#include "game/ui/game_play_menu.h"
#include "game/ui/hand_pointer.h"
#include "game/ui/hud_script.h"
#include "game/ui/level_completed_script.h"
#include "game/ui/loading_screen_script.h"
#include "game/ui/power_up_script.h"
#include "game/ui/text_effect.h"
#include "game/ui/ui_fader.h"

namespace ob {

namespace {

// Besides its three components, this group fills the hook table that AnimationAssets::Hooks()
// returns, which is why it has to run before animation controllers that name those hooks are
// loaded.
void RegisterFighter() {
    Register<CharacterControl>("CharacterControl");
    Register<AnimationEvents>("AnimationEvents");
    Register<Flicker>("Flicker");
    RegisterFighterHooks(AnimationAssets::Hooks());
}

void RegisterControl() {
    Register<PlayerControl>("PlayerControl");
    Register<EnemyControl>("EnemyControl");
    Register<PlacedEnemies>("PlacedEnemies");
    Register<Weapons>("Weapons");
    Register<BreakableObj>("BreakableObj");
    Register<SimpleBlobShadow>("SimpleBlobShadow");
}

// The music and sound toggles look for these two types in the scene to pass on a changed setting.
// ButtonSound also comes from game/audio but is registered with the menu group.
void RegisterAudio() {
    Register<MakeNoise>("MakeNoise");
    Register<GiveMeTheMusic>("GiveMeTheMusic");
}

void RegisterLevel() {
    Register<GamePlayManager>("GamePlayManager");
    Register<LevelDesignScript>("LevelDesignScript");
    Register<RandomEnemy>("RandomEnemy");
    Register<Orange>("Orange");
    Register<Banana>("Banana");
    Register<ActivationCutScene>("ActivationCutScene");
    Register<WinActivationScene>("WinActivationScene");
    Register<CamFollow>("CamFollow");
    Register<CamShake>("CamShake");
    Register<CamSlowMotionDelay>("CamSlowMotionDelay");
}

void RegisterUi() {
    Register<HUDScript>("HUDScript");
    Register<PowerUpScript>("PowerUpScript");
    // Works as a pair with ColorEffectScript, which fetches this component from its vignette
    // object and skips the colour change when it is absent, so content needs both names for a
    // coloured vignette.
    Register<ImageEffectt>("ImageEffectt");
    Register<ColorEffectScript>("ColorEffectScript");
    Register<HandPointer>("HandPointer");
    Register<LoadingScreen_Script>("LoadingScreen_Script");
    Register<UIFader>("UIFader");
    Register<GamePlayMenu>("GamePlayMenu");
    Register<GameOverScript>("GameOverScript");
    Register<LevelCompletedScript>("LevelCompletedScript");
    Register<TextEffect>("TextEffect");
    Register<FlickerEffect>("FlickerEffect");
    Register<ButtonFlicker>("ButtonFlicker");
    Register<TimeToLive>("TimeToLive");
    Register<RandomMaterials>("RandomMaterials");
}

// A menu class left out of this list still compiles, so a forgotten line shows up only when
// content that names the class is loaded.
void RegisterMenu() {
    Register<MenuHandler_Script>("MenuHandler_Script");
    Register<MenuManager>("MenuManager");
    Register<LevelBtn>("LevelBtn");
    Register<SceneLink>("SceneLink");
    Register<ButtonSound>("ButtonSound");
    Register<VideoOfferButton>("VideoOfferButton");
    Register<LevelSelection_Script>("LevelSelection_Script");
    Register<LevelBtn_Script>("LevelBtn_Script");
    Register<LevelGrid>("LevelGrid");
    Register<ModeTab_Btn>("ModeTab_Btn");
    Register<SkyBox_Btn>("SkyBox_Btn");
    Register<CharactorSelection_Script>("CharactorSelection_Script");
    Register<MaterialChanger_>("MaterialChanger_");
    Register<ModelStand>("ModelStand");
    // IconToggle has no line of its own: its Key and TellListener are pure virtual, so only the
    // concrete classes built on it can be created.
    Register<MusicOnOff>("MusicOnOff");
    Register<SoundOnOff>("SoundOnOff");
    Register<DynmJoyOnOff>("DynmJoyOnOff");
    Register<ExitGameScr>("ExitGameScr");
    Register<DeactivateMe>("DeactivateMe");
}

}  // namespace

void RegisterGameComponents() {
    RegisterFighter();
    RegisterControl();
    RegisterAudio();
    RegisterLevel();
    RegisterUi();
    RegisterMenu();
}

void RegisterEverything() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterGameComponents();
}

}  // namespace ob

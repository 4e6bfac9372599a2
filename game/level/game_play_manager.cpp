/*
 * Runs a level from set-up to result. Awake builds the level, spawns the hero and creates the
 * enemies hidden; Start brings on the first wave. Each defeat passes through EnemyDie to
 * WaveProgression, which asks WaveDirector what comes next and carries it out. Winning and losing
 * both end in a delayed call that hides the play and shows a cut scene, or goes straight to the
 * result. The wave index, _activeEnemies and the shared pool of oranges tie these steps together.
 */
#include "game/level/game_play_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/scene_render.h"
#include "engine/ui/widgets.h"
#include "game/audio/give_me_the_music.h"
#include "game/audio/make_noise.h"
#include "game/control/breakable_obj.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/data/config.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/data/level_scaling.h"
#include "game/fighter/character_control.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_shake.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/level_check.h"
#include "game/level/level_design_script.h"
#include "game/level/orange.h"
#include "game/level/wave_director.h"
#include "game/ui/ad_component.h"
#include "game/ui/color_effect_script.h"
#include "game/ui/game_over_script.h"
#include "game/ui/game_play_menu.h"
#include "game/ui/hand_pointer.h"
#include "game/ui/hud_script.h"
#include "game/ui/level_completed_script.h"
#include "game/ui/power_up_script.h"

namespace ob {

namespace {

// Fixed z bounds of a special-boss level, where Update does not derive them from the camera.
constexpr float kSpecialLeft = -4.5f;
constexpr float kSpecialRight = 5.5f;
constexpr float kViewAspect = 16.0f / 9.0f;  // the 1920×1080 reference view

// Switches an enemy and its shadow object together. Null is accepted, so callers can pass what a
// Ref returns without testing it first.
void SetShown(EnemyControl* enemy, bool shown) {
    if (!enemy) return;
    if (CharacterControl* f = enemy->_characterControl.Get())
        if (GameObject* shadow = f->_ShadowTransform.gameObject()) shadow->SetActive(shown);
    enemy->gameObject()->SetActive(shown);
}

// Also sweeps out references whose enemy no longer exists, so the list's size can be used as a
// count afterwards.
void Remove(std::vector<Ref<EnemyControl>>& list, EnemyControl* enemy) {
    std::erase_if(list, [enemy](const Ref<EnemyControl>& e) { return e.Get() == enemy || !e; });
}

}  // namespace

// ---------------------------------------------------------------- set-up

void GamePlayManager::Awake() {
    _gameOver = _levelCompleted = _bossInTheScene = _clampCharacterPositions = false;
    _makeNoise = GetComponent<MakeNoise>();
    _giveMeTheMusic = GetComponent<GiveMeTheMusic>();
    // Without _playLevel there is only a hero, who may run at once, and a camera: no interface,
    // waves or enemies.
    if (!_playLevel) {
        SpawnHero();
        FindCamera();
        if (PlayerControl* p = _playerControl.Get())
            if (CharacterControl* f = p->_characterControl.Get()) f->_dontRun = false;
        return;
    }
    _hUDScript = world()->FindObjectOfType<HUDScript>(true);
    _powerUpScript = world()->FindObjectOfType<PowerUpScript>(true);
    if (PowerUpScript* bar = _powerUpScript.Get()) bar->_gamePlayManager = this;
    _handPointer = world()->FindObjectOfType<HandPointer>(true);
    if (HandPointer* hand = _handPointer.Get()) hand->_gamePlayManager = this;
    _gamePlayMenu = world()->FindObjectOfType<GamePlayMenu>(true);
    if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->_gamePlayManager = this;
    _gameOverScript = world()->FindObjectOfType<GameOverScript>(true);
    _levelCompletedScript = world()->FindObjectOfType<LevelCompletedScript>(true);
    _colorEffectScript = world()->FindObjectOfType<ColorEffectScript>(true);
    if (ColorEffectScript* effect = _colorEffectScript.Get()) {
        if (GameObject* vignette = effect->_effectVignette.Get()) vignette->SetActive(false);
        effect->Init();
    }

    _currentLevel = GlobalVariables::_level;
    Log::Info("GamePlayManager: level " + std::to_string(_currentLevel));
    // Level 0 is played as level 1, so BuildLevel loads "Levels/Level1" unless a design is already
    // placed in the scene.
    if (_currentLevel == 0) _currentLevel = 1;
    // Needs _colorEffectScript, found above, for the special-boss look, and provides the design
    // that the checks below read.
    BuildLevel();
    // A level that could never be won or lost is refused now, with its reason.
    if (LevelDesignScript* checked = _levelDesignScript.Get())
        if (std::string why = LevelDesignProblem(*checked); !why.empty())
            throw ContentError("level " + std::to_string(_currentLevel) + ": " + why);
    if (std::string why = LevelSceneProblem(*world()); !why.empty())
        throw ContentError("level " + std::to_string(_currentLevel) + ": " + why);
    // The hero comes before the camera, which is placed on containObject, and before SetUpEnemies,
    // which hands the hero's fighter to each enemy.
    SpawnHero();
    FindCamera();
    LevelDesignScript* design = _levelDesignScript.Get();
    if (CamFollow* follow = _camFollow.Get(); follow && design) follow->_minLeft = design->_startPoint;

    CharacterControl* hero = _playerControl ? _playerControl->_characterControl.Get() : nullptr;
    if (HUDScript* hud = _hUDScript.Get()) {
        if (PlayerControl* p = _playerControl.Get()) hud->ChangePlayerNamePortrait(p->_name, p->_portrait);
        if (hero) hud->ChangePlayerHealth(hero->_maximumHealth, hero->_currentHealth);
        hud->ChangeLevelName(_currentLevel);
        hud->ChangeLevelStatus(0);
    }
    _collectedOranges = 0;
    if (HUDScript* hud = _hUDScript.Get()) hud->ChangeCollectedOrangeText(0);

    if (design) {
        for (Wave& w : design->_waves) {
            w._stillEnemies.clear();
            w._waveEnemies.clear();
            w._bossEnemies.clear();
            // Each new enemy goes into two lists. The wave's own list shrinks as enemies spawn or
            // die, while the driver's object list keeps them for the whole level so that
            // OnLevelFail can hide them.
            auto make = [&](const PrefabRef& t, Vec3 at, std::vector<Ref<EnemyControl>>& list,
                            std::vector<Ref<GameObject>>& objects) {
                if (!t) return;
                GameObject* o = world()->Instantiate(*t, at, Quat{});
                objects.push_back(o);
                if (EnemyControl* e = o->GetComponent<EnemyControl>())
                    list.push_back(e);
                else
                    Log::Error("GamePlayManager: the enemy template \"" + o->name() +
                               "\" has no EnemyControl");
            };
            for (const StillEnemy& s : w.stillEnemies)
                make(s._enemy, s._position, w._stillEnemies, currentStillEnemies);
            // Wave enemies and bosses are made at the origin, since SpawnEnemy gives them their
            // place later. Making every wave now lets SetUpEnemies count the whole level for its
            // progress and orange shares.
            for (const PrefabRef& t : w.waweEnemies)
                make(t, {}, w._waveEnemies, currentWaveEnemies);
            for (const PrefabRef& t : w.bossEnemies)
                make(t, {}, w._bossEnemies, currentBossEnemies);
        }
    }
    _currentWaveInd = 0;
    SetUpEnemies();
    FillProps();
    // The running total starts from the saved one. PickOrange raises it in memory, and it is
    // written back when the level is won or lost.
    _totalOranges = DataFunctions::GetIntData(Keys::Oranges);
    if (hero) hero->_dontRun = false;
}

void GamePlayManager::BuildLevel() {
    if (LevelDesignScript* placed = world()->FindObjectOfType<LevelDesignScript>(true)) {
        _levelDesignScript = placed;
        // A design already in the scene wins over the chosen level and brings its own number,
        // which the enemy scaling and the level name then use.
        _currentLevel = placed->_level;
    } else {
        const std::string name = "Levels/Level" + std::to_string(_currentLevel);
        PrefabRef prefab = Resources::Load(name);
        GameObject* o = prefab ? world()->Instantiate(*prefab) : nullptr;
        LevelDesignScript* design = o ? o->GetComponent<LevelDesignScript>() : nullptr;
        if (!design)
            throw ContentError("level " + std::to_string(_currentLevel) + ": no level design \"" + name +
                               "\"");
        _levelDesignScript = design;
    }
    LevelDesignScript* design = _levelDesignScript.Get();
    _down = design->_down;
    _up = design->_up;
    // Ordinary levels get _left and _right from CalculateLeftRightBounds on every frame instead.
    if (design->_specialBossScene) {
        _left = kSpecialLeft;
        _right = kSpecialRight;
        if (ColorEffectScript* effect = _colorEffectScript.Get()) effect->SpecialBossEffect();
    }
    PlaceStreetWeapons();
}

// Prepares all the level's enemies in one go, whichever wave they belong to: the references they
// need, their scaled strength and their oranges. They stay hidden until SetWave or SpawnEnemy
// shows them.
void GamePlayManager::SetUpEnemies() {
    std::vector<EnemyControl*> enemies = world()->FindObjectsOfType<EnemyControl>(true);
    _allEnemieCount = _currentEnemieCount = static_cast<int>(enemies.size());
    const int difficulty = DataFunctions::GetIntData(Keys::Diffuculty);
    _levelOrangeCount = LevelScaling::LevelOrangeCount(difficulty, _currentLevel);

    const int count = _allEnemieCount;
    // One share per enemy, in the order of the enemies list, so shares[i] exists for each index in
    // the loop below.
    const std::vector<int> shares = ShareOranges(_levelOrangeCount, count);
    int bosses = 0;
    // Bosses are counted in a pass of their own, because the scaling of ordinary enemies needs
    // count - bosses before the first of them is handled.
    for (size_t i = 0; i < enemies.size(); ++i) {
        enemies[i]->_orangeCount = shares[i];
        if (enemies[i]->_boss) ++bosses;
    }

    LevelDesignScript* design = _levelDesignScript.Get();
    const bool special = Special();
    CharacterControl* hero = _playerControl ? _playerControl->_characterControl.Get() : nullptr;
    PrefabRef orangeTemplate = enemies.empty() ? nullptr : Resources::Load("Orange");
    for (EnemyControl* e : enemies) {
        e->_playerCharacterControl = hero;
        e->InitProc();
        CharacterControl* fighter = e->_characterControl.Get();
        if (fighter) {
            fighter->_gamePlayManager = this;
            fighter->_dontRun = false;
        }
        SetShown(e, false);

        // Four cases: boss or ordinary enemy, each in a special or a normal level. Only the
        // ordinary enemy of a normal level is scaled by how many of its kind there are.
        ScaledStats stats = e->_boss ? (special ? LevelScaling::SpecialBoss(difficulty, _currentLevel)
                                                : LevelScaling::Boss(difficulty, _currentLevel))
                            : special
                                ? LevelScaling::SpecialLevelEnemy(difficulty, _currentLevel)
                                : LevelScaling::OrdinaryEnemy(difficulty, _currentLevel, count - bosses);
        e->_health = stats.health;
        e->_punchPower = stats.punchPower;
        e->_kickPower = stats.kickPower;
        e->_weaponTecnique = stats.weaponTeqnique;
        if (e->_boss && special) {
            e->_seeDistance = 5;
            if (fighter) fighter->_stayInStage = true;
            e->_canPickBanana = true;
        }
        // Called once the scaled stats are written; any earlier and it would run while the
        // template's own values were still in place.
        e->SetValues();
        if (design) design->_dropCreateDamage = LevelScaling::DropCrateDamage(difficulty, _currentLevel);

        e->_orangeCounts = OrangePickups(e->_orangeCount);
        if (!orangeTemplate) continue;
        for (size_t i = 0; i < e->_orangeCounts.size(); ++i) {
            // The pickups are created hidden now and join one pool with those of the props. They
            // are not tied to this enemy: EnemyDie takes whichever is at the front.
            GameObject* o = world()->Instantiate(*orangeTemplate, Vec3{}, Quat{});
            o->SetActive(false);
            if (Orange* orange = o->GetComponent<Orange>()) _oranges.push_back(orange);
        }
    }
}

// Creates the hero at the scene's spawn point, preferring the one chosen in GlobalVariables to the
// template set here. A missing piece is logged and ends the method early, so _playerControl can
// stay null and the other methods test it.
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
    // Set before the PlayerControl check, so the camera can follow even a hero that lacks one.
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
    }
}

void GamePlayManager::FindCamera() {
    CamFollow* follow = world()->FindObjectOfType<CamFollow>();
    _camFollow = follow;
    if (follow) {
        if (GameObject* hero = containObject.Get()) {
            // Puts the camera at its resting spot at once; otherwise it would glide in from where
            // CamFollow::Awake left it.
            follow->SetPosition(hero->transform()->position());
            follow->_target = hero->transform();
        }
    }
    _camShake = world()->FindObjectOfType<CamShake>();
    _camSlowMotionDelay = world()->FindObjectOfType<CamSlowMotionDelay>();
}

// ---------------------------------------------------------------- start and every frame

void GamePlayManager::Start() {
    if (!_playLevel) {
        Schedule("UnlockLeftRightCalculate", 0.5f, [this] { UnlockLeftRightCalculate(); });
        return;
    }
    if (Text* t = levelNoTxt.Get()) t->SetText("Level No :" + std::to_string(_currentLevel));
    // The first wave has to be shown before DelayInFighters_ starts, because that routine collects
    // the fighters it will switch off and on.
    SetWave();
    StartCrateTicks();
    // The flag turns on half a second late, which gives Update time to work out the bounds from
    // the camera first.
    Schedule("UnlockLeftRightCalculate", 0.5f, [this] { UnlockLeftRightCalculate(); });
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowBannerAdGP();
    StartRoutine(ShowText());
    StartRoutine(DelayInFighters_());
    // The ready call is the sound player's "Ready", played once.
    if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Ready");
}

void GamePlayManager::UnlockLeftRightCalculate() {
    _clampCharacterPositions = true;
}

Routine GamePlayManager::ShowText() {
    Text* t = readyText.Get();
    if (!t) co_return;
    t->SetText("准备...");
    t->gameObject()->SetActive(true);
    co_await Seconds(3);
    // The text is looked up again because it may have been destroyed during the three seconds.
    if (Text* again = readyText.Get()) again->gameObject()->SetActive(false);
}

// Holds the fighters back at the start of the level. It switches them off, brings back the objects
// tagged "Player" one at a time, three real seconds apart, and after three more switches on all
// the fighters it collected. With one such object that makes 3 s for it and 6 s for the rest. Real
// time is used, so the time scale does not change the wait.
Routine GamePlayManager::DelayInFighters_() {
    // Held as Refs, because an object may be destroyed during the waits; each one is tested again
    // before use.
    std::vector<Ref<CharacterControl>> fighters;
    for (CharacterControl* f : world()->FindObjectsOfType<CharacterControl>())
        fighters.push_back(f);
    std::vector<Ref<GameObject>> players;
    for (GameObject* o : world()->FindGameObjectsWithTag("Player"))
        players.push_back(o);
    for (const Ref<CharacterControl>& f : fighters)
        if (CharacterControl* c = f.Get()) c->gameObject()->SetActive(false);
    for (const Ref<GameObject>& p : players) {
        co_await RealSeconds(3);
        if (GameObject* o = p.Get()) o->SetActive(true);
        Log::Info("spawn");
    }
    Log::Info("Fighters TurnOFF");
    co_await RealSeconds(3);
    for (const Ref<CharacterControl>& f : fighters)
        if (CharacterControl* c = f.Get()) c->gameObject()->SetActive(true);
    Log::Info("Fighters TurnON");
}

void GamePlayManager::Update() {
    if (!_playLevel) return;
    if (!Special()) CalculateLeftRightBounds();
    // Set when a wave is cleared. The pointing hand stays until the hero reaches the end of that
    // wave, and the flag then drops so the check runs once per wave.
    if (_checkPlayerInWave) {
        GameObject* hero = containObject.Get();
        if (hero && WaveDirector::ReachedWaveEnd(_prewiusWaveEndPoint, hero->transform()->position().z)) {
            _checkPlayerInWave = false;
            if (HandPointer* hand = _handPointer.Get()) hand->DeActivateHandPointer();
        }
    }
}

// Finds how far along z the hero can go and still be in view. It takes the camera's left and right
// edge planes and uses the z of the point on each that is nearest to the hero. Without a camera or
// hero the old bounds stay.
void GamePlayManager::CalculateLeftRightBounds() {
    Camera* camera = Camera::Main(*world());
    PlayerControl* player = _playerControl.Get();
    CharacterControl* hero = player ? player->_characterControl.Get() : nullptr;
    if (!camera || !hero) return;
    const RenderCamera view = camera->ToRender(kViewAspect);
    const Vec3 forward = view.Forward(), right = view.Right(), up = view.Up();
    // Half the view's width at distance 1 from the camera. For a vertical angle of 60 degrees this
    // is 0.577 × 1.778, about 1.03.
    const float halfWidth = std::tan(view.fovY * 0.5f * kPi / 180.0f) * kViewAspect;
    const Vec3 at = hero->transform()->position();
    // The point of an edge plane (through the camera, holding its up and the
    // edge's direction) nearest to the hero.
    auto nearestOnEdge = [&](float side) {
        Vec3 edge = forward + right * (side * halfWidth);
        Vec3 normal = Cross(up, edge).Normalized();
        // Subtracting the hero's signed distance from the plane, measured along its normal, drops
        // the hero's position onto the plane.
        return at - normal * Dot(normal, at - view.position);
    };
    // Both bounds are drawn in by the hero's wall distance, so the limit comes before the edge of
    // the view.
    _left = nearestOnEdge(-1).z + hero->_wallCheckDist;
    _right = nearestOnEdge(1).z - hero->_wallCheckDist;
}

bool GamePlayManager::Special() const {
    const LevelDesignScript* d = _levelDesignScript.Get();
    return d && d->_specialBossScene;
}

bool GamePlayManager::HeroPoweredUp() const {
    const PlayerControl* p = _playerControl.Get();
    const CharacterControl* f = p ? p->_characterControl.Get() : nullptr;
    // Powered up is read from the speed multiplier: any value other than 1 counts.
    return f && f->_powerUpSpeedMultiplyer != 1;
}

void GamePlayManager::PlayMusic(const std::string& name) {
    if (GiveMeTheMusic* music = _giveMeTheMusic.Get()) music->PlayMusic(name);
}

// ---------------------------------------------------------------- waves and spawning

Wave* GamePlayManager::CurrentWave() {
    LevelDesignScript* d = _levelDesignScript.Get();
    // Null without a design or with an index outside the list, so callers must test the result.
    // The pointer leads into the _waves vector and holds only while that vector is not resized.
    if (!d || _currentWaveInd < 0 || _currentWaveInd >= static_cast<int>(d->_waves.size())) return nullptr;
    return &d->_waves[static_cast<size_t>(_currentWaveInd)];
}

// Starts the wave at _currentWaveInd: picks the music, shows the standing enemies and moves the
// camera's limit. The wave's other enemies wait for WaveProgression.
void GamePlayManager::SetWave() {
    if (Special())
        PlayMusic("SPBoss");
    else if (!HeroPoweredUp())
        PlayMusic("Game");
    Wave* w = CurrentWave();
    if (!w) return;
    for (const Ref<EnemyControl>& ref : w->_stillEnemies) {
        EnemyControl* e = ref.Get();
        if (!e) continue;
        if (Special()) e->_seeDistance = 5;
        SetShown(e, true);
        // The enemy is now in two lists: _activeEnemies while it is in play, and the wave's
        // _stillEnemies until WaveProgression removes it on its death.
        _activeEnemies.push_back(e);
        GiveWeapon(e);
    }
    // This lets the camera scroll on, as far as the new wave's end.
    if (CamFollow* follow = _camFollow.Get()) follow->_maxRight = w->_endPoint;
}

// Decides what follows a defeat. It counts who is left, lets WaveDirector choose the step and
// carries that step out.
void GamePlayManager::WaveProgression(EnemyControl* dead) {
    Wave* w = CurrentWave();
    if (!w) return;
    // Only the standing list needs this. SpawnEnemy takes wave enemies and bosses out of their
    // lists as they enter, so those two sizes count the enemies still waiting.
    Remove(w->_stillEnemies, dead);
    std::erase_if(_activeEnemies, [](const Ref<EnemyControl>& e) { return !e; });
    WaveStatus status;
    status.stillEnemies = static_cast<int>(w->_stillEnemies.size());
    status.waveEnemies = static_cast<int>(w->_waveEnemies.size());
    status.bossEnemies = static_cast<int>(w->_bossEnemies.size());
    status.inPlay = static_cast<int>(_activeEnemies.size());
    status.bossInTheScene = _bossInTheScene;
    status.waveInd = _currentWaveInd;
    // CurrentWave found a wave, so the design is known to exist here.
    status.waveCount = static_cast<int>(_levelDesignScript->_waves.size());
    const WavePlan plan = WaveDirector::AfterDeath(status);
    // Stores the plan's spawn settings in the members that SpawnEnemy and FindEnemySpawnPoint
    // read, so it has to run before either spawn is started.
    auto applySpawnStyle = [&] {
        _bossInTheScene = plan.spawn.bosses;
        _spawnSameTime = plan.spawn.sameTime;
        _randomSpawnOffset = plan.spawn.offset;
    };
    switch (plan.step) {
        case WaveStep::Wait:
            return;
        case WaveStep::Reinforcements:
            applySpawnStyle();
            StartRoutine(SpawnEnemyWithDelay());
            return;
        case WaveStep::Bosses:
            if (plan.bossMusic) Schedule("BossMusic", WaveDirector::kBossMusicDelay, [this] { BossMusic(); });
            applySpawnStyle();
            SpawnEnemy(w->_bossEnemies);
            return;
        case WaveStep::NextWave:
            // Taken from the finished wave before the index moves on; Update compares the hero's z
            // with it.
            _prewiusWaveEndPoint = w->_endPoint;
            if (HandPointer* hand = _handPointer.Get()) hand->ActivateHandPointer();
            _checkPlayerInWave = true;
            ++_currentWaveInd;
            SetWave();
            return;
        case WaveStep::LevelWon:
            // Set at once, so no more crates drop while the win is pending.
            _gameOver = true;
            if (CamFollow* follow = _camFollow.Get()) follow->Reset();
            // The 1.5 seconds are real time. At the default slow-motion scale of 0.2 the game's
            // own clock advances only 0.3 s meanwhile.
            if (CamSlowMotionDelay* slow = _camSlowMotionDelay.Get()) slow->StartSlowMotionDelay(1.5f);
            Schedule("OnLevelCompelete", WaveDirector::kWinDelay, [this] { OnLevelCompelete(); });
            return;
    }
}

// Brings enemies from a waiting list into play and removes them from it, which is how
// WaveProgression later knows who is still to come. With _spawnSameTime the whole list enters;
// otherwise ReinforcementBatch sets the number from the wave's limit, the enemies in play and
// those waiting.
void GamePlayManager::SpawnEnemy(std::vector<Ref<EnemyControl>>& list) {
    // Dead references go first, because the enemy picked below is used without a null test.
    std::erase_if(list, [](const Ref<EnemyControl>& e) { return !e; });
    int n = static_cast<int>(list.size());
    if (!_spawnSameTime) {
        Wave* w = CurrentWave();
        std::erase_if(_activeEnemies, [](const Ref<EnemyControl>& e) { return !e; });
        n = WaveDirector::ReinforcementBatch(w ? w->_maxSpawnEnemyCount : 0,
                                             static_cast<int>(_activeEnemies.size()), n);
    }
    for (int i = 0; i < n && !list.empty(); ++i) {
        // The upper end is exclusive, so the pick is a valid index as long as the list is not
        // empty, which the loop condition ensures.
        const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())));
        EnemyControl* e = list[pick].Get();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
        const Vec3 at = FindEnemySpawnPoint();
        e->transform()->SetPosition(at);
        // Replaces any earlier value, including the 5 that SetUpEnemies gives a special boss.
        e->_seeDistance = 50;
        SetShown(e, true);
        _activeEnemies.push_back(e);
        if (!e->_boss) GiveWeapon(e);
    }
}

Routine GamePlayManager::SpawnEnemyWithDelay() {
    co_await Seconds(WaveDirector::kReinforcementDelay);
    // The wave is looked up after the wait, so no pointer into the wave list is held across it.
    if (Wave* w = CurrentWave()) SpawnEnemy(w->_waveEnemies);
    Log::Info("enemies SpawnWithDelay");
}

// Places a newcomer at the hero's x and height, with z worked out from the play bounds and a
// random offset. The side flag flips on every call, so enemies spawned in a row get alternating
// values. Without a hero, x and height are 0.
Vec3 GamePlayManager::FindEnemySpawnPoint() {
    const float d = Random::Range(_randomSpawnOffset.x, _randomSpawnOffset.y);
    const bool wasRight = _spawnLeft;
    _spawnLeft = !_spawnLeft;
    Vec3 at{};
    if (GameObject* hero = containObject.Get()) at = hero->transform()->position();
    at.z = WaveDirector::SpawnZ(_left, _right, d, wasRight);
    return at;
}

void GamePlayManager::BossMusic() {
    if (CamFollow* follow = _camFollow.Get()) follow->BossEffect();
    if (!HeroPoweredUp()) PlayMusic("Boss");
}

void GamePlayManager::GiveWeapon(EnemyControl* enemy) {
    LevelDesignScript* d = _levelDesignScript.Get();
    CharacterControl* f = enemy ? enemy->_characterControl.Get() : nullptr;
    if (!d || !f || d->_giveWeapons.empty()) return;
    // An enemy that already holds something in either hand or both keeps it.
    if (f->_leftHandWeapon != 0 || f->_rightHandWeapon != 0 || f->_bothtHandWeapon != 0) return;
    const ob::GiveWeapon& gift =
        d->_giveWeapons[static_cast<size_t>(Random::Range(0, static_cast<int>(d->_giveWeapons.size())))];
    // The entry is drawn first and its own chance rolled second. With two entries at 50 percent
    // each, a given weapon comes up in 25 percent of the cases.
    if (!Random::Chance(gift._percent)) return;
    f->_rightHandWeapon = gift._weapon;
    f->AlreadyHasWeapon();
}

// Starts the repeating crate timer; the first tick comes after one full interval. Both result
// methods cancel the timer by name, so RevivePlayer calls this again.
void GamePlayManager::StartCrateTicks() {
    LevelDesignScript* d = _levelDesignScript.Get();
    if (!d || d->_dropPercent <= 0) return;
    ScheduleRepeating("DropCrate", d->_dropCratefreqSecond, d->_dropCratefreqSecond, [this] { DropCrate(); });
}

void GamePlayManager::DropCrate() {
    LevelDesignScript* d = _levelDesignScript.Get();
    PlayerControl* p = _playerControl.Get();
    // Tested on every tick, because the timer itself knows nothing of a pause or a finished level.
    // A tick that fails here is skipped, not made up for later.
    if (!d || d->_dropPercent <= 0 || _gameOver || Time::timeScale() == 0 || (p && p->_waitForInput)) return;
    if (!Random::Chance(d->_dropPercent)) return;
    PrefabRef prefab = Resources::Load("Crate");
    GameObject* o = prefab ? world()->Instantiate(*prefab, Vec3{}, Quat::Identity()) : nullptr;
    BreakableObj* crate = o ? o->GetComponent<BreakableObj>() : nullptr;
    if (!crate) {
        Log::Error("GamePlayManager: no supply crate \"Crate\" to drop");
        return;
    }
    crate->_spawnBananaChance = static_cast<float>(d->_dropCrate._bananaChance);
    crate->_spawnChance = static_cast<float>(d->_dropCrate._spawnChance);
    crate->_spawnWeapons = d->_dropCrate._weapons;
    const float x = Random::Range(-1.0f, 1.0f);
    // Uses the bounds of the moment, so the crate comes down within the current play area.
    const float z = Random::Range(_left, _right);
    o->transform()->SetPosition({x, 6, z});
    o->transform()->SetRotation(Quat::Euler({45, -20, -15}));
    crate->_throwForce = {0, 0};
    crate->_throwAttack._poweredAttack = true;
    crate->_throwAttack._knockDown = false;
    // SetUpEnemies wrote the damage scaled for this level into the design; without any enemies the
    // design's own value remains.
    crate->_currentDamage = d->_dropCreateDamage;
    const int direction = Random::Range(0, 2) == 0 ? 1 : -1;
    crate->Throw(direction, world()->project().LayerMask({"Player", "DestroyableObject", "Enemy"}));
}

void GamePlayManager::FillProps() {
    PrefabRef orangeTemplate = Resources::Load("Orange");
    for (BreakableObj* prop : world()->FindObjectsOfType<BreakableObj>(true)) {
        // The upper end is exclusive, so a prop holds at most MaximumSpawnOrangeCount - 1 oranges
        // and may hold none.
        prop->_orangeCount = Random::Range(0, Config::MaximumSpawnOrangeCount);
        if (!orangeTemplate) continue;
        for (int i = 0; i < prop->_orangeCount; ++i) {
            GameObject* o = world()->Instantiate(*orangeTemplate, Vec3{}, Quat{});
            o->SetActive(false);
            if (Orange* orange = o->GetComponent<Orange>()) _oranges.push_back(orange);
        }
    }
}

// Splits the oranges evenly and gives the remainder, one each, to the first enemies: 10 among 4
// gives 3, 3, 2, 2. The early return for no enemies also avoids dividing by zero.
std::vector<int> GamePlayManager::ShareOranges(int oranges, int enemies) {
    if (enemies <= 0) return {};
    std::vector<int> out(static_cast<size_t>(enemies), oranges / enemies);
    for (int i = 0; i < oranges % enemies; ++i)
        ++out[static_cast<size_t>(i)];
    return out;
}

// Turns an enemy's oranges into pickup values that add up to count, in at most m pickups. Small
// counts become pickups worth 1 each. If m were 5, a count of 12 would give 3, 3, 2, 2, 2; zero or
// less gives none.
std::vector<int> GamePlayManager::OrangePickups(int count) {
    const int m = Config::MaximumSpawnOrangeCount;
    if (count <= m) return std::vector<int>(static_cast<size_t>(std::max(count, 0)), 1);
    std::vector<int> out;
    for (int i = 0; i < m; ++i)
        out.push_back(count / m + (i < count % m ? 1 : 0));
    return out;
}

// ---------------------------------------------------------------- outcome

void GamePlayManager::EnemyDie(EnemyControl* enemy) {
    // From here a defeat is settled in order: drop the oranges, update the progress, take the
    // enemy out of play, then ask for the next wave step.
    if (!enemy) return;
    for (int value : enemy->_orangeCounts) {
        // Swept on every pass, because the orange at the front is used without a null test. Once
        // the pool is empty the remaining values are not dropped.
        std::erase_if(_oranges, [](const Ref<Orange>& o) { return !o; });
        if (_oranges.empty()) break;
        Orange* orange = _oranges.front().Get();
        _oranges.erase(_oranges.begin());
        orange->Spawn(enemy->transform()->position());
        orange->_orangeCount = value;
    }
    const LevelProgress progress = WaveDirector::AfterDefeat(_allEnemieCount, _currentEnemieCount);
    _currentEnemieCount = progress.remaining;
    _levelCompletePercent = progress.percent;
    if (HUDScript* hud = _hUDScript.Get()) hud->ChangeLevelStatus(_levelCompletePercent);
    // Must come before WaveProgression, which counts _activeEnemies to see who is still in play.
    Remove(_activeEnemies, enemy);
    if (CharacterControl* f = enemy->_characterControl.Get())
        if (GameObject* shadow = f->_ShadowTransform.gameObject()) shadow->SetActive(false);
    WaveProgression(enemy);
}

void GamePlayManager::PlayerDie() {
    // Set at once, so crates stop dropping during the 1.5 seconds before OnLevelFail.
    _gameOver = true;
    if (CamFollow* follow = _camFollow.Get()) follow->Reset();
    Schedule("OnLevelFail", 1.5f, [this] { OnLevelFail(); });
}

void GamePlayManager::OnLevelFail() {
    // Remembers who was fighting before everyone is hidden. RevivePlayer shows only these, so
    // enemies still waiting for their turn stay hidden.
    aliveAtDeath_.clear();
    for (const Ref<EnemyControl>& e : _activeEnemies)
        if (EnemyControl* c = e.Get(); c && c->gameObject()->activeSelf()) aliveAtDeath_.push_back(c);
    ShowPlay(false);
    // These three lists hold the enemies Awake created, spawned or not, so together they clear the
    // street for the cut scene.
    DisableStillEnemy();
    DisableWaveEnemy();
    DisableBossEnemy();
    _gameOver = false;
    if (gameOverCutSceneTemplate) {
        cutScene_ = world()->Instantiate(*gameOverCutSceneTemplate);
    } else {
        // A level without its cut scene goes straight on to the game over.
        GameOver();
        if (GameObject* ui = gameUI.Get()) ui->SetActive(true);
    }
}

void GamePlayManager::ShowPlay(bool show) {
    for (const Ref<GameObject>& o : {containObject, gameUI, gameCamera})
        if (GameObject* g = o.Get()) g->SetActive(show);
}

void GamePlayManager::DisableStillEnemy() {
    for (const Ref<GameObject>& o : currentStillEnemies)
        if (GameObject* g = o.Get()) g->SetActive(false);
}

void GamePlayManager::DisableWaveEnemy() {
    for (const Ref<GameObject>& o : currentWaveEnemies)
        if (GameObject* g = o.Get()) g->SetActive(false);
}

void GamePlayManager::DisableBossEnemy() {
    for (const Ref<GameObject>& o : currentBossEnemies)
        if (GameObject* g = o.Get()) g->SetActive(false);
}

// Settles a loss, called by the cut scene or directly by OnLevelFail. Oranges picked up on the way
// are saved even though the level is lost.
void GamePlayManager::GameOver() {
    DataFunctions::SaveData(Keys::Oranges, _totalOranges);
    if (GameOverScript* screen = _gameOverScript.Get())
        screen->FillValues(_levelCompletePercent, _collectedOranges, _totalOranges, _secondChanceUsed,
                           RevivePrice());
    if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->GameOverMenu();
    if (ColorEffectScript* effect = _colorEffectScript.Get()) effect->DisableEffect();
    if (PowerUpScript* bar = _powerUpScript.Get()) bar->ResetUI();
    PlayMusic("GameOver");
    // RevivePlayer starts the timer again if the hero comes back.
    Cancel("DropCrate");
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowInterstitialAd();
    if (Text* t = levelNoTxt.Get()) t->gameObject()->SetActive(false);
    outcome_ = "lose";
    decidedAt_ = Time::time();
    Log::Info("GameOver");
}

// Undoes a game over: removes the cut scene, shows the play and the remembered enemies, and resets
// the hero. Timer, music and camera framing are then set up again, since the game over changed or
// stopped them.
void GamePlayManager::RevivePlayer() {
    _gameOver = false;
    _secondChanceUsed = true;
    if (GameObject* scene = cutScene_.Get()) world()->Destroy(scene);
    cutScene_ = nullptr;
    ShowPlay(true);
    for (const Ref<EnemyControl>& e : aliveAtDeath_)
        SetShown(e.Get(), true);
    aliveAtDeath_.clear();
    if (PlayerControl* p = _playerControl.Get()) {
        p->Reset();
        // The game over emptied the power-up bar, and only an empty bar ends the
        // mode: a hero who died powered up comes back as an ordinary fighter.
        if (CharacterControl* fighter = p->_characterControl.Get(); fighter && p->_poweredUp)
            fighter->PowerUpEnd();
    }
    if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->HUDMenu();
    if (Text* t = levelNoTxt.Get()) t->gameObject()->SetActive(true);
    StartCrateTicks();
    // The same choice as during play: a special level has its own music, a boss already in the
    // scene brings back its framing, and anything else returns to normal.
    if (Special()) {
        PlayMusic("SPBoss");
    } else if (_bossInTheScene) {
        if (CamFollow* follow = _camFollow.Get()) follow->BossEffect();
        PlayMusic("Boss");
    } else {
        if (CamFollow* follow = _camFollow.Get()) follow->Reset();
        PlayMusic("Game");
    }
    outcome_ = "running";
    decidedAt_ = -1;
}

void GamePlayManager::OnLevelCompelete() {
    ShowPlay(false);
    if (winCutSceneTemplate) {
        cutScene_ = world()->Instantiate(*winCutSceneTemplate);
    } else {
        if (GameObject* ui = gameUI.Get()) ui->SetActive(true);
        // With a cut scene, WinActivationScene makes this call instead, so the level is completed
        // once either way.
        LevelCompLeted();
    }
}

void GamePlayManager::LevelCompLeted() {
    DataFunctions::SaveData(Keys::Oranges, _totalOranges);
    _levelCompleted = true;
    // The next level of the saved difficulty opens, with or without the screen.
    if (LevelCompletedScript* screen = _levelCompletedScript.Get()) {
        screen->CheckNextLevelExists(_currentLevel);
        // The screen shows 300 more than the saved total; they are never saved.
        screen->FillValues(_collectedOranges, 0, SaturatingAdd(_totalOranges, 300));
    } else {
        LevelCompletedScript::UnlockNextLevel(_currentLevel);
    }
    if (GamePlayMenu* menu = _gamePlayMenu.Get()) menu->LevelCompletedMenu();
    // The count of finished levels stops at the largest value instead of wrapping round.
    DirectPrefs::SetInt(Keys::LevelsDone, SaturatingAdd(DirectPrefs::GetInt(Keys::LevelsDone), 1));
    if (ColorEffectScript* effect = _colorEffectScript.Get()) effect->DisableEffect();
    if (PowerUpScript* bar = _powerUpScript.Get()) bar->ResetUI();
    PlayMusic("GameOver");
    Cancel("DropCrate");
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowInterstitialAd();
    if (Text* t = levelNoTxt.Get()) t->gameObject()->SetActive(false);
    outcome_ = "win";
    decidedAt_ = Time::time();
    Log::Info("LevelCompLeted");
}

void GamePlayManager::DoubleOranges() {
    // PickOrange has already added the collected oranges to the total, so adding them once more
    // doubles them: 100 saved and 20 collected make 120, then 140. Each further call would add
    // them again.
    _totalOranges = SaturatingAdd(_totalOranges, _collectedOranges);
    DataFunctions::SaveData(Keys::Oranges, _totalOranges);
    if (LevelCompletedScript* screen = _levelCompletedScript.Get())
        screen->FillValues(_collectedOranges, _collectedOranges, _totalOranges);
}

// Adds a pickup to both the level's count and the running total, and takes it out of the pool so
// that EnemyDie cannot hand it out again. A null orange is worth 0.
void GamePlayManager::PickOrange(Orange* orange) {
    std::erase_if(_oranges, [orange](const Ref<Orange>& o) { return o.Get() == orange || !o; });
    const int value = orange ? orange->_orangeCount : 0;
    _collectedOranges = SaturatingAdd(_collectedOranges, value);
    _totalOranges = SaturatingAdd(_totalOranges, value);
    if (HUDScript* hud = _hUDScript.Get()) hud->ChangeCollectedOrangeText(_collectedOranges);
    if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Pick");
}

void GamePlayManager::BananaSpawned(Transform* banana) {
    if (banana) _bananaTransform.emplace_back(banana);
}

void GamePlayManager::BananaGone(Transform* banana) {
    // Called both when a banana is eaten and when it is destroyed; the second call finds nothing
    // to remove.
    std::erase_if(_bananaTransform, [banana](const TransformRef& b) { return b.Get() == banana || !b; });
}

void GamePlayManager::PickBanana(float percent, Transform* banana) {
    PlayerControl* p = _playerControl.Get();
    if (CharacterControl* hero = p ? p->_characterControl.Get() : nullptr)
        hero->SetHealth(hero->_maximumHealth * percent / 100);
    if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Pick");
    BananaGone(banana);
}

// The percentage arrives already quartered by Banana::Update: 6.25 percent of a maximum of 200 is
// 12.5.
void GamePlayManager::EnemyPickedBanana(EnemyControl* enemy, float percent, Transform* banana) {
    if (CharacterControl* f = enemy ? enemy->_characterControl.Get() : nullptr)
        f->SetHealth(f->_maximumHealth * percent / 100);
    if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("Pick");
    BananaGone(banana);
}

std::string_view GamePlayManager::Outcome() const {
    // GameOver sets "lose", LevelCompLeted sets "win", and RevivePlayer goes back to "running".
    return outcome_;
}

}  // namespace ob

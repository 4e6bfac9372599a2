#pragma once
// The single driver of a level in a gameplay scene (on the scene's
// "GamePlayManager" object, after the fight camera).
//
// With `_playLevel` set it builds the level from its design: the scene's own
// LevelDesignScript, else the resource "Levels/Level<N>" for N =
// GlobalVariables::_level (0 plays level 1). It spawns the hero, creates, scales
// and hides every enemy of every wave, shares the level's oranges out among the
// enemies, starts the level (ready text, the fighters appear 3 s and 6 s after
// the start), keeps the fight's left and right bounds on the visible street, and
// brings each wave into play: its pre-placed enemies at once, its reinforcements
// a few at a time from off screen, its bosses together once everything else of
// the wave is dead. The last death of the last wave wins the level; the hero's
// death loses it (with one revive per level). What each death brings next is
// WaveDirector's decision (wave_director.h); the driver applies it.
//
// Without `_playLevel` the scene is a plain fight: only the hero is spawned and
// the fight's bounds stay the designer's `_left` and `_right`.
//
// Collaborators found at set-up and skipped while absent: the HUD, the power-up
// bar, the colour effect, the hand pointer, the fight camera's follow, shake and
// slow motion, the music and sound players on this object, the ready and
// level-number texts, the in-game screens (GamePlayMenu, GameOverScript,
// LevelCompletedScript), and the ad component (game/ui/ad_component.h). The
// game over and the completion open their screens; a level without them is
// still decided and saved the same way.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/fwd.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ob {

class PlayerControl;
class EnemyControl;
class MakeNoise;
class GiveMeTheMusic;
class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class HUDScript;
class PowerUpScript;
class ColorEffectScript;
class HandPointer;
class GamePlayMenu;
class GameOverScript;
class LevelCompletedScript;
class LevelDesignScript;
class Orange;
class Text;
class Weapons;
struct Wave;

class GamePlayManager : public Component {
  public:
    // The designer fields the content loader reads (game_play_manager_fields.cpp).
    static void Describe(ComponentDesc<GamePlayManager>& d);

    // ---- designer fields
    PrefabRef _playerTemplate;  // default hero, used when the menu chose none
    bool _playLevel = false;    // build and play the level design (see the class comment)
    float _up = 0;              // depth limits: every fighter's x is kept in [_up, _down]
    float _down = 0;
    float _left = 0;  // z limits of the fight; the hero stays inside, every other fighter 1 unit inside
    float _right = 0;
    PrefabRef winCutSceneTemplate;       // shown when the level is won
    PrefabRef gameOverCutSceneTemplate;  // shown when the hero has died
    Ref<GameObject> gameCamera;          // the fight camera
    Ref<GameObject> gameUI;              // the in-game interface root
    Ref<Text> readyText;
    Ref<Text> levelNoTxt;

    // ---- run time
    int _currentLevel = 1;
    Ref<PlayerControl> _playerControl;  // the hero
    std::vector<Ref<EnemyControl>> _activeEnemies;
    std::vector<Ref<Weapons>> _allWeapons;        // every weapon started and not yet blinked away
    std::vector<Ref<Weapons>> _availableWeapons;  // weapons fighters look for (held ones carry _picked)
    std::vector<Ref<Orange>> _oranges;            // the pool of orange pickups not yet dropped
    std::vector<TransformRef> _bananaTransform;   // bananas lying in the street, oldest first
    int _currentWaveInd = 0;
    bool _gameOver = false;
    bool _secondChanceUsed = false;
    bool _levelCompleted = false;
    float _levelCompletePercent = 0;
    int _allEnemieCount = 0;
    int _currentEnemieCount = 0;
    int _totalOranges = 0;
    int _levelOrangeCount = 0;
    int _collectedOranges = 0;
    Ref<LevelDesignScript> _levelDesignScript;
    Ref<HUDScript> _hUDScript;
    Ref<PowerUpScript> _powerUpScript;
    Ref<ColorEffectScript> _colorEffectScript;
    Ref<HandPointer> _handPointer;
    Ref<GamePlayMenu> _gamePlayMenu;
    Ref<GameOverScript> _gameOverScript;
    Ref<LevelCompletedScript> _levelCompletedScript;
    Ref<CamFollow> _camFollow;  // on the fight camera
    Ref<CamShake> _camShake;
    Ref<CamSlowMotionDelay> _camSlowMotionDelay;
    Ref<GiveMeTheMusic> _giveMeTheMusic;  // music, on this object
    Ref<MakeNoise> _makeNoise;            // sound effects, on this object
    bool _bossInTheScene = false;
    bool _checkPlayerInWave = false;
    float _prewiusWaveEndPoint = 0;
    Vec2 _randomSpawnOffset{2, 5};
    bool _spawnSameTime = false;
    bool _spawnLeft = false;                // side of the next spawn: false = left
    bool _clampCharacterPositions = false;  // fighters are clamped to the bounds; set 0.5 s after the start
    Ref<GameObject> containObject;          // the spawned hero object
    std::vector<Ref<GameObject>> currentStillEnemies, currentWaveEnemies, currentBossEnemies;
    Ref<GameObject> cutScene_;  // the cut scene on show

    // Set-up, when the scene builds the driver (before the first frame): the
    // steps of the class comment, in order. A missing hero template or hero
    // controller is logged and the scene plays without it. A level that could
    // never be won or lost (a missing or unplayable level design, no
    // "PlayerSpawnPos", no ground: level_check.h) throws ContentError.
    void Awake() override;
    // Once before the first frame's Update: the level number text, the first
    // wave, the crate ticks, the bounds' clamp after 0.5 s, the ready text for
    // 3 s, the fighters' delayed appearance (DelayInFighters_) and the sound
    // "Ready".
    void Start() override;
    // Every frame: the bounds follow the camera (not in a special-boss level);
    // the hand pointer's check of the hero reaching the cleared wave's end.
    void Update() override;

    // ---- waves and spawning
    void SetWave();
    // Brings enemies of the list into play (the whole list with _spawnSameTime,
    // else enough to fill the wave's _maxSpawnEnemyCount, at least one when
    // exactly that many are in play).
    void SpawnEnemy(std::vector<Ref<EnemyControl>>& list);
    // 3 s of scaled time, then SpawnEnemy on the current wave's reinforcements.
    Routine SpawnEnemyWithDelay();
    // Just beyond the screen edge by _randomSpawnOffset, alternating sides, the
    // first on the left, at the hero's depth and height.
    Vec3 FindEnemySpawnPoint();
    void BossMusic();
    // Arms an enemy coming into play with one of the level's _giveWeapons gifts,
    // chosen uniformly and kept with its chance, unless it already has a weapon.
    void GiveWeapon(EnemyControl* enemy);
    // `p` kept inside the play area, for things lying in the street: its depth
    // within [_up, _down] and, in a special boss level, its z within the fight's
    // bounds drawn in by `margin` on each side.
    Vec3 KeepInPlayArea(Vec3 p, float margin) const;
    // Lays the level's _streetWeapons in the street (at the end of the level's
    // set-up); an entry naming no weapon template is logged and skipped.
    void PlaceStreetWeapons();
    // The crate tick (repeating while the level runs, when the level drops
    // crates): with the level's _dropPercent, a "Crate" falls 6 units above a
    // random point between the fight's bounds, carrying the level's _dropCrate
    // contents and hurting whoever it lands on by _dropCreateDamage without a
    // knock-down. Nothing at game over or completion, while paused, or while
    // the hero waits for its first input.
    void DropCrate();
    // Every breakable prop of the scene gets 0..4 oranges, and the pool that
    // many more (the end of set-up).
    void FillProps();
    void CalculateLeftRightBounds();
    void UnlockLeftRightCalculate();
    Routine DelayInFighters_();
    Routine ShowText();

    // ---- outcome
    // A fighter's health ran out (called by the fighter once, at its death).
    void EnemyDie(EnemyControl* enemy);
    void PlayerDie();
    void OnLevelFail();  // 1.5 s after the hero's death
    void GameOver();     // the game-over cut scene has started
    // Brings the hero back at full health, with the camera, the interface and
    // the enemies that were alive at its death; the cut scene goes and the HUD
    // returns (GamePlayMenu::HUDMenu). The game-over screen calls it (after
    // taking the price of a revive for oranges).
    void RevivePlayer();
    void OnLevelCompelete();  // 3 s after the last death
    void LevelCompLeted();    // the win cut scene has started
    // The collected oranges once more on the total, saved and shown on the
    // level-complete screen (bonus = collected).
    void DoubleOranges();
    void DisableStillEnemy();
    void DisableWaveEnemy();
    void DisableBossEnemy();
    // An orange collected by the hero.
    void PickOrange(Orange* orange);
    // A banana came into the street, or went for good.
    void BananaSpawned(Transform* banana);
    void BananaGone(Transform* banana);
    // A banana eaten by the hero: its health rises by `percent` of its maximum
    // (never above it), the sound "Pick", the banana unlisted.
    void PickBanana(float percent, Transform* banana);
    // The same for an enemy (handed a quarter of the banana's percent).
    void EnemyPickedBanana(EnemyControl* enemy, float percent, Transform* banana);

    // How the level stands: "win" after LevelCompLeted, "lose" after GameOver
    // (until a revive), else "running"; and the game time it was decided at.
    std::string_view Outcome() const;
    float DecidedAt() const { return decidedAt_; }

    // The revive price: half the level's oranges, rounded toward zero.
    int RevivePrice() const { return _levelOrangeCount / 2; }

    Wave* CurrentWave();

    // The oranges each enemy carries, in the order the enemies were collected:
    // an equal share, the first ones one more until the rest is used up.
    static std::vector<int> ShareOranges(int oranges, int enemies);
    // The pickups an enemy carrying `count` drops: at most
    // Config::MaximumSpawnOrangeCount, the first ones worth one more.
    static std::vector<int> OrangePickups(int count);

  private:
    void SpawnHero();
    void FindCamera();
    void BuildLevel();
    void SetUpEnemies();
    void WaveProgression(EnemyControl* dead);
    void PlayMusic(const std::string& name);
    void StartCrateTicks();
    void ShowPlay(bool show);
    bool HeroPoweredUp() const;
    bool Special() const;

    std::string outcome_ = "running";
    float decidedAt_ = -1;
    std::vector<Ref<EnemyControl>> aliveAtDeath_;
};

}  // namespace ob

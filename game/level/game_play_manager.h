#pragma once
// The level driver of a gameplay scene, in its first form: the fields the
// fighters, the hero's controller and the camera read from it, and the hero's
// spawn. The levels work completes this same component on the same scene object
// with the level design, waves, spawning, bounds that follow the camera and the
// level outcome; until then the fight's bounds are designer values of the scene.
//
// In the scene the driver object comes after the fight camera, so the camera has
// its creation framing before the driver places it.

#include <string>

#include "engine/core/fwd.h"
#include "engine/core/object.h"

namespace ob {

class PlayerControl;
class MakeNoise;
class GiveMeTheMusic;
class CamFollow;
class CamShake;
class CamSlowMotionDelay;

class GamePlayManager : public Component {
  public:
    // Designer fields.
    PrefabRef _playerTemplate;  // default hero, used when the menu chose none
    float _up = 0;              // depth limits: every fighter's x is kept in [_up, _down]
    float _down = 0;
    float _left = 0;  // z limits of the fight; the hero stays inside, every other fighter 1 unit inside
    float _right = 0;

    // Run-time fields.
    bool _clampCharacterPositions = false;  // fighters are clamped to the bounds; set 0.5 s after the start
    Ref<PlayerControl> _playerControl;      // the hero
    Ref<GameObject> containObject;          // the spawned hero object
    Ref<MakeNoise> _makeNoise;              // sound effects, on this object
    Ref<GiveMeTheMusic> _giveMeTheMusic;    // music, on this object
    Ref<CamFollow> _camFollow;              // on the fight camera
    Ref<CamShake> _camShake;
    Ref<CamSlowMotionDelay> _camSlowMotionDelay;

    // Set-up, when the scene builds the driver (before the first frame):
    //  1. _clampCharacterPositions = false; the sound players on this object.
    //  2. The hero: GlobalVariables::_player if the menu chose one (it then also
    //     replaces _playerTemplate), else _playerTemplate. It is created, moved to
    //     the scene object "PlayerSpawnPos", its PlayerControl set up, given this
    //     driver, kept in the stage (_stayInStage) and released (_dontRun = false).
    //     Without a hero template, a PlayerControl on it or "PlayerSpawnPos" the
    //     log says so and the scene plays without a hero.
    //  3. The camera: the follow is placed at the hero and follows it; the shake
    //     and slow motion are found on the camera.
    void Awake() override;
    // Start, before the first frame's Update: schedules UnlockLeftRightCalculate
    // after 0.5 s of scaled time.
    void Start() override;
    // Turns the clamping of fighters to the bounds on (named call).
    void UnlockLeftRightCalculate();

  private:
    void SpawnHero();
    void FindCamera();
};

}  // namespace ob

#pragma once
// Small components of visual feedback, each doing one thing on its object.
// All timing is scaled game time (a pause holds them), stepped once a frame.
//
// - FlickerEffect: the blink of Flicker (game/fighter/flicker.h) on its own,
//   from its Start: waits pauzeBeforeStart, blinks GFX for Duration (shown while
//   sin(s × clock) > 0), then hides every GFX entry and destroys its own object
//   when DestroyOnFinish.
// - ButtonFlicker: StartButtonFlicker blinks buttonText (drawn while
//   sin(clock × flickerSpeed) > 0) for flickerDuration, then draws it again;
//   switching the component off draws it again at once.
// - TimeToLive: from its Start, destroys its object after LifeTime (DestroyGO).
// - RandomMaterials: at creation, the mannequin on its object takes one of
//   _materials, drawn uniformly.

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/scene_render.h"

namespace ob {

class Text;

class FlickerEffect : public Component {
  public:
    static void Describe(ComponentDesc<FlickerEffect>& d);
    float pauzeBeforeStart = 1.3f;
    float flickerSpeedStart = 15;
    float flickerSpeedEnd = 35;
    float Duration = 2.0f;
    bool DestroyOnFinish = false;
    std::vector<Ref<GameObject>> GFX;

    void Start() override;
    Routine Run();
};

class ButtonFlicker : public Component {
  public:
    static void Describe(ComponentDesc<ButtonFlicker>& d);
    Ref<Text> buttonText;
    float flickerSpeed = 40;
    float flickerDuration = 1.0f;

    void StartButtonFlicker();
    Routine Blink();
    void OnDisable() override;
};

class TimeToLive : public Component {
  public:
    static void Describe(ComponentDesc<TimeToLive>& d);
    float LifeTime = 1;
    void Start() override;
    void DestroyGO();
};

class RandomMaterials : public Component {
  public:
    static void Describe(ComponentDesc<RandomMaterials>& d);
    std::vector<MannequinStyle> _materials;
    void Awake() override;
};

}  // namespace ob

#pragma once
// A hero model on a stand that turns slowly: the menu's preview of the hero and
// its looks. At start the model's animator (on this object or below) plays
// `idleClip` as its idle, so the hero stands breathing rather than in the rest
// pose.

#include <memory>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ob {

class AnimClip;

class ModelStand : public Component {
  public:
    static void Describe(ComponentDesc<ModelStand>& d);  // model_stand.cpp
    float degreesPerSecond = 20;
    std::shared_ptr<const AnimClip> idleClip;

    void Start() override;
    // Every frame, on unscaled time, so the stand keeps turning behind a pause:
    // the stand's own rotation from the scene, turned about the vertical by the
    // angle so far.
    void Update() override;

  private:
    Quat rest_{};
    float angle_ = 0;
};

}  // namespace ob

#pragma once
// A hero model on a stand that turns slowly: the menu's preview of the hero and
// its looks. At start the model's animator (on this object or below) plays
// `idleClip` as its idle, so the hero stands breathing rather than in the rest
// pose.

#include <memory>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class AnimClip;

class ModelStand : public Component {
  public:
    static void Describe(ComponentDesc<ModelStand>& d);  // model_stand.cpp
    float degreesPerSecond = 20;
    std::shared_ptr<const AnimClip> idleClip;

    void Start() override;
    // Every frame, on unscaled time, so the stand keeps turning behind a pause.
    void Update() override;
};

}  // namespace ob

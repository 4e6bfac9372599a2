#include "game/menu/model_stand.h"

#include <cmath>

#include "engine/anim/anim_assets.h"
#include "engine/anim/animator_component.h"
#include "engine/anim/clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"

namespace ob {

void ModelStand::Describe(ComponentDesc<ModelStand>& d) {
    d.field("degreesPerSecond", &ModelStand::degreesPerSecond).field("idleClip", &ModelStand::idleClip);
}

void ModelStand::Start() {
    rest_ = transform()->localRotation();
    if (!idleClip) return;
    for (Animator* animator : gameObject()->GetComponentsInChildren<Animator>(true))
        animator->SetOverride("Idle", idleClip);
}

void ModelStand::Update() {
    angle_ = std::fmod(angle_ + degreesPerSecond * Time::unscaledDeltaTime(), 360.0f);
    transform()->SetLocalRotation(Quat::Euler({0, angle_, 0}) * rest_);
}

}  // namespace ob

/*
 * Swaps the idle clip of the animators in a model once at start, then turns the model about its y
 * axis every frame.
 */
#include "game/menu/model_stand.h"

#include "engine/anim/anim_assets.h"
#include "engine/anim/animator_component.h"
#include "engine/anim/clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"

namespace ob {

void ModelStand::Describe(ComponentDesc<ModelStand>& d) {
    d.field("degreesPerSecond", &ModelStand::degreesPerSecond).field("idleClip", &ModelStand::idleClip);
}

// Without a clip the animators keep the idle they already have.
void ModelStand::Start() {
    if (!idleClip) return;
    for (Animator* animator : gameObject()->GetComponentsInChildren<Animator>(true))
        animator->SetOverride("Idle", idleClip);
}

// Adds to the current angles, so a tilt on x or z is kept; at 20 degrees per second a full turn
// takes 18 seconds.
void ModelStand::Update() {
    Vec3 e = transform()->localEulerAngles();
    e.y += degreesPerSecond * Time::unscaledDeltaTime();
    transform()->SetLocalEulerAngles(e);
}

}  // namespace ob

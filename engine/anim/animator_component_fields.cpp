/*
 * Binds text names to three Animator members and one BoneAttachment member in the component
 * registry, through member pointers passed to field.
 */
#include "engine/anim/animator_component.h"
#include "engine/core/component_registry.h"

namespace ob {

void RegisterAnimationComponents() {
    Register<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("speed", &Animator::speed);
    Register<BoneAttachment>("BoneAttachment").field("bone", &BoneAttachment::bone);
}

}  // namespace ob

/*
 * Runs animation controllers on game objects and writes the resulting poses into their bone nodes.
 * Once a frame Animate hands dt to each enabled animator, whose Advance steps the controller
 * instance, samples its pose, turns the bones and moves the model by the root motion. While
 * stepping, the instance calls back into the animator, which passes events on to the components
 * beside it. The small setters and getters forward to the instance; without a controller they do
 * nothing or return zero, false or an empty value.
 */
#include "engine/anim/animator_component.h"

#include <array>
#include <span>
#include <unordered_map>

#include "engine/core/log.h"

namespace ob {

// ---------------------------------------------------------------- attachments

void BoneAttachment::Awake() {
    Animator* animator = nullptr;
    // The search starts at the parent, so the nearest animator above wins and one on this same
    // object is not considered.
    for (Transform* t = transform()->parent(); t && !animator; t = t->parent())
        animator = t->gameObject()->GetComponent<Animator>();
    auto which = FindBone(bone);
    if (!animator || !which) {
        Log::Error("BoneAttachment " + name() + ": no animator above it or no bone \"" + bone + "\"");
        return;
    }
    if (!animator->Bone(*which)) animator->Awake();  // the animator below may wake later in the walk
    if (Transform* b = animator->Bone(*which)) transform()->SetParent(b, false);
}

// ---------------------------------------------------------------- the animator

void Animator::Awake() {
    // Both guards make a repeated call harmless, which matters because a BoneAttachment may call
    // Awake early. Bones are built even without a controller.
    if (!bones_[0]) BuildBones();
    if (controller && !instance_) instance_ = std::make_unique<AnimatorInstance>(controller);
}

// Relies on the skeleton listing each parent before its children, since a parent's node is read
// back from bones_ during the same pass.
void Animator::BuildBones() {
    const auto& skeleton = HumanoidSkeleton();
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneDef& def = skeleton[static_cast<size_t>(i)];
        Transform* parent = def.parent < 0 ? transform() : bones_[static_cast<size_t>(def.parent)].Get();
        Transform* node = parent->Find(def.name);
        // A bone found deeper in the hierarchy is used where it stands and keeps its position;
        // only created nodes get the rest offset.
        if (!node) node = transform()->FindDeep(def.name);
        if (!node) {
            node = world()->CreateObject(std::string(def.name), parent)->transform();
            node->SetLocalPosition(def.restOffset);
        }
        node->gameObject()->SetLayer(gameObject()->layer());
        bones_[static_cast<size_t>(i)] = node;
    }
}

// Replaces the instance at once, so it must not be called from an event or hook of this animator's
// own Advance.
void Animator::SetController(std::shared_ptr<const AnimController> c) {
    controller = std::move(c);
    instance_ = controller ? std::make_unique<AnimatorInstance>(controller) : nullptr;
}

void Animator::ResetOverrides() {
    if (instance_) instance_->ClearOverrides();
}

void Animator::SetFloat(std::string_view n, float v) {
    if (instance_) instance_->SetFloat(n, v);
}
void Animator::SetFloat(std::string_view n, float v, float damp, float dt) {
    if (instance_) instance_->SetFloat(n, v, damp, dt);
}
float Animator::GetFloat(std::string_view n) const {
    return instance_ ? instance_->GetFloat(n) : 0;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (instance_) instance_->SetBool(n, v);
}
bool Animator::GetBool(std::string_view n) const {
    return instance_ && instance_->GetBool(n);
}
void Animator::SetTrigger(std::string_view n) {
    if (instance_) instance_->SetTrigger(n);
}
void Animator::ResetTrigger(std::string_view n) {
    if (instance_) instance_->ResetTrigger(n);
}
void Animator::SetLayerWeight(int layer, float w) {
    if (instance_) instance_->SetLayerWeight(layer, w);
}
float Animator::GetLayerWeight(int layer) const {
    return instance_ ? instance_->LayerWeight(layer) : 0;
}
bool Animator::SetOverride(std::string_view placeholder, std::shared_ptr<const AnimClip> clip) {
    return instance_ && instance_->SetOverride(placeholder, std::move(clip));
}
std::string Animator::GetCurrentStateName(int layer) const {
    // Copied into a string because the state info holds only a view of the name.
    return instance_ ? std::string(instance_->CurrentState(layer).name) : std::string();
}
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    return instance_ ? instance_->CurrentState(layer) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int layer) const {
    return instance_ && instance_->IsInTransition(layer);
}
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (instance_) instance_->Play(state, layer, normalizedTime);
}

void Animator::Advance(float dt) {
    if (!instance_) return;
    // Events and hooks may destroy this animator during the step, so no member may be read
    // afterwards until this handle is checked.
    Ref<Animator> self(this);
    instance_->Advance(dt * speed, *this);
    if (!self || !gameObject() || gameObject()->isBeingDestroyed()) return;
    instance_->Sample(pose_);
    const auto& skeleton = HumanoidSkeleton();
    // The skeleton is written as one: each bone below the hips is marked along
    // with them.
    std::array<Transform*, kBoneCount> nodes;
    std::array<Quat, kBoneCount> rotations;
    size_t written = 0;
    for (int i = 0; i < kBoneCount; ++i) {
        Transform* node = bones_[static_cast<size_t>(i)].Get();
        if (!node) continue;
        // Only the hips take a position; the offset is added to the rest position, not the current
        // one, so it never accumulates.
        if (i == 0) node->SetLocalPosition(skeleton[0].restOffset + pose_.hipsOffset);
        // Both arrays are packed: if bone 3 has no node, bone 4 lands in slot 3 of each, keeping
        // nodes and rotations paired.
        nodes[written] = node;
        rotations[written++] = pose_.rotations[static_cast<size_t>(i)];
    }
    Transform::SetLocalRotations(std::span(nodes.data(), written), std::span(rotations.data(), written));
    // Taken even when it is not applied, or the sum would pile up and make the model jump once
    // applyRootMotion is turned on.
    Vec3 motion = instance_->TakeRootMotion();
    if (applyRootMotion && (motion.y != 0 || motion.z != 0 || motion.x != 0)) {
        // Root motion is in the model's own frame; the model node moves in its parent's.
        Transform* t = transform();
        // For example, a model turned half round about the up axis with motion (0, 0, 0.1) moves
        // by -0.1 along its parent's z.
        t->SetLocalPosition(t->localPosition() + t->localRotation() * motion);
    }
}

void Animator::OnAnimationEvent(std::string_view function, const EventArg& arg) {
    if (!gameObject()) return;
    // The list is copied first because a receiver may add components while the events go out.
    // Enabled state is checked at each one's turn, so a receiver can silence those after it.
    std::vector<Component*> comps;
    for (auto& c : gameObject()->components())
        comps.push_back(c.get());
    for (Component* c : comps)
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c); r && c->isActiveAndEnabled())
            r->OnAnimationEvent(function, arg);
}

// ---------------------------------------------------------------- the system

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    // Registered for exactly this object's lifetime, so the world must outlive the system.
    world.AddSystem(this);
}
AnimationSystem::~AnimationSystem() {
    world_.RemoveSystem(this);
}

void AnimationSystem::Animate(World& world, float dt) {
    // Handles, not pointers: an event may destroy or create animators.
    std::vector<Ref<Animator>> animators;
    // Animators created during the pass wait for the next call, and one disabled by an earlier
    // animator's event is skipped.
    for (Animator* a : world.FindObjectsOfType<Animator>())
        animators.push_back(a);
    for (auto& ref : animators)
        if (Animator* a = ref.Get(); a && a->isActiveAndEnabled() && !a->gameObject()->isBeingDestroyed())
            a->Advance(dt);
}

}  // namespace ob

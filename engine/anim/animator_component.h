#pragma once
// Animation on game objects: the Animator component runs an AnimatorInstance on
// the object it sits on (the fighter's model node), poses the bone nodes below
// it, and writes root motion into its own local position; the AnimationSystem
// advances every animator in phase 6 of the frame with scaled time.
//
// Bone nodes: at Awake the animator makes sure its object has the skeleton's
// bone hierarchy below it (objects named after the bones, "Hips", "Spine", ...,
// "RightHandWeaponHolder"), creating the missing ones at their rest offsets.
// Children with a BoneAttachment move under the bone they name, so a template
// can carry things in a hand without spelling out the whole skeleton.
//
// Events and hooks: one Advance per frame, inside phase 6. Animation events go
// to every enabled component on the animator's object that is an
// AnimationEventReceiver, in component order. State hooks receive a HookContext
// whose listener is the Animator (Animator::From(ctx) gives it back).
//
// Assets: clips ("anim/clips/...") and controllers load through the content
// loader by path; hooks must be registered (AnimationAssets::Hooks()) before
// the first controller loads.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/anim_assets.h"
#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"

namespace ob {

// Components that want the animation events of the animator on their object.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    // Runs inside the animator's Advance (phase 6), once each time playback
    // passes the event's time.
    virtual void OnAnimationEvent(std::string_view function, const EventArg& arg) = 0;
};

// Moves its object under the named bone of the animator above it at Awake.
class BoneAttachment : public Component {
  public:
    std::string bone;
    void Awake() override;
};

class Animator : public Component, public AnimatorListener {
  public:
    // Designer fields.
    std::shared_ptr<const AnimController> controller;
    bool applyRootMotion = true;
    float speed = 1;

    void Awake() override;

    // The running instance; null without a controller.
    AnimatorInstance* instance() { return instance_.get(); }
    const AnimatorInstance* instance() const { return instance_.get(); }
    // Swaps the controller (a fresh instance: parameters, overrides and states start over).
    void SetController(std::shared_ptr<const AnimController> c);
    // A fresh override table on the current controller.
    void ResetOverrides();

    void SetFloat(std::string_view name, float v);
    void SetFloat(std::string_view name, float v, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetLayerWeight(int layer, float w);
    float GetLayerWeight(int layer) const;
    bool SetOverride(std::string_view placeholder, std::shared_ptr<const AnimClip> clip);
    std::string GetCurrentStateName(int layer) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // The bone node of a bone (null before Awake).
    Transform* Bone(ob::Bone b) const { return bones_[static_cast<size_t>(Index(b))].Get(); }
    // Advances by dt (already scaled), poses the bones, applies root motion.
    void Advance(float dt);
    // The animator a hook runs for.
    static Animator* From(const HookContext& ctx) { return dynamic_cast<Animator*>(&ctx.listener); }

    // AnimatorListener: forwards events to the receivers on this object.
    void OnAnimationEvent(std::string_view function, const EventArg& arg) override;

  private:
    void BuildBones();
    std::unique_ptr<AnimatorInstance> instance_;
    std::array<TransformRef, kBoneCount> bones_;
    Pose pose_;
};

class AnimationSystem : public WorldSystem {
  public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    void Animate(World& world, float dt) override;

  private:
    World& world_;
};

void RegisterAnimationComponents();

}  // namespace ob

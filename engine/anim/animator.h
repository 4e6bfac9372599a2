#pragma once
// AnimatorInstance: one fighter's run of a shared controller: its parameters,
// its override table (motion slot -> clip), its layer weights, one state
// machine per layer, its own state hook objects, and the root motion it has
// produced. It knows nothing of game objects: the owner calls Advance once a
// frame with a listener that receives the events and hook notifications, then
// Sample to pose the skeleton, and moves its model node by TakeRootMotion().
//
// One Advance(dt), layer by layer in order (layer 0 first). For each layer:
//  1. A pending Play() takes effect: the new state enters, then whatever was
//     playing exits.
//  2. Transitions are evaluated (see below); a transition taken here uses the
//     parameters as they were when Advance began.
//  3. If the override table changed since the current state bound its clips,
//     the current state now plays the new clips from the same normalized time
//     (a state fading out keeps the clip it had).
//  4. Time advances by dt x the state's speed. The step is cut at every exit
//     time the current state passes and at the end of a cross-fade; at each cut
//     transitions are evaluated again, and the rest of dt goes on in whatever
//     state the layer is in then. So a big dt may pass through several states
//     (at most kMaxTransitionsPerStep transitions per layer per Advance), and no
//     exit time or event is skipped. Reaching that limit (an authoring loop of
//     instant transitions) logs one warning.
//  5. OnStateUpdate hooks of the states still playing: the current state, then
//     the one fading out.
// After all layers: curves set their float parameters.
//
// Transitions. At each evaluation point the layer's any-state transitions are
// tried first, then (unless a cross-fade is running) the current state's own,
// each list in file order; the first whose conditions all hold is taken. An exit
// time is reached when the state's normalized time is at or past it; for a state
// that loops (one whose clip, or any clip of its blend, loops), an exit time
// below 1 is reached each time a loop passes it, and one of 1 or more once as it
// is passed, only at those moments. Taking a transition clears every trigger its conditions
// test. An any-state transition taken during a cross-fade interrupts it: the
// blended pose of that moment is frozen and faded out, and both states it
// blended exit. Triggers that no transition takes stay set.
//
// Hooks: a state's OnStateEnter runs when it starts playing (when the
// transition into it begins), its OnStateExit when it stops (when the fade out
// of it ends, so Enter of the new state comes first; with a zero duration both
// run at once, Enter first). The default state of each layer enters on the
// first Advance.
//
// Events fire once each time playback passes their time, in time order within
// a layer, at any speed (backwards too) and once per loop. A window runs from
// the state's previous time (exclusive; inclusive when the state has just
// started) to its new time (inclusive). Only the layer's current state fires
// events: when a transition begins, the destination fires from its start and
// the state fading out falls silent. A blend fires the events of its heaviest
// motion only. Layers other than the first fire events only while their weight
// is above 0. State machines of every layer run whatever the weight.
//
// Root motion comes from the first layer only: the motions' root keys are
// turned into deltas (0, up, along the street) in the model's own frame,
// weighted by blend and cross-fade weights, and summed until TakeRootMotion().
//
// Curves: every playing motion with a curve named like a float parameter of the
// controller sets that parameter at the end of Advance, to the average of those
// motions' values weighted by layer, blend and cross-fade weights. A parameter
// no playing motion drives keeps its value. Curves naming no float parameter
// are ignored.
//
// Poses: each layer blends its motions (cross-fades and 1D blends), then lays
// its pose over the layers below on the bones of its mask by its weight. A
// motion whose slot has no clip adds no pose; the body starts from rest.
//
// Play() and the deferred rule: Play() takes effect at the start of the next
// Advance of that layer (the last call wins). Parameters, overrides and layer
// weights change at once, also from inside events and hooks. Calling Advance
// from inside one of its own callbacks is refused with an error in the log.

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/state_hook.h"

namespace ob {

struct AnimatorStateInfo {
    int layer = 0;
    int state = -1;  // index in the layer
    std::string_view name;
    uint32_t nameHash = 0;  // AnimHash(name)
    // 0..1 over the first play; it keeps growing while a state loops (2.25 = a
    // quarter into the third loop) or holds its last pose.
    float normalizedTime = 0;
    float length = 1;  // seconds of one play at speed 1 (a blend: weighted by the blend)
    float speed = 1;   // the state's speed multiplier now
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Receives what an Advance produces. Every callback runs inside Advance, on the
// caller's thread, in the order described above; a listener may change the
// animator's parameters, overrides and layer weights, and call Play (deferred),
// but must not destroy the animator.
class AnimatorListener {
  public:
    virtual ~AnimatorListener() = default;
    // An event of the playing clip: once per pass over its time.
    virtual void OnAnimationEvent(std::string_view /*function*/, const EventArg& /*arg*/) {}
    // Called right after the hook's own OnStateEnter/Update/Exit, once per hook.
    virtual void OnStateEnter(int /*layer*/, const AnimatorStateInfo& /*state*/, StateHook& /*hook*/) {}
    virtual void OnStateUpdate(int /*layer*/, const AnimatorStateInfo& /*state*/, StateHook& /*hook*/) {}
    virtual void OnStateExit(int /*layer*/, const AnimatorStateInfo& /*state*/, StateHook& /*hook*/) {}
};

// A parameter looked up once, for hot paths.
struct ParamId {
    int index = -1;
    bool Valid() const { return index >= 0; }
};

class AnimatorInstance {
  public:
    static constexpr int kMaxTransitionsPerStep = 16;

    explicit AnimatorInstance(std::shared_ptr<const AnimController> controller);
    AnimatorInstance(const AnimatorInstance&) = delete;
    AnimatorInstance& operator=(const AnimatorInstance&) = delete;

    const AnimController& Controller() const { return *controller_; }

    // Parameters. A name that is not a parameter of the right type is ignored
    // (getters return 0 / false) with one warning per name in the log.
    ParamId FindParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Moves the float toward `value` with a critically damped spring that
    // reaches it in about `dampTime` seconds, over `deltaTime` (this frame's step).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);  // bools and triggers
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // bools and triggers
    void SetFloat(ParamId id, float value);
    void SetBool(ParamId id, bool value);
    void SetTrigger(ParamId id);
    float GetFloat(ParamId id) const;
    bool GetBool(ParamId id) const;

    // Layers. The first layer's weight is always 1.
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    int LayerIndex(std::string_view name) const { return controller_->FindLayer(name); }
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1
    float LayerWeight(int layer) const;

    // Override table: motion slot -> clip. nullptr removes the override (the
    // controller's binding, if any, plays again). A swap reaches a playing state
    // the next time its layer steps (the next Advance; or, when swapped from an
    // event or hook, later layers of the Advance under way), after that step's
    // first transitions, and continues from the same normalized time; a state
    // fading out keeps its clip. So "swap, then set the trigger" fades the old
    // clip out and starts the new one. Returns false (with a warning) for a slot
    // no state plays.
    bool SetOverride(std::string_view slot, std::shared_ptr<const AnimClip> clip);
    std::shared_ptr<const AnimClip> Override(std::string_view slot) const;  // null when not overridden
    const AnimClip* SlotClip(std::string_view slot) const;                  // what the slot plays now
    void ClearOverrides();

    // State of a layer: the state it is in (during a cross-fade the one fading
    // in), the one fading out, and the fade's progress 0..1.
    AnimatorStateInfo CurrentState(int layer) const;
    bool IsInTransition(int layer) const;
    std::optional<AnimatorStateInfo> FadingOutState(int layer) const;  // none when frozen or not fading
    float TransitionProgress(int layer) const;

    // Jumps to a state at the next Advance (no cross-fade). Unknown states and
    // layers are ignored with a warning.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    void Advance(float dt, AnimatorListener& listener);
    // The blended pose of all layers as of the last Advance.
    void Sample(Pose& out) const;

    // Root motion since the last take, (0, up, along the street) in the model's frame.
    Vec3 RootMotion() const { return rootMotion_; }
    Vec3 TakeRootMotion();

  private:
    struct Playback {
        int state = -1;
        double time = 0;    // normalized, cumulative
        bool fresh = true;  // the next event window includes its start
        uint64_t version = 0;
        std::array<std::shared_ptr<const AnimClip>, kMaxBlendMotions> clips{};
    };
    struct LayerRun {
        Playback cur, src;
        bool fading = false;
        bool srcFrozen = false;  // src is `frozen`, a still pose
        bool frozenHasPose = false;
        Pose frozen;
        double fadeElapsed = 0, fadeDuration = 0;
        float weight = 1;
        bool started = false;
        bool hasPending = false;
        int pendingState = -1;
        float pendingTime = 0;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // of the damped setter
    };
    enum class HookCall { Enter, Update, Exit };
    using Weights = std::array<float, kMaxBlendMotions>;

    int Param(std::string_view name, ParamType type, bool orTrigger = false) const;
    void Warn(std::string_view what, std::string_view name) const;
    bool ConditionsHold(const Transition& t) const;
    void ConsumeTriggers(const Transition& t);

    const StateDef& Def(int layer, const Playback& p) const;
    std::shared_ptr<const AnimClip> Resolve(int slot) const;
    Playback Bind(int layer, int state, double time) const;
    void Rebind(int layer, Playback& p) const;
    void BlendWeights(const StateDef& s, Weights& w) const;
    float Speed(const FloatSource& s) const;
    bool Flag(const BoolSource& s) const;
    bool Loops(const Playback& p) const;
    double Rate(int layer, const Playback& p) const;
    AnimatorStateInfo Info(int layer, const Playback& p) const;

    void StepLayer(int layer, double dt);
    void ApplyPending(int layer);
    const Transition* FindTransition(int layer, const std::vector<int>& crossed) const;
    double NextCrossing(int layer, double rate, double& at, std::vector<int>& which) const;
    void Take(int layer, const Transition& t);
    void AdvancePlayback(int layer, Playback& p, double h, double rate, bool current, const double* exactEnd,
                         double weight);
    void FireEvents(int layer, const Playback& p, double a, double b, bool inclusive);
    Vec3 RootPosition(const AnimClip& clip, double phase, bool reverse) const;
    void CallHooks(HookCall call, int layer, const Playback& p);
    void ApplyCurves();
    void AccumulateCurves(int layer, const Playback& p, double weight);
    void AccumulateLayer(int layer, PoseAccumulator& acc) const;
    bool SampleSingle(int layer, Pose& out) const;
    void AccumulatePlayback(int layer, const Playback& p, float weight, PoseAccumulator& acc) const;

    std::shared_ptr<const AnimController> controller_;
    std::vector<ParamValue> params_;
    std::vector<std::shared_ptr<const AnimClip>> overrides_;
    uint64_t overrideVersion_ = 1;
    std::vector<LayerRun> layers_;
    std::vector<int> stateOffset_;
    std::vector<std::vector<std::unique_ptr<StateHook>>> hooks_;
    Vec3 rootMotion_;
    bool advancing_ = false;
    AnimatorListener* listener_ = nullptr;
    std::vector<int> crossed_, candidates_;
    std::vector<double> curveSum_, curveWeight_;
    std::vector<int> curveTouched_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace ob

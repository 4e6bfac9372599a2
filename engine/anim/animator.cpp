/*
 * Plays one shared controller: parameters drive transitions between states, and the states' clips
 * yield events, root motion, curve values and a pose. Advance steps the layers in order, cutting
 * the time step wherever a fade ends or an exit time is crossed, and then lets curves write float
 * parameters. Sample changes nothing and blends the pose from what Advance left behind. During a
 * fade a layer holds its current playback plus either a live source or a frozen pose. Hooks and
 * listener callbacks run inside Advance, so a Play made there waits until its layer is next
 * stepped.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace ob {
namespace {

// Means "no such moment in this step": as the larger operand of std::min it lets the finite limits
// decide.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Where in a motion's clip a state's normalized time falls, as a fraction 0..1.
double Fraction(const AnimClip& clip, double phase, bool reverse) {
    // A looping phase of 2.25 gives 0.25 and -0.25 gives 0.75, while without looping 1.4 stays at
    // the end, 1. A looping phase of exactly 1 is the start again.
    double f = clip.loop ? phase - std::floor(phase) : std::clamp(phase, 0.0, 1.0);
    return reverse ? 1.0 - f : f;
}

}  // namespace

// Sets parameters to their defaults, makes the hooks and binds the default states. No hook is
// called yet, as there is no listener before Advance; the default state is left pending so that
// the first step enters it.
AnimatorInstance::AnimatorInstance(std::shared_ptr<const AnimController> controller)
    : controller_(std::move(controller)) {
    const AnimController& c = *controller_;
    params_.resize(c.parameters.size());
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        params_[i].f = c.parameters[i].defaultFloat;
        params_[i].i = c.parameters[i].defaultInt;
        params_[i].b = c.parameters[i].defaultBool;
    }
    overrides_.resize(c.slots.size());
    curveSum_.resize(c.parameters.size());
    curveWeight_.resize(c.parameters.size());
    layers_.resize(c.layers.size());
    for (size_t li = 0; li < c.layers.size(); ++li) {
        const LayerDef& def = c.layers[li];
        // The hooks of all layers share one flat list. With 3 states in layer 0 and 2 in layer 1
        // the offsets are 0 and 3, so state 1 of layer 1 is entry 4.
        stateOffset_.push_back(static_cast<int>(hooks_.size()));
        for (const StateDef& s : def.states) {
            std::vector<std::unique_ptr<StateHook>> made;
            for (const HookSpec& h : s.hooks)
                if (auto hook = h.factory(*h.args)) made.push_back(std::move(hook));
            // Added even when the state has no hooks, or the later entries would no longer match
            // their states.
            hooks_.push_back(std::move(made));
        }
        LayerRun& L = layers_[li];
        L.weight = def.weight;
        // Bound at once, so CurrentState and Sample have a state to work with before the first
        // Advance.
        L.cur = Bind(static_cast<int>(li), def.defaultState, 0);
        L.hasPending = true;
        L.pendingState = def.defaultState;
        L.pendingTime = 0;
    }
}

// ---------------------------------------------------------------- parameters

void AnimatorInstance::Warn(std::string_view what, std::string_view name) const {
    // A given pair is logged once, so a wrong name used every frame does not flood the log. The
    // newline keeps the two parts apart in the key.
    std::string key = std::string(what) + '\n' + std::string(name);
    if (!warned_.insert(key).second) return;
    Log::Warning("Animator of \"" + controller_->name + "\": " + std::string(what) + " \"" +
                 std::string(name) + "\"");
}

// Gives the index of a parameter of the wanted type, or warns and gives -1. With orTrigger the
// bool calls accept triggers as well, because both keep their value in b.
int AnimatorInstance::Param(std::string_view name, ParamType type, bool orTrigger) const {
    int p = controller_->FindParameter(name);
    if (p >= 0) {
        ParamType t = controller_->parameters[p].type;
        if (t == type || (orTrigger && t == ParamType::Trigger)) return p;
    }
    const char* word = type == ParamType::Float  ? "no float parameter"
                       : type == ParamType::Int  ? "no int parameter"
                       : type == ParamType::Bool ? "no bool parameter"
                                                 : "no trigger";
    Warn(word, name);
    return -1;
}

ParamId AnimatorInstance::FindParameter(std::string_view name) const {
    return {controller_->FindParameter(name)};
}

void AnimatorInstance::SetFloat(std::string_view name, float value) {
    if (int p = Param(name, ParamType::Float); p >= 0) {
        params_[p].f = value;
        // A value set directly has no motion, so a later damped call must not carry on with the
        // old velocity.
        params_[p].velocity = 0;
    }
}

void AnimatorInstance::SetFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    int p = Param(name, ParamType::Float);
    if (p < 0) return;
    ParamValue& v = params_[p];
    // Written as a negation so that NaN, like zero or a negative time, jumps straight to the
    // target.
    if (!(dampTime > 0)) {
        v.f = target;
        v.velocity = 0;
        return;
    }
    if (!(deltaTime > 0)) return;
    // Critically damped spring (the usual smooth-damp), stable for any step.
    float omega = 2.0f / dampTime;
    // From 0 towards 1 with dampTime 0.5, deltaTime 0.1 and no velocity: omega is 4, x is 0.4,
    // decay about 0.670 and temp -0.4. The new value is 1 - 1.4 * 0.670, about 0.06, and the
    // velocity about 1.07, so the move starts gently and speeds up in the next calls.
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = v.f - target;
    float temp = (v.velocity + omega * change) * deltaTime;
    v.velocity = (v.velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - v.f > 0) == (out > target)) {
        out = target;
        v.velocity = 0;
    }
    v.f = out;
}

void AnimatorInstance::SetInteger(std::string_view name, int value) {
    if (int p = Param(name, ParamType::Int); p >= 0) params_[p].i = value;
}

void AnimatorInstance::SetBool(std::string_view name, bool value) {
    if (int p = Param(name, ParamType::Bool, true); p >= 0) params_[p].b = value;
}

void AnimatorInstance::SetTrigger(std::string_view name) {
    if (int p = Param(name, ParamType::Trigger); p >= 0) params_[p].b = true;
}

void AnimatorInstance::ResetTrigger(std::string_view name) {
    if (int p = Param(name, ParamType::Trigger); p >= 0) params_[p].b = false;
}

float AnimatorInstance::GetFloat(std::string_view name) const {
    int p = Param(name, ParamType::Float);
    return p >= 0 ? params_[p].f : 0.0f;
}

int AnimatorInstance::GetInteger(std::string_view name) const {
    int p = Param(name, ParamType::Int);
    return p >= 0 ? params_[p].i : 0;
}

bool AnimatorInstance::GetBool(std::string_view name) const {
    int p = Param(name, ParamType::Bool, true);
    return p >= 0 && params_[p].b;
}

// The id overloads skip the name lookup and the type check, and they do not warn. An id outside
// the range, such as the -1 of a name that was not found, is ignored here and reads as 0 or false
// in the getters.
void AnimatorInstance::SetFloat(ParamId id, float value) {
    if (id.index < 0 || id.index >= static_cast<int>(params_.size())) return;
    params_[id.index].f = value;
    params_[id.index].velocity = 0;
}

void AnimatorInstance::SetBool(ParamId id, bool value) {
    if (id.index >= 0 && id.index < static_cast<int>(params_.size())) params_[id.index].b = value;
}

void AnimatorInstance::SetTrigger(ParamId id) {
    SetBool(id, true);
}

float AnimatorInstance::GetFloat(ParamId id) const {
    return id.index >= 0 && id.index < static_cast<int>(params_.size()) ? params_[id.index].f : 0.0f;
}

bool AnimatorInstance::GetBool(ParamId id) const {
    return id.index >= 0 && id.index < static_cast<int>(params_.size()) && params_[id.index].b;
}

// All conditions must hold, so a transition without conditions passes. Nothing is changed here: a
// trigger that was tested stays set until its transition is really taken.
bool AnimatorInstance::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const ParamValue& v = params_[c.parameter];
        bool isInt = controller_->parameters[c.parameter].type == ParamType::Int;
        bool ok = false;
        switch (c.op) {
            case ConditionOp::If:
                ok = v.b;
                break;
            case ConditionOp::IfNot:
                ok = !v.b;
                break;
            case ConditionOp::Greater:
                // Thresholds are floats, so an int parameter is compared as a float: 3 is greater
                // than 2.5.
                ok = isInt ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold;
                break;
            case ConditionOp::Less:
                ok = isInt ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold;
                break;
            case ConditionOp::Equals:
                ok = v.i == c.intValue;
                break;
            case ConditionOp::NotEqual:
                ok = v.i != c.intValue;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called when a transition is taken, so that one SetTrigger does not fire it again on the next
// check. Triggers the transition does not name stay set.
void AnimatorInstance::ConsumeTriggers(const Transition& t) {
    for (const Condition& c : t.conditions)
        if (controller_->parameters[c.parameter].type == ParamType::Trigger) params_[c.parameter].b = false;
}

// ---------------------------------------------------------------- layers and overrides

void AnimatorInstance::SetLayerWeight(int layer, float weight) {
    // Layer 0 is the base the others blend over and counts with full weight wherever weights are
    // read, so setting it is refused.
    if (layer <= 0 || layer >= LayerCount()) {
        Warn(layer == 0 ? "the first layer always has weight 1; ignored SetLayerWeight on layer" : "no layer",
             std::to_string(layer));
        return;
    }
    layers_[layer].weight = Clamp01(weight);
}

float AnimatorInstance::LayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

bool AnimatorInstance::SetOverride(std::string_view slot, std::shared_ptr<const AnimClip> clip) {
    int s = controller_->FindSlot(slot);
    if (s < 0) {
        Warn("no motion slot", slot);
        return false;
    }
    // A null clip takes the override away, and Resolve then falls back to the controller's clip.
    overrides_[s] = std::move(clip);
    // Playbacks hold the clips they were bound with. The new version tells StepLayer that the
    // current one is stale and must be bound again.
    ++overrideVersion_;
    return true;
}

// Gives just the override, null when the slot has none; SlotClip gives the clip that would really
// play.
std::shared_ptr<const AnimClip> AnimatorInstance::Override(std::string_view slot) const {
    int s = controller_->FindSlot(slot);
    return s < 0 ? nullptr : overrides_[s];
}

// The pointer is not owned by the caller, so do not keep it across a change of overrides.
const AnimClip* AnimatorInstance::SlotClip(std::string_view slot) const {
    int s = controller_->FindSlot(slot);
    return s < 0 ? nullptr : Resolve(s).get();
}

void AnimatorInstance::ClearOverrides() {
    for (auto& o : overrides_)
        o.reset();
    ++overrideVersion_;
}

std::shared_ptr<const AnimClip> AnimatorInstance::Resolve(int slot) const {
    return overrides_[slot] ? overrides_[slot] : controller_->slotClips[slot];
}

// ---------------------------------------------------------------- playbacks

const StateDef& AnimatorInstance::Def(int layer, const Playback& p) const {
    return controller_->layers[layer].states[p.state];
}

// The time is normalized: 1 is one full pass through the state's clips, and 2.5 is halfway through
// the third pass of a loop.
AnimatorInstance::Playback AnimatorInstance::Bind(int layer, int state, double time) const {
    Playback p;
    p.state = state;
    p.time = time;
    Rebind(layer, p);
    return p;
}

// Changes the clips and leaves the time alone, so a state that was halfway through the old clip
// goes on halfway through the new one. The playback shares ownership, so a clip in use survives
// the removal of its override.
void AnimatorInstance::Rebind(int layer, Playback& p) const {
    const StateDef& s = Def(layer, p);
    for (size_t i = 0; i < s.motions.size(); ++i)
        p.clips[i] = Resolve(s.motions[i].slot);
    p.version = overrideVersion_;
}

float AnimatorInstance::Speed(const FloatSource& s) const {
    return s.parameter >= 0 ? params_[s.parameter].f : s.constant;
}

bool AnimatorInstance::Flag(const BoolSource& s) const {
    return s.parameter >= 0 ? params_[s.parameter].b : s.constant;
}

// Weights the motions by one float parameter. At most two neighbours get weight and the sum is 1.
// The thresholds must ascend, because the search stops at the first upper bound above the value.
void AnimatorInstance::BlendWeights(const StateDef& s, Weights& w) const {
    w.fill(0);
    size_t n = s.motions.size();
    if (s.blendParameter < 0 || n == 1) {
        w[0] = 1;
        return;
    }
    float v = params_[s.blendParameter].f;
    // The negated test also catches NaN, which then plays the first motion.
    if (!(v > s.motions.front().threshold)) {
        w[0] = 1;
        return;
    }
    if (v >= s.motions.back().threshold) {
        w[n - 1] = 1;
        return;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float lo = s.motions[i].threshold, hi = s.motions[i + 1].threshold;
        if (v < hi) {
            // With thresholds 0, 2 and 6 and the value 3, f is (3 - 2) / (6 - 2) = 0.25, so the
            // second motion gets 0.75 and the third 0.25.
            float f = (v - lo) / (hi - lo);
            w[i] = 1 - f;
            w[i + 1] = f;
            return;
        }
    }
}

// One looping clip makes the whole state loop, even while that clip has no weight in the blend.
bool AnimatorInstance::Loops(const Playback& p) const {
    for (const auto& c : p.clips)
        if (c && c->loop) return true;
    return false;
}

// Normalized time per second. Blended motions share one phase, so their rates are averaged:
// weights 0.75 and 0.25 on clips of length 1 and 2 at speed 1 give 0.75 + 0.125 = 0.875. A
// motion's sign is dropped, since Fraction mirrors its phase instead; the sign of the state's
// speed stays and runs time backwards. A slot without a clip counts as length 1.
double AnimatorInstance::Rate(int layer, const Playback& p) const {
    const StateDef& s = Def(layer, p);
    Weights w;
    BlendWeights(s, w);
    double sum = 0;
    for (size_t i = 0; i < s.motions.size(); ++i) {
        if (!(w[i] > 0)) continue;
        double len = p.clips[i] ? p.clips[i]->length : 1.0;
        sum += w[i] * std::abs(Speed(s.motions[i].speed)) / len;
    }
    return Speed(s.speed) * sum;
}

// The length is the blend-weighted clip length and is not divided by the speed, which is reported
// beside it.
AnimatorStateInfo AnimatorInstance::Info(int layer, const Playback& p) const {
    const StateDef& s = Def(layer, p);
    AnimatorStateInfo info;
    info.layer = layer;
    info.state = p.state;
    info.name = s.name;
    info.nameHash = s.hash;
    info.normalizedTime = static_cast<float>(p.time);
    Weights w;
    BlendWeights(s, w);
    float length = 0;
    for (size_t i = 0; i < s.motions.size(); ++i)
        length += w[i] * (p.clips[i] ? p.clips[i]->length : 1.0f);
    info.length = length;
    info.speed = Speed(s.speed);
    info.loop = Loops(p);
    return info;
}

AnimatorStateInfo AnimatorInstance::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, layers_[layer].cur);
}

bool AnimatorInstance::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].fading;
}

std::optional<AnimatorStateInfo> AnimatorInstance::FadingOutState(int layer) const {
    // A frozen source is just a pose, with no state or time to report.
    if (!IsInTransition(layer) || layers_[layer].srcFrozen) return std::nullopt;
    return Info(layer, layers_[layer].src);
}

float AnimatorInstance::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0;
    const LayerRun& L = layers_[layer];
    // The duration is above zero here, because Take sets fading only for transitions that last.
    return static_cast<float>(std::clamp(L.fadeElapsed / L.fadeDuration, 0.0, 1.0));
}

// Only notes the request; the state changes when the layer is next stepped. A later call before
// then replaces it, and on a new animator it also replaces the default state.
void AnimatorInstance::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= LayerCount()) {
        Warn("no layer", std::to_string(layer));
        return;
    }
    int s = controller_->layers[layer].FindState(state);
    if (s < 0) {
        Warn("no state", state);
        return;
    }
    LayerRun& L = layers_[layer];
    L.hasPending = true;
    L.pendingState = s;
    // Negative times start at 0.
    L.pendingTime = std::max(0.0f, normalizedTime);
}

// Hands over the movement gathered since the last call and clears it. If several steps pass
// without a call, their movement adds up.
Vec3 AnimatorInstance::TakeRootMotion() {
    Vec3 r = rootMotion_;
    rootMotion_ = {};
    return r;
}

// ---------------------------------------------------------------- stepping

void AnimatorInstance::Advance(float dt, AnimatorListener& listener) {
    // A nested call would overwrite listener_ and the crossing lists that the outer step is still
    // using.
    if (advancing_) {
        Log::Error(
            "AnimatorInstance::Advance called from inside its own event or hook; it was ignored "
            "(advance the animator once a frame from its owner)");
        return;
    }
    advancing_ = true;
    listener_ = &listener;
    // A zero, negative or NaN dt becomes a step of no length: pending states, transitions and
    // Update hooks still run.
    double step = dt > 0 ? dt : 0.0;
    // Layers share the parameters, so a trigger consumed by a lower layer is already gone for the
    // higher ones.
    for (int li = 0; li < LayerCount(); ++li)
        StepLayer(li, step);
    // Comes after every layer has moved, so transitions see the values written by curves in the
    // next Advance.
    ApplyCurves();
    listener_ = nullptr;
    advancing_ = false;
}

void AnimatorInstance::ApplyPending(int layer) {
    LayerRun& L = layers_[layer];
    if (!L.hasPending) return;
    // Cleared before the hooks run, so a Play made by one of them is kept for the next step and
    // not lost.
    L.hasPending = false;
    Playback next = Bind(layer, L.pendingState, L.pendingTime);
    // The ended playbacks are moved aside so that the layer is already in its new state when the
    // hooks run: Enter first, then Exit for what stopped.
    std::optional<Playback> stoppedSrc, stoppedCur;
    // The default state bound by the constructor was never entered, so the first step gives it no
    // Exit.
    if (L.started) {
        // A frozen source had its Exit when it was frozen and must not get a second one.
        if (L.fading && !L.srcFrozen) stoppedSrc = std::move(L.src);
        stoppedCur = std::move(L.cur);
    }
    L.started = true;
    L.fading = false;
    L.srcFrozen = false;
    L.src = Playback{};
    L.cur = std::move(next);
    CallHooks(HookCall::Enter, layer, L.cur);
    if (stoppedSrc) CallHooks(HookCall::Exit, layer, *stoppedSrc);
    if (stoppedCur) CallHooks(HookCall::Exit, layer, *stoppedCur);
}

// Picks the first transition that may be taken now: the any-state ones come before the state's
// own, each group in its listed order.
const Transition* AnimatorInstance::FindTransition(int layer, const std::vector<int>& crossed) const {
    const LayerDef& def = controller_->layers[layer];
    const LayerRun& L = layers_[layer];
    for (const Transition& t : def.anyState) {
        // Without this a condition that stays true would restart the state at every check.
        if (t.to == L.cur.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return &t;
    }
    // During a fade only any-state transitions can interrupt; the state's own wait for the fade to
    // end.
    if (L.fading) return nullptr;
    const StateDef& s = def.states[L.cur.state];
    bool loops = Loops(L.cur);
    for (size_t j = 0; j < s.transitions.size(); ++j) {
        const Transition& t = s.transitions[j];
        if (t.hasExitTime) {
            // In a loop the time keeps growing, so at 3.2 an exit time of 0.5 would count as
            // reached for good. A loop therefore needs the crossing itself, and if the conditions
            // fail at that moment it waits for the next one. Without looping, having passed the
            // exit time is enough.
            bool reached =
                loops ? std::find(crossed.begin(), crossed.end(), static_cast<int>(j)) != crossed.end()
                      : L.cur.time >= t.exitTime;
            if (!reached) continue;
        }
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Gives the seconds until the next exit time, or infinity. `at` gets its exact normalized time,
// and `which` the index of each transition that shares it, so ties are judged together in listed
// order.
double AnimatorInstance::NextCrossing(int layer, double rate, double& at, std::vector<int>& which) const {
    which.clear();
    const LayerRun& L = layers_[layer];
    // Exit times passed during a fade are not noted, and a paused or backward state crosses none.
    if (L.fading || !(rate > 0)) return kInf;
    const StateDef& s = Def(layer, L.cur);
    bool loops = Loops(L.cur);
    double t = L.cur.time;
    double best = kInf;
    for (size_t j = 0; j < s.transitions.size(); ++j) {
        const Transition& tr = s.transitions[j];
        if (!tr.hasExitTime) continue;
        double e = tr.exitTime;
        double crossing;
        if (loops && e < 1) {
            // For e = 0.5: at t = 2.3 k is floor(1.8) + 1 = 2, giving 2.5; at t = 2.5 k is 3,
            // giving 3.5, so a crossing just handled is not found again. A fresh playback uses
            // ceil, so one that starts exactly on 0.5 still crosses it.
            double k = L.cur.fresh ? std::ceil(t - e) : std::floor(t - e) + 1;
            // Keeps the crossing from falling before the first pass when t is far below e.
            crossing = e + std::max(k, 0.0);
        } else {
            // An exit time of 1 or more in a loop, or of whatever size without looping, is a
            // single point and is not repeated per pass.
            crossing = e;
            if (L.cur.fresh ? crossing < t : crossing <= t) continue;
        }
        if (crossing < best) {
            best = crossing;
            which.clear();
        }
        if (crossing == best) which.push_back(static_cast<int>(j));
    }
    if (best == kInf) return kInf;
    at = best;
    return (best - t) / rate;
}

// Runs one layer through dt in slices, each ending at the next fade end, exit time or end of the
// step. With dt 0.1, rate 1, time 0.45 and an exit time of 0.5, the first slice is 0.05; the
// transition is then taken and the new state gets the other 0.05. The result thus depends little
// on the frame rate.
void AnimatorInstance::StepLayer(int layer, double dt) {
    LayerRun& L = layers_[layer];
    ApplyPending(layer);
    int taken = 0;
    // Transitions are checked once before time moves, so a trigger set since the last step acts
    // without delay.
    bool evaluate = true;
    bool rebound = false;
    crossed_.clear();
    double remaining = dt;
    for (;;) {
        if (evaluate) {
            evaluate = false;
            const Transition* t = FindTransition(layer, crossed_);
            // A crossing is good for one check only, and its indices belong to the state that was
            // left if a transition is taken.
            crossed_.clear();
            // Instant transitions that lead back to each other use no time and would loop without
            // end. At the cap the transition is dropped for this check and time moves on.
            if (t && taken == kMaxTransitionsPerStep) {
                Warn("took the most transitions one step allows (a loop of instant transitions?) in layer",
                     controller_->layers[layer].name);
                t = nullptr;
            }
            if (t) {
                Take(layer, *t);
                ++taken;
                // The new state may have a transition that already holds, so it is checked before
                // any time passes.
                evaluate = true;
                continue;
            }
        }
        // Done once per step, before the first slice. Overrides changed by events later in the
        // step reach a running state in the next step, and a source that is fading out keeps its
        // old clips.
        if (!rebound) {
            rebound = true;
            if (L.cur.version != overrideVersion_) Rebind(layer, L.cur);
        }
        double rate = Rate(layer, L.cur);
        double crossingAt = 0;
        double toCrossing = NextCrossing(layer, rate, crossingAt, candidates_);
        double toFadeEnd = L.fading ? std::max(0.0, L.fadeDuration - L.fadeElapsed) : kInf;
        double h = std::min({remaining, toFadeEnd, toCrossing});
        // h is the smallest of the three limits, so this holds exactly when the crossing set it. A
        // crossing and a fade end can fall together.
        bool atCrossing = toCrossing <= h;
        bool atFadeEnd = L.fading && toFadeEnd <= h;
        // The fade is linear, so its value at the middle of the slice is its average over the
        // slice. With 0.1 of 0.4 elapsed and h = 0.2 it is 0.2 / 0.4 = 0.5. Root motion is
        // weighted by this.
        double fadeWeight = L.fading ? std::clamp((L.fadeElapsed + h * 0.5) / L.fadeDuration, 0.0, 1.0) : 1.0;
        // The source runs on at its own rate, but fires no events.
        if (L.fading && !L.srcFrozen)
            AdvancePlayback(layer, L.src, h, Rate(layer, L.src), false, nullptr, 1 - fadeWeight);
        AdvancePlayback(layer, L.cur, h, rate, true, atCrossing ? &crossingAt : nullptr, fadeWeight);
        if (L.fading) L.fadeElapsed += h;
        remaining -= h;
        if (atFadeEnd) {
            L.fading = false;
            // Moved out and cleared before the hook runs, so that the Exit hook finds the layer no
            // longer in transition.
            Playback old = std::move(L.src);
            bool wasFrozen = L.srcFrozen;
            L.src = Playback{};
            L.srcFrozen = false;
            if (!wasFrozen) CallHooks(HookCall::Exit, layer, old);
            evaluate = true;
        }
        if (atCrossing) {
            // Passes the crossed transitions to the next check and reuses the old buffer for the
            // next search.
            crossed_.swap(candidates_);
            evaluate = true;
        }
        // A crossing or fade end exactly at the end of the step still gets its check before the
        // loop stops.
        if (!evaluate && remaining <= 0) break;
    }
    // Update runs once per step, however many slices there were, and for the states the layer
    // ended up in.
    CallHooks(HookCall::Update, layer, L.cur);
    if (L.fading && !L.srcFrozen) CallHooks(HookCall::Update, layer, L.src);
}

// Switches the layer to the target state, by a cut when the duration is zero. Before a plain fade
// the old state lives on as the source, and its Exit comes when the fade ends; in the other cases
// Exit follows at once, after the new state's Enter.
void AnimatorInstance::Take(int layer, const Transition& t) {
    LayerRun& L = layers_[layer];
    ConsumeTriggers(t);
    Playback next = Bind(layer, t.to, t.offset);
    bool fade = t.duration > 0;
    std::optional<Playback> stoppedSrc, stoppedCur;
    if (L.fading) {
        // Interrupted: fade out of the blend as it stands now.
        if (fade) {
            // Two playbacks are already blending and there is room for one source, so their mix is
            // stored as a single pose. An older frozen pose is read into the sum before Resolve
            // overwrites it, so repeated interruptions do not jump.
            PoseAccumulator acc;
            AccumulateLayer(layer, acc);
            L.frozenHasPose = acc.Weight() > 0;
            if (L.frozenHasPose) acc.Resolve(L.frozen, controller_->layers[layer].mask);
        }
        if (!L.srcFrozen) stoppedSrc = std::move(L.src);
        stoppedCur = std::move(L.cur);
        L.src = Playback{};
        L.srcFrozen = fade;
    } else if (fade) {
        // Nothing has stopped yet, so no Exit is queued here.
        L.src = std::move(L.cur);
        L.srcFrozen = false;
    } else {
        stoppedCur = std::move(L.cur);
    }
    L.cur = std::move(next);
    L.fading = fade;
    L.fadeElapsed = 0;
    L.fadeDuration = t.duration;
    CallHooks(HookCall::Enter, layer, L.cur);
    if (stoppedSrc) CallHooks(HookCall::Exit, layer, *stoppedSrc);
    if (stoppedCur) CallHooks(HookCall::Exit, layer, *stoppedCur);
}

void AnimatorInstance::AdvancePlayback(int layer, Playback& p, double h, double rate, bool current,
                                       const double* exactEnd, double weight) {
    // Moves a playback from a to b and gathers what lies between: root motion and, for the current
    // state, events. Going past 1 is allowed without looping, which lets exit times above 1 be
    // reached while Fraction holds the last frame.
    double a = p.time;
    // At a crossing the exact time is used. The sum a + rate * h could round to just below it, and
    // the same exit time would then be found again.
    double b = exactEnd ? *exactEnd : a + rate * h;
    const bool loops = Loops(p);
    if (!loops && b < 0) b = 0;  // a clip played backwards stops at its start
    // A fresh playback has not yet covered its starting point, so an event right there must still
    // fire. Later slices leave out their start, which the slice before included.
    bool inclusive = p.fresh;
    p.time = b;
    p.fresh = false;
    // Only the base layer moves the root; the others add to the pose alone.
    if (layer == 0 && weight > 0 && a != b) {
        const StateDef& s = Def(layer, p);
        Weights w;
        BlendWeights(s, w);
        for (size_t i = 0; i < s.motions.size(); ++i) {
            const AnimClip* clip = p.clips[i].get();
            if (!(w[i] > 0) || !clip || clip->rootMotion.empty()) continue;
            bool reverse = Speed(s.motions[i].speed) < 0;
            // Each motion adds the difference of its two positions, scaled by the fade and its
            // blend weight.
            Vec3 d = RootPosition(*clip, b, reverse) - RootPosition(*clip, a, reverse);
            rootMotion_ += d * static_cast<float>(weight * w[i]);
        }
    }
    // A layer without weight is not visible, so its events stay silent too.
    if (current && (layer == 0 || layers_[layer].weight > 0)) FireEvents(layer, p, a, b, inclusive);
}

// Root position as if the loop ran on without resetting, so differences stay right across the
// seam. For a clip moving evenly from 0 to 2, phases 0.9 and 1.1 give 1.8 and 2.2, a step of 0.4.
// In reverse they give 0.2 and -0.2, so the step is -0.4.
Vec3 AnimatorInstance::RootPosition(const AnimClip& clip, double phase, bool reverse) const {
    if (!clip.loop) return clip.RootAt(static_cast<float>(Fraction(clip, phase, reverse) * clip.length));
    double cycles = std::floor(phase);
    Vec3 perLoop = clip.RootAt(clip.length) - clip.RootAt(0);
    Vec3 within = clip.RootAt(static_cast<float>(Fraction(clip, phase, reverse) * clip.length));
    return perLoop * static_cast<float>(reverse ? -cycles : cycles) + within;
}

// Fires the events between a and b, with b included and a only when `inclusive`. In a blend just
// the heaviest clip fires, so footsteps of two similar clips do not double; on a tie the earlier
// motion wins.
void AnimatorInstance::FireEvents(int layer, const Playback& p, double a, double b, bool inclusive) {
    if (a == b && !inclusive) return;
    const StateDef& s = Def(layer, p);
    Weights w;
    BlendWeights(s, w);
    size_t heaviest = 0;
    for (size_t i = 1; i < s.motions.size(); ++i)
        if (w[i] > w[heaviest]) heaviest = i;
    // Hold the clip: a listener may swap overrides while its events fire.
    std::shared_ptr<const AnimClip> clip = p.clips[heaviest];
    if (!clip || clip->events.empty()) return;
    const auto& events = clip->events;
    const bool reverse = Speed(s.motions[heaviest].speed) < 0;
    const bool forward = b >= a;
    const double len = clip->length;
    // Puts an event on the same scale as a and b. A reversed motion reaches an event at 0.2 of its
    // clip at phase 0.8.
    auto position = [&](size_t e, double cycle) {
        double f = events[e].time / len;
        return cycle + (reverse ? 1.0 - f : f);
    };
    auto inWindow = [&](double pos) {
        if (forward) return (pos > a || (inclusive && pos == a)) && pos <= b;
        return (pos < a || (inclusive && pos == a)) && pos >= b;
    };
    double lo = std::min(a, b), hi = std::max(a, b);
    // One pass earlier than floor(lo), because an event at the very end of pass 1 lies at 2 and
    // may be the start of an inclusive window.
    double firstCycle = clip->loop ? std::floor(lo) - 1 : 0;
    double lastCycle = clip->loop ? std::floor(hi) : 0;
    const size_t n = events.size();
    // Events in order of their position: file order forward, reversed when the
    // motion or the state plays backwards.
    const bool ascending = forward != reverse;
    // Walks the passes in playing order. From 0.9 to 1.2 in a loop with events at 0.1 and 0.95,
    // pass 0 fires 0.95 and pass 1 then fires 1.1.
    for (double c = forward ? firstCycle : lastCycle; forward ? c <= lastCycle : c >= firstCycle;
         c += forward ? 1 : -1) {
        for (size_t k = 0; k < n; ++k) {
            size_t e = ascending ? k : n - 1 - k;
            if (inWindow(position(e, c))) listener_->OnAnimationEvent(events[e].function, events[e].arg);
        }
    }
}

// Needs listener_, so it may run only inside Advance. The hook acts first and the listener is told
// after it.
void AnimatorInstance::CallHooks(HookCall call, int layer, const Playback& p) {
    auto& hooks = hooks_[stateOffset_[layer] + p.state];
    if (hooks.empty()) return;
    // Taken once, so all hooks of the state see the same snapshot even if one of them changes a
    // parameter.
    AnimatorStateInfo info = Info(layer, p);
    HookContext ctx{*this, *listener_, layer, info};
    for (auto& h : hooks) {
        switch (call) {
            case HookCall::Enter:
                h->OnStateEnter(ctx);
                listener_->OnStateEnter(layer, info, *h);
                break;
            case HookCall::Update:
                h->OnStateUpdate(ctx);
                listener_->OnStateUpdate(layer, info, *h);
                break;
            case HookCall::Exit:
                h->OnStateExit(ctx);
                listener_->OnStateExit(layer, info, *h);
                break;
        }
    }
}

// ---------------------------------------------------------------- curves and poses

void AnimatorInstance::ApplyCurves() {
    for (int li = 0; li < LayerCount(); ++li) {
        const LayerRun& L = layers_[li];
        double lw = li == 0 ? 1.0 : L.weight;
        if (!(lw > 0)) continue;
        double fw = L.fading ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.0, 1.0) : 1.0;
        AccumulateCurves(li, L.cur, lw * fw);
        // A frozen source keeps no curve values, so during such a fade the current state's curves
        // count alone in this layer.
        if (L.fading && !L.srcFrozen) AccumulateCurves(li, L.src, lw * (1 - fw));
    }
    for (int p : curveTouched_) {
        if (curveWeight_[p] > 0) {
            params_[p].f = static_cast<float>(curveSum_[p] / curveWeight_[p]);
            // The curve decides the value now, so the damping velocity is dropped as in a direct
            // SetFloat.
            params_[p].velocity = 0;
        }
        // The sums must be zero again before the next step; clearing the touched ones is enough.
        curveSum_[p] = curveWeight_[p] = 0;
    }
    curveTouched_.clear();
}

void AnimatorInstance::AccumulateCurves(int layer, const Playback& p, double weight) {
    if (!(weight > 0)) return;
    const StateDef& s = Def(layer, p);
    Weights w;
    bool weighed = false;
    for (size_t i = 0; i < s.motions.size(); ++i) {
        const AnimClip* clip = p.clips[i].get();
        if (!clip || clip->curves.empty()) continue;
        // The weights are worked out at the first clip with curves, so states without curves skip
        // that work.
        if (!weighed) {
            BlendWeights(s, w);
            weighed = true;
        }
        if (!(w[i] > 0)) continue;
        bool reverse = Speed(s.motions[i].speed) < 0;
        float t = static_cast<float>(Fraction(*clip, p.time, reverse) * clip->length);
        for (const FloatCurve& c : clip->curves) {
            int param = controller_->FindParameter(c.parameter);
            // A curve whose name matches no float parameter is passed over without a warning.
            if (param < 0 || controller_->parameters[param].type != ParamType::Float) continue;
            // A weight of zero means the parameter was not met before in this step, which keeps
            // the list free of repeats.
            if (curveWeight_[param] == 0) curveTouched_.push_back(param);
            curveSum_[param] += weight * w[i] * c.Evaluate(t);
            curveWeight_[param] += weight * w[i];
        }
    }
}

void AnimatorInstance::AccumulatePlayback(int layer, const Playback& p, float weight,
                                          PoseAccumulator& acc) const {
    if (!(weight > 0)) return;
    const BoneMask mask = controller_->layers[layer].mask;
    const StateDef& s = Def(layer, p);
    Weights w;
    BlendWeights(s, w);
    bool stateMirror = Flag(s.mirror);
    Pose sampled, mirrored;
    for (size_t i = 0; i < s.motions.size(); ++i) {
        const AnimClip* clip = p.clips[i].get();
        if (!(w[i] > 0) || !clip) continue;
        const MotionDef& m = s.motions[i];
        bool reverse = Speed(m.speed) < 0;
        float t = static_cast<float>(Fraction(*clip, p.time, reverse) * clip->length);
        // Two mirrors cancel out, so the pose is flipped only when the state and the motion
        // differ.
        if (stateMirror != Flag(m.mirror)) {
            // Sampled with the mirrored mask, so that after the flip the bones named by the
            // layer's mask are the ones filled.
            clip->SamplePose(t, sampled, MirrorMask(mask));
            MirrorPose(sampled, mirrored);
            acc.Add(mirrored, weight * w[i], mask);
        } else {
            clip->SamplePose(t, sampled, mask);
            acc.Add(sampled, weight * w[i], mask);
        }
    }
}

// Splits the layer's weight between the current state and what it fades from: halfway each gets
// 0.5. Take also uses this to freeze the blend, so it must not change the layer.
void AnimatorInstance::AccumulateLayer(int layer, PoseAccumulator& acc) const {
    const LayerRun& L = layers_[layer];
    float fw = L.fading ? static_cast<float>(std::clamp(L.fadeElapsed / L.fadeDuration, 0.0, 1.0)) : 1.0f;
    AccumulatePlayback(layer, L.cur, fw, acc);
    if (!L.fading) return;
    if (L.srcFrozen) {
        if (L.frozenHasPose) acc.Add(L.frozen, 1 - fw, controller_->layers[layer].mask);
    } else {
        AccumulatePlayback(layer, L.src, 1 - fw, acc);
    }
}

// Succeeds only when one motion carries all the weight and has a clip. On false, `out` is
// untouched and the caller must use the weighted sum.
bool AnimatorInstance::SampleSingle(int layer, Pose& out) const {
    const LayerRun& L = layers_[layer];
    if (L.fading) return false;
    const StateDef& s = Def(layer, L.cur);
    Weights w;
    BlendWeights(s, w);
    int only = -1;
    for (size_t i = 0; i < s.motions.size(); ++i) {
        if (!(w[i] > 0)) continue;
        // A second weighted motion, or one without a clip, needs the general path.
        if (only >= 0 || !L.cur.clips[i]) return false;
        only = static_cast<int>(i);
    }
    if (only < 0) return false;
    const AnimClip& clip = *L.cur.clips[only];
    const MotionDef& m = s.motions[only];
    const BoneMask mask = controller_->layers[layer].mask;
    float t = static_cast<float>(Fraction(clip, L.cur.time, Speed(m.speed) < 0) * clip.length);
    if (Flag(s.mirror) != Flag(m.mirror)) {
        Pose sampled;
        clip.SamplePose(t, sampled, MirrorMask(mask));
        MirrorPose(sampled, out);
    } else {
        clip.SamplePose(t, out, mask);
    }
    return true;
}

// Later layers are blended over earlier ones by weight and mask, so layer order matters. Bones
// that no layer covers keep the rest pose.
void AnimatorInstance::Sample(Pose& out) const {
    out = Pose::Rest();
    Pose layerPose;
    for (int li = 0; li < LayerCount(); ++li) {
        float lw = li == 0 ? 1.0f : layers_[li].weight;
        if (!(lw > 0)) continue;
        const BoneMask mask = controller_->layers[li].mask;
        // The common case, one motion and no fade, needs no weighted sum.
        if (SampleSingle(li, layerPose)) {
            BlendInto(out, layerPose, lw, mask);
            continue;
        }
        PoseAccumulator acc;
        AccumulateLayer(li, acc);
        // With no clip to sample there is nothing to resolve, so the layers below show through
        // unchanged.
        if (!(acc.Weight() > 0)) continue;
        acc.Resolve(layerPose, mask);
        BlendInto(out, layerPose, lw, mask);
    }
}

}  // namespace ob

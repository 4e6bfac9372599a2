#pragma once
// State hooks: the game's small objects attached to states of a controller
// (jump take-off, lying down, powering up, back to idle...). A controller names
// each hook by type with JSON arguments; a HookRegistry maps the type to a
// factory, and every AnimatorInstance makes its own hook objects from those
// factories when it is created, so hooks may keep per-fighter state.
//
// Contract of the callbacks (all run inside AnimatorInstance::Advance, on the
// caller's thread; see animator.h for the full order within a step):
// - OnStateEnter: once each time the state starts playing: when a transition
//   into it begins (before any of its events), when Play() jumps to it, and for
//   each layer's default state on the first Advance.
// - OnStateUpdate: once per Advance for every state still playing at the end of
//   that layer's step (the current state, then a state fading out), after the
//   step's events, enters and exits.
// - OnStateExit: once when the state stops playing: when the cross-fade out of
//   it completes, at once for a zero-duration transition or a Play(), or when a
//   new transition interrupts the fade it was part of.
// A state's hooks are called in the order the controller lists them. Hooks may
// set parameters, overrides and layer weights; Play() from a hook takes effect
// at the next Advance. A hook must not destroy the animator that calls it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json_fwd.h"

namespace ob {

class AnimatorInstance;
class AnimatorListener;
struct AnimatorStateInfo;

struct HookContext {
    AnimatorInstance& animator;
    AnimatorListener& listener;  // the listener passed to Advance (the animator's owner)
    int layer;
    const AnimatorStateInfo& state;
};

class StateHook {
  public:
    virtual ~StateHook() = default;
    virtual void OnStateEnter(const HookContext&) {}
    virtual void OnStateUpdate(const HookContext&) {}
    virtual void OnStateExit(const HookContext&) {}
};

class HookRegistry {
  public:
    // Makes a hook from its JSON arguments (null when the controller gives none).
    // Throws (any std::exception) when the arguments are wrong; the controller
    // loader calls it once at load time to check them and reports the message
    // with the file and JSON path.
    using Factory = std::function<std::unique_ptr<StateHook>(const Json& args)>;

    // Registers or replaces the factory of `type`.
    void Register(std::string type, Factory factory);
    const Factory* Find(std::string_view type) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace ob

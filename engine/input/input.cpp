/*
 * Combines several input sources into one frame of input and lets game code read it without
 * holding the system. Each InputSystem registers itself in a map keyed by its world, and the Input
 * statics look up the current world there on every call. Poll keeps the last frame as previous_
 * before building the new one, and key edges come from comparing the two.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"

namespace ob {
namespace {

// A static inside the function is built on first use, so the map exists however early the first
// InputSystem is made.
std::unordered_map<const World*, InputSystem*>& Systems() {
    static std::unordered_map<const World*, InputSystem*> systems;
    return systems;
}

float Sane(float v) {
    // NaN is tested first because std::clamp would pass it through: all its comparisons with NaN
    // are false.
    return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

InputSystem* CurrentSystem() {
    return InputSystem::Of(World::Current());
}

}  // namespace

std::optional<Axis> AxisFromName(std::string_view name) {
    if (name == kAxisLeftRight) return Axis::LeftRight;
    if (name == kAxisUpDown) return Axis::UpDown;
    return std::nullopt;
}

InputSystem::InputSystem(World& world) : world_(world) {
    // A second system for the same world takes over the entry.
    Systems()[&world] = this;
    world.AddSystem(this);
}

InputSystem::~InputSystem() {
    world_.RemoveSystem(this);
    auto it = Systems().find(&world_);
    // Only its own entry is erased, so destroying a replaced system leaves the newer one
    // registered.
    if (it != Systems().end() && it->second == this) Systems().erase(it);
}

InputSystem* InputSystem::Of(const World* world) {
    if (!world) return nullptr;
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

void InputSystem::AddSource(InputSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) {
    std::erase(sources_, source);
}

void InputSystem::Poll() {
    // Runs on every poll, so a second poll within one frame would end that frame's pressed and
    // released edges early.
    previous_ = current_;
    InputFrame combined;
    for (InputSource* s : sources_) {
        InputFrame f = s->Poll();
        combined.keys |= f.keys;
        for (std::string& c : f.clicks)
            combined.clicks.push_back(std::move(c));
        float lr = Sane(f.leftRight), ud = Sane(f.upDown);
        // The comparison is strict: after -0.6 from one source, 0.6 from a later one changes
        // nothing, while 0.7 replaces it.
        if (std::fabs(lr) > std::fabs(combined.leftRight)) combined.leftRight = lr;
        if (std::fabs(ud) > std::fabs(combined.upDown)) combined.upDown = ud;
    }
    current_ = combined;
    if (observer_) observer_(current_);
}

float InputSystem::GetAxisRaw(std::string_view name) {
    if (auto axis = AxisFromName(name)) return GetAxisRaw(*axis);
    // Names already reported are remembered, so a game that reads a wrong name every frame logs it
    // once.
    if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
        unknownAxes_.emplace_back(name);
        Log::Error("Input axis \"" + std::string(name) + "\" is not set up");
    }
    return 0;
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = CurrentSystem();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = CurrentSystem();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = CurrentSystem();
    return s && s->GetKeyUp(key);
}
float Input::GetAxisRaw(std::string_view name) {
    InputSystem* s = CurrentSystem();
    return s ? s->GetAxisRaw(name) : 0.0f;
}
float Input::GetAxisRaw(Axis axis) {
    InputSystem* s = CurrentSystem();
    return s ? s->GetAxisRaw(axis) : 0.0f;
}

}  // namespace ob

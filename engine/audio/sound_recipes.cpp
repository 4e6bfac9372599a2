/*
 * Keeps the recipes in one map per role, with a vector beside each map for registration order.
 * Both Add methods finish their checks before touching either container, so a refused registration
 * leaves the registry as it was. Lookups report an unknown name as 0 or nullptr.
 */
#include "engine/audio/sound_recipes.h"

#include <stdexcept>

namespace ob {
namespace {

// The tests run in order and the first failure throws, so later ones go unreported.
void CheckName(const std::string& name, bool taken, bool hasRecipe, const char* role) {
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument(std::string("sound recipes: ") + role + " '" + name + "' " + why);
    };
    if (name.empty()) fail("has no name");
    if (name.find('#') != std::string::npos) fail("has '#' in its name, which names takes");
    if (taken) fail("is registered twice");
    if (!hasRecipe) fail("has no recipe");
}

}  // namespace

SoundRecipes& SoundRecipes::AddEffect(std::string name, EffectRecipe make, int takes) {
    CheckName(name, HasEffect(name), static_cast<bool>(make), "effect");
    if (takes < 1 || takes > kMaxTakes)
        throw std::invalid_argument("sound recipes: effect '" + name + "' needs 1 to " +
                                    std::to_string(kMaxTakes) + " takes, not " + std::to_string(takes));
    // Copies the name before the next line moves it; the other order would list a moved-from
    // string.
    effectNames_.push_back(name);
    effects_.emplace(std::move(name), Effect{std::move(make), takes});
    return *this;
}

SoundRecipes& SoundRecipes::AddTrack(std::string name, TrackRecipe make) {
    CheckName(name, HasTrack(name), static_cast<bool>(make), "track");
    trackNames_.push_back(name);
    tracks_.emplace(std::move(name), std::move(make));
    return *this;
}

int SoundRecipes::Takes(std::string_view effect) const {
    auto it = effects_.find(effect);
    return it == effects_.end() ? 0 : it->second.takes;
}

// The pointer stays valid while more recipes are added, since std::map does not move its nodes.
const SoundRecipes::EffectRecipe* SoundRecipes::FindEffect(std::string_view name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : &it->second.make;
}

const SoundRecipes::TrackRecipe* SoundRecipes::FindTrack(std::string_view name) const {
    auto it = tracks_.find(name);
    return it == tracks_.end() ? nullptr : &it->second;
}

}  // namespace ob

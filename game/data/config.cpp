/*
 * Builds weapon template paths and draws random fighter names from the constant tables.
 */
#include "game/data/config.h"

#include "engine/core/random.h"

namespace ob {

std::string Config::WeaponResourcePath(int weaponNo) {
    // With eight table entries, 7 is the last number that gives a path.
    if (weaponNo <= 0 || weaponNo >= static_cast<int>(WeaponNames.size())) return {};
    std::string path = "items/";
    path += WeaponNames[static_cast<size_t>(weaponNo)];
    return path;
}

std::string_view Config::RandomName(int cinsiyet) {
    const auto& names = cinsiyet == 1 ? FemaleNames : MaleNames;
    return names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace ob

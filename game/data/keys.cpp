/*
 * Builds the save keys that contain a number or a difficulty prefix by joining two pieces into a
 * new string. The order of the pieces is part of the saved format: after a swap, values already
 * saved would read as never written.
 */
#include "game/data/keys.h"

namespace ob {
namespace {

std::string Join(std::string_view head, std::string_view tail) {
    std::string key;
    key.reserve(head.size() + tail.size());
    key += head;
    key += tail;
    return key;
}

}  // namespace

std::string Keys::CharacterUnlock(int heroId) {
    return Join(Config::PP_Character, std::to_string(heroId));
}
std::string Keys::HealthUpgrades(int heroId) {
    return Join(std::to_string(heroId), Config::PP_CharacterHealthUpgradeCount);
}
std::string Keys::PunchPowerUpgrades(int heroId) {
    return Join(std::to_string(heroId), Config::PP_CharacterPunchPowerUpgradeCount);
}
std::string Keys::KickPowerUpgrades(int heroId) {
    return Join(std::to_string(heroId), Config::PP_CharacterKickPowerUpgradeCount);
}
std::string Keys::WeaponTecniqueUpgrades(int heroId) {
    return Join(std::to_string(heroId), Config::PP_CharacterWeaponTecniqueUpgradeCount);
}
std::string Keys::CityLevel(int difficulty) {
    // DifficultyIndex bounds the array index, so difficulty 7 gives the same key as difficulty 3.
    return Join(Config::PP_CityLevel_Index,
                Config::LevelDiffucultyPrefix[Config::DifficultyIndex(difficulty)]);
}
std::string Keys::CharacterSelection(int heroIndex) {
    return Join("Character", std::to_string(heroIndex));
}

}  // namespace ob

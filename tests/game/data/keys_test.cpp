// Saved keys: every built key comes out exactly as the game stores it.
#include "game/data/keys.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// The fighter index is plain decimal, placed after "CH" and "Character" but before the upgrade
// suffixes. City levels outside 0 to 3 take the nearest end's key: -1 gives "CityLVL", 4 gives
// "CityLVLi".
TEST(Keys, BuiltKeysAreExactConcatenations) {
    struct Case {
        std::string built;
        const char* expected;
    } const cases[] = {
        {Keys::CharacterUnlock(3), "CH3"},
        {Keys::CharacterUnlock(0), "CH0"},
        {Keys::CharacterUnlock(12), "CH12"},
        {Keys::HealthUpgrades(3), "3.ChHUC"},
        {Keys::PunchPowerUpgrades(3), "3.ChPPUC"},
        {Keys::KickPowerUpgrades(3), "3.ChKPUC"},
        {Keys::WeaponTecniqueUpgrades(3), "3.ChWTUC"},
        {Keys::HealthUpgrades(10), "10.ChHUC"},
        {Keys::CityLevel(0), "CityLVL"},
        {Keys::CityLevel(1), "CityLVLn"},
        {Keys::CityLevel(2), "CityLVLh"},
        {Keys::CityLevel(3), "CityLVLi"},
        {Keys::CityLevel(-1), "CityLVL"},
        {Keys::CityLevel(4), "CityLVLi"},
        {Keys::CharacterSelection(0), "Character0"},
        {Keys::CharacterSelection(7), "Character7"},
    };
    // Because built is a std::string, this compares the text; two const char* operands would make
    // EXPECT_EQ compare addresses.
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

}  // namespace
}  // namespace ob

// The game's constants that carry behaviour: weapon resource paths and random names.
#include "game/data/config.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace ob {
namespace {

// [Config] Weapon 0 is an empty hand and loads nothing; so does a number past the list.
TEST(Config, WeaponResourcePathByNumber) {
    struct Case {
        int weapon;
        const char* path;
    } const cases[] = {{0, ""}, {1, "items/1BaseBallBat"}, {3, "items/3Crowbar"}, {7, "items/7Gun"}, {8, ""},
                       {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        EXPECT_EQ(Config::WeaponResourcePath(c.weapon), c.path);
    }
}

// [Config] Random names come from the gender's list and reach every entry of it.
TEST(Config, RandomNameDrawsFromTheWholeListOfTheGender) {
    Random::Seed(7);
    for (int cinsiyet : {0, 1}) {
        SCOPED_TRACE(cinsiyet);
        const auto& names = cinsiyet == 1 ? Config::FemaleNames : Config::MaleNames;
        std::set<std::string_view> seen;
        for (int i = 0; i < 500; ++i) {
            std::string_view name = Config::RandomName(cinsiyet);
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
            seen.insert(name);
        }
        EXPECT_EQ(seen.size(), names.size());
    }
}

}  // namespace
}  // namespace ob

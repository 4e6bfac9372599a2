#pragma once
// The progress store: integers under string keys in the game's preferences
// (Prefs::Current()). A key never written reads as 0. Keys come from
// game/data/keys.h.
//
// Without a current store (a tool or test that set none) reads answer 0 / false
// and writes are dropped; the first such call logs one error, later ones stay
// quiet until a call finds a store again. Nothing here flushes: the world makes
// changes durable at the end of the frame.

#include <string_view>

namespace ob {

struct DataFunctions {
    DataFunctions() = delete;

    // Stores `value` under `key`, replacing any earlier value.
    static void SaveData(std::string_view key, int value);
    // The value under `key`, or 0 when there is none.
    static int GetIntData(std::string_view key);
    static bool HasData(std::string_view key);
    // An upgrade count (the ".ChHUC" keys and their kin) held to 0 ..
    // Config::MaximumUpgradeCount, whatever the saved value: a damaged or edited
    // save must not give a hero negative health or make it invulnerable.
    static int GetUpgradeCount(std::string_view key);
};

// The direct path into the same preferences, for the keys marked "Direct" in
// keys.h: get with the default 0, and set. Same behaviour without a store.
struct DirectPrefs {
    DirectPrefs() = delete;

    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
};

}  // namespace ob

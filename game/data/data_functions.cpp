/*
 * Reads and writes saved integers through whichever preferences store is current at the moment of
 * the call; no pointer to it is kept between calls. Both types go through Store(), so they share
 * the one flag that limits the missing-store error.
 */
#include "game/data/data_functions.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/data/config.h"

namespace ob {
namespace {

// The current store, or null after logging (once per absence) that there is none.
Prefs* Store() {
    static bool reported = false;
    Prefs* prefs = Prefs::Current();
    if (prefs) {
        reported = false;
    } else if (!reported) {
        reported = true;
        Log::Error("No preferences store is open: progress reads as 0 and is not saved");
    }
    return prefs;
}

}  // namespace

void DataFunctions::SaveData(std::string_view key, int value) {
    if (Prefs* prefs = Store()) prefs->SetInt(key, value);
}

int DataFunctions::GetIntData(std::string_view key) {
    Prefs* prefs = Store();
    return prefs ? prefs->GetInt(key, 0) : 0;
}

int DataFunctions::GetUpgradeCount(std::string_view key) {
    // The clamp acts on the value returned, not on the saved one: a stored -3 reads as 0 here but
    // still as -3 through GetIntData.
    return std::clamp(GetIntData(key), 0, Config::MaximumUpgradeCount);
}

bool DataFunctions::HasData(std::string_view key) {
    Prefs* prefs = Store();
    return prefs && prefs->HasKey(key);
}

int DirectPrefs::GetInt(std::string_view key) {
    Prefs* prefs = Store();
    return prefs ? prefs->GetInt(key, 0) : 0;
}

void DirectPrefs::SetInt(std::string_view key, int value) {
    if (Prefs* prefs = Store()) prefs->SetInt(key, value);
}

}  // namespace ob

/*
 * Tests each of three keys on its own, so a partly filled store gets only the missing ones.
 */
#include "app/flow/first_start.h"

#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

void WriteFirstStartDefaults() {
    for (std::string_view key : {Keys::Sound, Keys::Music, Keys::Haptic})
        if (!DataFunctions::HasData(key)) DataFunctions::SaveData(key, 1);
}

}  // namespace ob

/*
 * Reports a failed check through Log::Error first, because std::abort ends the process without
 * running destructors.
 */
#include "engine/core/validate.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace ob {

void ValidationFailed(std::string_view message, const char* file, int line) {
    Log::Error("Validation failed: " + std::string(message) + " (" + file + ":" + std::to_string(line) + ")");
    std::abort();
}

}  // namespace ob

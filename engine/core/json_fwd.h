#pragma once
// The name of the JSON document type, for headers that only pass documents
// along; the files that read them include engine/core/json_reader.h.

#include <nlohmann/json_fwd.hpp>

namespace ob {
using Json = nlohmann::json;
}  // namespace ob

#pragma once
// The error every content loader throws: "<file>: <json path>: <reason>".

#include <stdexcept>

#include <nlohmann/json_fwd.hpp>

namespace ob {

class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "a string", "an integer", ...: how error messages name what a document held.
const char* JsonTypeName(const nlohmann::json& j);

}  // namespace ob

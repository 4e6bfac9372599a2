/*
 * Turns a JSON value's type into words with their article, ready to follow "expected a number, got
 * ".
 */
#include "engine/core/content_error.h"

#include <nlohmann/json.hpp>

namespace ob {

using Json = nlohmann::json;

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        // The library keeps signed and unsigned integers apart, but -3 and 3 both read as "an
        // integer" in a message.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

}  // namespace ob

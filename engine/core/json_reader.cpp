/*
 * Turns text into a document and reads typed values out of it, throwing ContentError at the first
 * thing that does not fit. ParseJson bounds size and depth; a loader then checks an object's keys
 * with ExpectObject and pulls members through FloatAt and its siblings. Those find the member,
 * push its key on the shared path with a Scope and hand the value to the plain reader, so whatever
 * Fail reports carries that path.
 */
#include "engine/core/json_reader.h"

#include <cmath>
#include <cstdint>

namespace ob {

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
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

// Joins the path with slashes: events, 1, t gives "file: /events/1/t", and an empty path, meaning
// the root, gives "file: /".
std::string JsonReader::Where() const {
    std::string out = file_ + ": /";
    for (size_t i = 0; i < path_.size(); ++i) {
        if (i) out += '/';
        out += path_[i];
    }
    return out;
}

void JsonReader::Fail(const std::string& reason) const {
    throw ContentError(Where() + ": " + reason);
}

void JsonReader::ExpectObject(const Json& j, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) Fail(std::string("expected an object, got ") + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || a == it.key();
        if (!known) {
            // Steps into the offending key so the message points at it; the text is built before
            // unwinding pops the key.
            Scope s(*this, it.key());
            Fail("unknown key");
        }
    }
}

void JsonReader::ExpectArray(const Json& j) {
    if (!j.is_array()) Fail(std::string("expected an array, got ") + JsonTypeName(j));
}

const Json& JsonReader::Member(const Json& j, std::string_view key) {
    const Json* m = Find(j, key);
    if (!m) Fail("missing key \"" + std::string(key) + "\"");
    return *m;
}

const Json* JsonReader::Find(const Json& j, std::string_view key) {
    // A non-object counts as having no members, so an optional read would quietly fall back: check
    // with ExpectObject first.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

float JsonReader::Float(const Json& j) {
    if (!j.is_number()) Fail(std::string("expected a number, got ") + JsonTypeName(j));
    double v = j.get<double>();
    // The bound stays under float's maximum of about 3.4e38, so the cast cannot overflow.
    if (!std::isfinite(v) || std::abs(v) > 1e30) Fail("number out of range");
    return static_cast<float>(v);
}

int JsonReader::Int(const Json& j) {
    // A value written 3.0 is stored as a float and refused.
    if (!j.is_number_integer()) Fail(std::string("expected an integer, got ") + JsonTypeName(j));
    // Read wide first, so 3000000000 is seen as too large and not cut to 32 bits.
    int64_t v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("integer out of range");
    return static_cast<int>(v);
}

bool JsonReader::Bool(const Json& j) {
    if (!j.is_boolean()) Fail(std::string("expected a boolean, got ") + JsonTypeName(j));
    return j.get<bool>();
}

std::string JsonReader::String(const Json& j) {
    if (!j.is_string()) Fail(std::string("expected a string, got ") + JsonTypeName(j));
    std::string s = j.get<std::string>();
    if (s.empty()) Fail("expected a non-empty string");
    return s;
}

float JsonReader::FloatAt(const Json& obj, std::string_view key) {
    // Looked up before the Scope opens, so a missing key is reported at the parent's path.
    const Json& m = Member(obj, key);
    Scope s(*this, key);
    return Float(m);
}

float JsonReader::FloatAt(const Json& obj, std::string_view key, float fallback) {
    const Json* m = Find(obj, key);
    // A present null or wrong type still fails instead of taking the fallback.
    if (!m) return fallback;
    Scope s(*this, key);
    return Float(*m);
}

bool JsonReader::BoolAt(const Json& obj, std::string_view key, bool fallback) {
    const Json* m = Find(obj, key);
    if (!m) return fallback;
    Scope s(*this, key);
    return Bool(*m);
}

std::string JsonReader::StringAt(const Json& obj, std::string_view key) {
    const Json& m = Member(obj, key);
    Scope s(*this, key);
    return String(m);
}

Json ParseJson(const std::string& text, const std::string& file) {
    if (text.size() > kMaxJsonBytes)
        throw ContentError(file + ": larger than " + std::to_string(kMaxJsonBytes / (1024 * 1024)) + " MiB");
    // Readers walk documents recursively: nesting is bounded before any of them runs.
    auto depthCheck = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth)
            throw ContentError(file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        // False would make the parser drop the value.
        return true;
    };
    try {
        return Json::parse(text, depthCheck);
    } catch (const Json::exception& e) {
        // parse_error, and out_of_range for a number no double holds (1e999).
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
}

}  // namespace ob

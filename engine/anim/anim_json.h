#pragma once
// Strict reading of animation assets. Every error names the file, the JSON path
// and the reason ("anim/clips/jab.json: /events/1/t: expected a number, got a
// string"), and unknown keys are errors too, so a typo never loads silently.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"

namespace ob {

using Json = nlohmann::json;

// Thrown by every animation loader; the message is "file: /json/path: reason".
// A ContentError, so whoever loads content catches one type.
class AnimContentError : public ContentError {
  public:
    using ContentError::ContentError;
};

// Walks one JSON document and remembers where it is, for the error messages.
class AnimJsonReader {
  public:
    explicit AnimJsonReader(std::string file) : file_(std::move(file)) {}

    // Steps into a member or an element for as long as the scope lives.
    class Scope {
      public:
        Scope(AnimJsonReader& reader, std::string_view key) : reader_(reader) {
            reader_.path_.emplace_back(key);
        }
        Scope(AnimJsonReader& reader, size_t index) : reader_(reader) {
            reader_.path_.push_back(std::to_string(index));
        }
        ~Scope() { reader_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        AnimJsonReader& reader_;
    };

    const std::string& File() const { return file_; }
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& reason) const;

    // Checks that `j` is an object whose keys are all in `allowed`.
    void ExpectObject(const Json& j, std::initializer_list<std::string_view> allowed);
    void ExpectArray(const Json& j);
    // A required member of the object `j` (fails at `j`'s path when missing).
    const Json& Member(const Json& j, std::string_view key);
    // An optional member, or nullptr.
    static const Json* Find(const Json& j, std::string_view key);

    float Float(const Json& j);  // any finite number
    int Int(const Json& j);
    bool Bool(const Json& j);
    std::string String(const Json& j);  // non-empty

    // Shorthands that step into the member first, so the path names it.
    float FloatAt(const Json& obj, std::string_view key);
    float FloatAt(const Json& obj, std::string_view key, float fallback);
    bool BoolAt(const Json& obj, std::string_view key, bool fallback);
    std::string StringAt(const Json& obj, std::string_view key);

  private:
    std::string file_;
    std::vector<std::string> path_;
};

// Parses text as JSON, failing with the file name on a syntax error.
Json ParseAnimJson(const std::string& text, const std::string& file);

}  // namespace ob

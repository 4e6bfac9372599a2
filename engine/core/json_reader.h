#pragma once
// The strict JSON reader every content loader uses (templates, scenes, designer
// records, project settings, animation assets). It remembers where it is in the
// document, so every error names the file, the JSON path and the reason
// ("anim/clips/jab.json: /events/1/t: expected a number, got a string"), and it
// refuses unknown keys, so a typo never loads silently.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"

namespace ob {

using Json = nlohmann::json;

// "a string", "an integer", ...: how error messages name what a document held.
const char* JsonTypeName(const Json& j);

class JsonReader {
  public:
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    // Steps into a member or an element for as long as the scope lives.
    class Scope {
      public:
        Scope(JsonReader& reader, std::string_view key) : reader_(reader) { reader_.path_.emplace_back(key); }
        Scope(JsonReader& reader, size_t index) : reader_(reader) {
            reader_.path_.push_back(std::to_string(index));
        }
        ~Scope() { reader_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        JsonReader& reader_;
    };

    const std::string& File() const { return file_; }
    // "file: /json/path", where the reader is now.
    std::string Where() const;
    // Throws ContentError("file: /json/path: reason").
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

// Parses text as JSON, failing with ContentError("file: not valid JSON: ...") on
// a syntax error, and on a text larger than kMaxJsonBytes or nested deeper than
// kMaxJsonDepth arrays and objects (a content file needs far less of either).
inline constexpr size_t kMaxJsonBytes = 16 * 1024 * 1024;
inline constexpr int kMaxJsonDepth = 256;
Json ParseJson(const std::string& text, const std::string& file);

}  // namespace ob

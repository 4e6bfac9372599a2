// The strict JSON reader every loader uses: where an error is, and what it says.
#include "engine/core/json_reader.h"

#include <functional>

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Content][JsonReader] Each refusal names the file, the path the reader stepped
// into and the reason, with the type names of JsonTypeName.
TEST(JsonReader, ErrorsNameTheFileThePathAndTheReason) {
    // 1e40 is a valid JSON number and fits a double, but exceeds the largest float, about 3.4e38,
    // so only the narrowing read refuses it.
    const Json doc = Json::parse(R"({"keys": [{"t": "late", "pose": ""}], "extra": 1, "big": 1e40})");
    struct Case {
        const char* what;
        std::function<void(JsonReader&)> read;
        const char* expected;
    };
    // The path in a message comes from the scopes open on the reader, not from the value passed
    // in: the integer case hands over the value of "big" with no scope, so its error is placed at
    // "/".
    const Case cases[] = {
        {"unknown key",
         [&](JsonReader& r) {
             r.ExpectObject(doc, {"keys", "big"});
         },
         "a.json: /extra: unknown key"},
        {"missing member", [&](JsonReader& r) { r.Member(doc, "length"); },
         "a.json: /: missing key \"length\""},
        {"wrong type in an element",
         [&](JsonReader& r) {
             // The two scopes contribute "/keys" and "/0", and FloatAt adds the key it reads,
             // giving /keys/0/t.
             JsonReader::Scope k(r, "keys");
             JsonReader::Scope e(r, size_t{0});
             r.FloatAt(doc["keys"][0], "t");
         },
         "a.json: /keys/0/t: expected a number, got a string"},
        {"empty string",
         [&](JsonReader& r) {
             JsonReader::Scope k(r, "keys");
             JsonReader::Scope e(r, size_t{0});
             r.StringAt(doc["keys"][0], "pose");
         },
         "a.json: /keys/0/pose: expected a non-empty string"},
        {"number out of range", [&](JsonReader& r) { r.FloatAt(doc, "big"); },
         "a.json: /big: number out of range"},
        {"not an array", [&](JsonReader& r) { r.ExpectArray(doc); },
         "a.json: /: expected an array, got an object"},
        {"integer", [&](JsonReader& r) { r.Int(doc["big"]); },
         "a.json: /: expected an integer, got a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonReader r("a.json");
        try {
            c.read(r);
            // This records a failure without throwing, so the catch below is not entered and the
            // remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
        // By now the exception has unwound the lambda and destroyed its scopes, so the path must
        // be back at the root.
        EXPECT_EQ(r.Where(), "a.json: /") << "every scope is left on the way out";
    }
    try {
        ParseJson("{\"a\": ", "b.json");
        ADD_FAILURE() << "parsed";
    } catch (const ContentError& e) {
        // rfind with position 0 matches only at the start, so just the prefix is fixed and the
        // detail after it may vary.
        EXPECT_EQ(std::string(e.what()).rfind("b.json: not valid JSON: ", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace ob

// The preferences file format: what is written, what is read back, and what is refused.
#include "engine/prefs/prefs_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

namespace ob {
namespace {

// A hand-made file body with a correct end line, so the parser itself is tested
// rather than the checksum.
std::string Sealed(const std::string& body, size_t count) {
    char end[40];
    std::snprintf(end, sizeof end, "end %zu %08x\n", count, Crc32(body));
    return body + end;
}

// [PrefsFile] The file is plain text a person can read, one sorted entry a line.
TEST(PrefsFile, WritesOneReadableLinePerKey) {
    PrefsMap values{{"OC", 250}, {"CH3", 1}, {"3.ChPPUC", -2}};
    std::string text = EncodePrefs(values);
    std::string body = "orangebrawl-prefs 1\n3.ChPPUC -2\nCH3 1\nOC 250\n";
    EXPECT_EQ(text, Sealed(body, 3));

    PrefsMap back;
    std::string error;
    ASSERT_TRUE(DecodePrefs(text, back, error)) << error;
    EXPECT_EQ(back, values);
}

// [PrefsFile] Keys with spaces, control bytes, backslashes, UTF-8, look-alikes of
// the end line and extreme values all come back exactly.
TEST(PrefsFile, OddKeysAndExtremeValuesRoundTrip) {
    PrefsMap values{{"", 0},
                    {" ", 1},
                    {"two words ", 2},
                    {"tab\there", 3},
                    {"new\nline\r", 4},
                    {"back\\slash\\x41", 5},
                    {std::string("nul\0byte", 8), 6},
                    {"\x7f\x01", 7},
                    {"日本語 ключ", 8},
                    {"end 3 0000abcd", 9},
                    {"orangebrawl-prefs 1", 10},
                    {std::string(2000, 'k'), 11},
                    {"min", INT32_MIN},
                    {"max", INT32_MAX}};
    std::string text = EncodePrefs(values);
    // Nothing in a key may break a line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(values.size() + 2));

    PrefsMap back;
    std::string error;
    ASSERT_TRUE(DecodePrefs(text, back, error)) << error;
    EXPECT_EQ(back, values);
}

TEST(PrefsFile, ChecksumIsStandardCrc32) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

// [PrefsFile] A file cut at any byte, or with any one byte changed, is refused whole.
TEST(PrefsFile, EveryTruncationAndEveryChangedByteIsRefused) {
    PrefsMap values{{"OC", 1234}, {"CityLVLh", 7}, {"odd key\n", -5}, {"DIFF", 2}};
    const std::string text = EncodePrefs(values);
    PrefsMap back;
    std::string error;
    for (size_t n = 0; n < text.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        EXPECT_FALSE(DecodePrefs(std::string_view(text).substr(0, n), back, error));
        EXPECT_TRUE(back.empty());
        EXPECT_FALSE(error.empty());
    }
    for (size_t i = 0; i < text.size(); ++i) {
        for (unsigned char flip : {0x01, 0x20, 0xff}) {
            std::string damaged = text;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            SCOPED_TRACE("byte " + std::to_string(i) + " ^ " + std::to_string(flip));
            EXPECT_FALSE(DecodePrefs(damaged, back, error));
        }
    }
}

// [PrefsFile] Entries that pass the checksum but make no sense are refused too.
TEST(PrefsFile, MalformedEntriesAreRefusedEvenWithAGoodChecksum) {
    const std::string header = "orangebrawl-prefs 1\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"value too big", Sealed(header + "OC 2147483648\n", 1)},
        {"value too small", Sealed(header + "OC -2147483649\n", 1)},
        {"value not a number", Sealed(header + "OC ten\n", 1)},
        {"value with plus sign", Sealed(header + "OC +5\n", 1)},
        {"no value", Sealed(header + "OC\n", 1)},
        {"empty value", Sealed(header + "OC \n", 1)},
        {"key twice", Sealed(header + "OC 1\nOC 2\n", 2)},
        {"bad escape", Sealed(header + "a\\q 1\n", 1)},
        {"short hex escape", Sealed(header + "a\\x4 1\n", 1)},
        {"raw control byte", Sealed(header + "a\tb 1\n", 1)},
        {"count too high", Sealed(header + "OC 1\n", 2)},
        {"count too low", Sealed(header + "OC 1\nSo 1\n", 1)},
        {"other format version", Sealed("orangebrawl-prefs 2\nOC 1\n", 1)},
        {"empty", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsMap back;
        std::string error;
        EXPECT_FALSE(DecodePrefs(c.text, back, error));
        EXPECT_TRUE(back.empty());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace ob

/*
 * Decodes small generated pictures from memory and checks both outcomes of DecodePng: an image
 * with premultiplied pixels, or an empty result with a reason. The refusals cover damaged bytes as
 * well as intact pictures that exceed the caller's limits. Each input passes through Bytes, which
 * lends the string's storage to the decoder.
 */
#include "engine/render/png_image.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support_https/loopback_https.h"

namespace ob {
namespace {

// The span points into the string and owns nothing, so the string must outlive it.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(PngImage, APictureDecodesToItsSizeWithPremultipliedPixels) {
    // The colour reads as red, green, blue, alpha: 0x80 is 128, and red becomes 255 × 128 / 255 =
    // 128.
    const std::string png = test::MakePng(3, 2, 0xff000080);  // red at half opacity
    std::string why;
    auto img = DecodePng(Bytes(png), {}, &why);
    ASSERT_TRUE(img) << why;
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(img->height, 2);
    const uint8_t* p = img->Pixel(2, 1);
    EXPECT_EQ(p[0], 128);  // 255 × 0.5
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 128);
}

TEST(PngImage, WhatIsNotAPictureWithinTheLimitsIsRefused) {
    const std::string good = test::MakePng(8, 8);
    std::string badCrc = good;
    badCrc[20] ^= 0x40;  // inside the header chunk: its CRC no longer matches
    struct Case {
        const char* what;
        std::string bytes;
        PngLimits limits;
    };
    // An 8 x 8 picture decodes to 256 bytes, so the last limit misses by a single byte.
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"not a PNG", "GIF89a\x01\x00\x01\x00", {}},
        {"an HTML page", "<html><body>Not found</body></html>", {}},
        {"cut short", good.substr(0, good.size() / 2), {}},
        {"a damaged header", badCrc, {}},
        {"100,000 x 100,000", test::MakePng(100000, 100000, 0, true), {}},
        {"wider than the limit", good, {.maxWidth = 4}},
        {"taller than the limit", good, {.maxHeight = 4}},
        {"more pixels than the decoded limit", good, {.maxDecodedBytes = 8 * 8 * 4 - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(DecodePng(Bytes(c.bytes), c.limits, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace ob

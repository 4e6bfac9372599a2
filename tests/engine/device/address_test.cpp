// Which addresses may reach the browser: https addresses with nothing that
// reads two ways, and store links for well-formed package ids.
#include "engine/device/address.h"

#include <string>

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Device][Address] Package ids are letters, digits, '_' and dots, 1 to 255 of them
TEST(DeviceAddress, PackageIdsAreLettersDigitsUnderscoresAndDots) {
    for (const char* good : {"com.maker.game", "a", "Game_2.v1", "x.y.z.0"})
        EXPECT_TRUE(IsPackageId(good)) << good;
    for (const char* bad : {"", "com.maker game", "com/maker", "com;rm -rf", "--help", "com.maker\ngame",
                            "com.maker&x=1", "caf\xc3\xa9"})
        EXPECT_FALSE(IsPackageId(bad)) << bad;
    EXPECT_TRUE(IsPackageId(std::string(255, 'a')));
    EXPECT_FALSE(IsPackageId(std::string(256, 'a')));
}

// [Device][Address] Only https addresses with a plain host and unescaped-safe characters are web addresses
TEST(DeviceAddress, WebAddressesAreHttpsWithSafeCharacters) {
    for (const char* good : {"https://maker.example", "https://maker.example/privacy",
                             "https://maker.example:8443/a/b?x=1&y=%20z#top", "https://127.0.0.1/p",
                             "https://play.google.com/store/apps/details?id=com.maker.game"})
        EXPECT_TRUE(IsWebAddress(good)) << good;
    for (const char* bad :
         {"", "http://maker.example", "HTTPS://maker.example", "file:///etc/passwd", "javascript:alert(1)",
          "https://", "https:///path", "https://-maker.example", "https://user@maker.example/",
          "https://maker.example/a b", "https://maker.example/\n", "https://maker.example/%2",
          "https://maker.example/%zz", "https://maker.example/\"quoted\"", "https://maker.example/`id`",
          "https://maker.example:/", "https://maker.example:123456/", "https://maker.example/caf\xc3\xa9",
          " https://maker.example"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
    std::string longest = "https://maker.example/" + std::string(2048 - 22, 'a');
    EXPECT_TRUE(IsWebAddress(longest));
    EXPECT_FALSE(IsWebAddress(longest + "a"));
}

// [Device][Address] A store link becomes the store's web page for its package id; anything else is refused
TEST(DeviceAddress, StoreLinksOpenTheStorePage) {
    const std::string page = "https://store.example/details?id=";
    struct Case {
        const char* address;
        const char* expected;  // null: refused
    } cases[] = {
        {"market://details?id=com.maker.game", "https://store.example/details?id=com.maker.game"},
        {"https://maker.example/privacy", "https://maker.example/privacy"},
        {"market://details?id=", nullptr},
        {"market://details?id=com.maker.game&referrer=x", nullptr},
        {"market://details?id=com maker", nullptr},
        {"market://search?q=game", nullptr},
        {"ftp://maker.example", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto got = BrowserAddress(c.address, page);
        if (c.expected) {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got);
        }
    }
    // A store prefix that is not itself a web address opens nothing.
    EXPECT_FALSE(BrowserAddress("market://details?id=com.maker.game", "store "));
    EXPECT_FALSE(BrowserAddress("market://details?id=com.maker.game", ""));
}

// [Device][Address] Log messages show addresses printable and short
TEST(DeviceAddress, PrintableFormIsShortAndPrintable) {
    EXPECT_EQ(Printable("https://a\nb\x1b"), "https://a?b?");
    EXPECT_EQ(Printable(std::string(200, 'x')), std::string(120, 'x') + "...");
}

}  // namespace
}  // namespace ob

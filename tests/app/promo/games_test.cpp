// Reading the catalogue record from downloaded text.
#include "app/promo/games.h"

#include <string>

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Promo][Games] Every key lands in its field; missing keys keep their defaults; unknown keys are ignored.
TEST(Games, EveryKeyLandsInItsFieldAndMissingKeysKeepTheirDefaults) {
    // One key, Custom_Icon_Ad_Download_link, is left out on purpose, and "extra" is an unknown key
    // with nested arrays that must not upset the reading. The negative priority shows that only
    // the flow is held to a range of small values.
    auto g = ReadGames(R"({"Start_Showing_Ads":true,"Indetifier_ID":"x","Ad_Priority":-4,
        "Custom_Ad_ScreenShots_URL":["https://a/s0.png"],"Custom_Ad_Icons_URL":[],
        "Custom_Ad_Download_link":["com.a","com.b"],"showCP":true,"doubleBanner":false,
        "hideInterstitials":true,"interstitial_Flow":1,"showAppOpen":true,"extra":[[1]]})");
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->Start_Showing_Ads);
    EXPECT_EQ(g->Indetifier_ID, "x");
    EXPECT_EQ(g->Ad_Priority, -4);
    EXPECT_EQ(g->Custom_Ad_ScreenShots_URL, std::vector<std::string>{"https://a/s0.png"});
    EXPECT_TRUE(g->Custom_Ad_Icons_URL.empty());
    EXPECT_EQ(g->Custom_Ad_Download_link.size(), 2u);
    EXPECT_TRUE(g->Custom_Icon_Ad_Download_link.empty());
    EXPECT_TRUE(g->hideInterstitials);
    EXPECT_EQ(g->interstitial_Flow, 1);

    // An object without keys is a valid record made of defaults, unlike the empty text refused
    // below.
    auto empty = ReadGames("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->showCP);
    EXPECT_EQ(empty->interstitial_Flow, 0);
}

// [Promo][Games] A wrong type anywhere rejects the whole document.
TEST(Games, AWrongTypeOrAnUnsafeShapeRejectsTheWholeDocument) {
    // Some cases sit just past a limit. 4294967296 is 2^32 and would become 0 if cut to 32 bits.
    // The object around kMaxGamesDepth brackets adds one level, and the braces around
    // kMaxGamesBytes spaces add two bytes.
    const std::string cases[] = {
        R"({"showCP":1})",
        R"({"showCP":"true"})",
        R"({"Ad_Priority":2.5})",
        R"({"Ad_Priority":4294967296})",
        R"({"Ad_Priority":18446744073709551615})",
        R"({"interstitial_Flow":3})",
        R"({"interstitial_Flow":-1})",
        R"({"Indetifier_ID":7})",
        R"({"Custom_Ad_Icons_URL":"https://a/i.png"})",
        R"({"Custom_Ad_Icons_URL":["https://a/i.png",null]})",
        R"({"Custom_Ad_Download_link":[")" + std::string(kMaxGamesString + 1, 'a') + R"("]})",
        "[]",
        "\"text\"",
        "",
        "{\"showCP\":true",
        std::string(100000, '[') + std::string(100000, ']'),
        "{\"a\":" + std::string(kMaxGamesDepth, '[') + std::string(kMaxGamesDepth, ']') + "}",
        "{" + std::string(kMaxGamesBytes, ' ') + "}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        // The reason starts empty for each text, so one left by an earlier case cannot pass for
        // this one's.
        std::string why;
        EXPECT_FALSE(ReadGames(text, &why));
        EXPECT_FALSE(why.empty());
    }
}

// [Promo][Games] Brackets inside strings are not nesting.
TEST(Games, TheDepthScanSkipsStrings) {
    // The levels are the outer object, the array under "b" and the object in it, so 3. The escaped
    // quote does not end the string; if it did, the four brackets after it would count and give at
    // least 5.
    EXPECT_EQ(JsonDepth(R"({"a":"[[[[\"[[[[","b":[{}]})", 100), 3);
    EXPECT_TRUE(ReadGames(R"({"Indetifier_ID":"[[[[[[[[[[[[[[[[[[[[[[[[[["})"));
}

}  // namespace
}  // namespace ob

// The product settings: the shipped file, a --settings file over it key by
// key, strict reading, and the ad network's key kept out of every message.
#include "engine/device/settings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/content_error.h"
#include "engine/core/content_root.h"
#include "engine/device/address.h"

namespace ob {
namespace {

std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path dir = std::filesystem::path(OB_BINARY_DIR) / "test-data" / "settings";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name) << text;
    return dir / name;
}

// [Device][Settings] The shipped settings name a package id and https addresses the opener accepts
TEST(DeviceSettings, ShippedSettingsAreUsable) {
    ProductSettings s = ProductSettings::Load(Content::Root() / "settings.json");
    EXPECT_TRUE(IsPackageId(s.packageId));
    for (const std::string* address : {&s.catalogueAddress, &s.privacyAddress, &s.developerPage})
        EXPECT_TRUE(IsWebAddress(*address)) << *address;
    EXPECT_TRUE(BrowserAddress(std::string(kStoreLinkPrefix) + s.packageId, s.storePage));
    EXPECT_FALSE(s.sdkKey.empty());
    EXPECT_FALSE(s.adUnits.interstitial.empty());
    EXPECT_FALSE(s.adUnits.rewarded.empty());
    EXPECT_FALSE(s.adUnits.banner.empty());
}

// [Device][Settings] An override file replaces only the keys it holds
TEST(DeviceSettings, OverridesReplaceKeyByKey) {
    auto base = Write("base.json", R"({"packageId":"com.a","privacyAddress":"https://a.example/p",
        "adUnits":{"interstitial":"i1","rewarded":"r1"}})");
    auto over = Write("over.json", R"({"privacyAddress":"https://b.example/p","adUnits":{"rewarded":"r2"}})");
    ProductSettings s = ProductSettings::Load(base, over);
    EXPECT_EQ(s.packageId, "com.a");
    EXPECT_EQ(s.privacyAddress, "https://b.example/p");
    EXPECT_EQ(s.adUnits.interstitial, "i1");
    EXPECT_EQ(s.adUnits.rewarded, "r2");
}

// [Device][Settings] Bad files fail with where and why, and never with the key's value
TEST(DeviceSettings, BadFilesFailWithWhereAndWhy) {
    auto base = Write("good.json", R"({"sdkKey":"s3cr3t-value"})");
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"unknown.json", R"({"privacyAdress":"https://a.example"})",
         "unknown.json: /privacyAdress: unknown key"},
        {"type.json", R"({"sdkKey":42})", "type.json: /sdkKey: expected a string, got an integer"},
        {"nested.json", R"({"adUnits":{"video":"v"}})", "nested.json: /adUnits/video: unknown key"},
        {"syntax.json", R"({"sdkKey":)", "syntax.json: not valid JSON"},
        {"fill.json", R"({"houseAds":{"fillRate":1.5}})",
         "fill.json: /houseAds/fillRate: expected a number from 0 to 1"},
        {"latency.json", R"({"houseAds":{"latencySeconds":"1"}})",
         "latency.json: /houseAds/latencySeconds: expected a number, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ProductSettings::Load(base, Write(c.name, c.text));
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_EQ(what.find("s3cr3t"), std::string::npos) << what;
        }
    }
    EXPECT_THROW(ProductSettings::Load(base, "/nonexistent/settings.json"), ContentError);
}

}  // namespace
}  // namespace ob

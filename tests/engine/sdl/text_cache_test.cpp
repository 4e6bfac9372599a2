// Glyph runs: the Chinese HUD texts rasterise, runs are reused by (string,
// size), and eviction and repacking keep whatever the current frame shows.
#include "engine/sdl/text_cache.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/content_root.h"

namespace ob {
namespace {

std::unique_ptr<TextCache> OpenCache(int atlas = 2048, size_t maxRuns = 1024) {
    std::string error;
    auto cache = TextCache::Open(kDefaultFontPath, &error, atlas, maxRuns);
    EXPECT_TRUE(cache) << error;
    return cache;
}

int Coverage(const TextCache::Run& run) {
    int lit = 0;
    for (uint8_t c : run.coverage)
        lit += c > 128 ? 1 : 0;
    return lit;
}

bool AtlasMatches(const TextCache& cache, const TextCache::Run& run) {
    for (int y = 0; y < run.height; ++y)
        for (int x = 0; x < run.width; ++x)
            if (cache.AtlasPixels()[static_cast<size_t>(run.y + y) * cache.AtlasSize() + run.x + x] !=
                run.coverage[static_cast<size_t>(y) * run.width + x])
                return false;
    return true;
}

TEST(TextCache, ChineseHudTextsRasterise) {
    auto cache = OpenCache();
    ASSERT_TRUE(cache);
    for (const char* text : {"准备...", "击倒!!", "3 击!", "% 42.9"}) {
        SCOPED_TRACE(text);
        const TextCache::Run* run = cache->Get(text, 64);
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->placed);
        EXPECT_GT(run->height, 50);
        EXPECT_LT(run->height, 110);
        EXPECT_GT(run->width, run->height);
        // Real glyphs, not replacement boxes: CJK strokes cover a good share.
        EXPECT_GT(Coverage(*run), run->width * run->height / 20);
        EXPECT_TRUE(AtlasMatches(*cache, *run));
    }
    // Two CJK characters are wider than two Latin ones at the same size.
    EXPECT_GT(cache->Get("击倒", 64)->width, cache->Get("ab", 64)->width);
}

// [TextCache] A wrapped run breaks between words to its width and is cached apart from the unwrapped one
TEST(TextCache, WrappedRunsFitTheirWidth) {
    auto cache = OpenCache();
    ASSERT_TRUE(cache);
    const std::string sentence = "Your consent before playing this game will help us making it even better.";
    const TextCache::Run* line = cache->Get(sentence, 32);
    const TextCache::Run* wrapped = cache->Get(sentence, 32, TextLineAlign::Left, 300);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_NE(line, wrapped);
    EXPECT_GT(line->width, 300);
    EXPECT_LE(wrapped->width, 300);
    EXPECT_GT(wrapped->height, 2 * line->height);
}

TEST(TextCache, RunsAreReusedByStringAndSize) {
    auto cache = OpenCache();
    ASSERT_TRUE(cache);
    const TextCache::Run* a = cache->Get("击倒!!", 40);
    const TextCache::Run* b = cache->Get("击倒!!", 40);
    const TextCache::Run* c = cache->Get("击倒!!", 41);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(cache->Stats().misses, 2);
    EXPECT_EQ(cache->Stats().hits, 1);
    EXPECT_EQ(cache->Get("", 40), nullptr);
    // Sizes are kept in range rather than refused.
    EXPECT_EQ(cache->Get("x", 1), cache->Get("x", TextCache::kMinPixelSize));
    int first = 0, end = 0;
    EXPECT_TRUE(cache->TakeDirtyRows(first, end));
    EXPECT_LT(first, end);
    EXPECT_FALSE(cache->TakeDirtyRows(first, end));
}

TEST(TextCache, TooManyRunsEvictTheLongestUnusedButNeverThisFrames) {
    auto cache = OpenCache(2048, 8);
    ASSERT_TRUE(cache);
    for (int frame = 0; frame < 8; ++frame) {
        cache->BeginFrame();
        ASSERT_NE(cache->Get("run " + std::to_string(frame), 20), nullptr);
    }
    cache->BeginFrame();
    // The cache is full: a new run pushes out the oldest ones.
    const TextCache::Run* fresh = cache->Get("fresh", 20);
    ASSERT_NE(fresh, nullptr);
    EXPECT_LE(cache->RunCount(), 8u);
    EXPECT_GT(cache->Stats().evicted, 0);
    int64_t misses = cache->Stats().misses;
    cache->Get("run 7", 20);  // the newest of the old ones stayed
    EXPECT_EQ(cache->Stats().misses, misses);
    cache->Get("run 0", 20);  // the oldest went and comes back as a miss
    EXPECT_EQ(cache->Stats().misses, misses + 1);
}

TEST(TextCache, AFullAtlasIsRepackedAroundTheRunsInUse) {
    auto cache = OpenCache(256, 1024);
    ASSERT_TRUE(cache);
    const TextCache::Run* kept = nullptr;
    int frame = 0;
    // Each frame shows "keep" and a new run until the atlas has to be repacked.
    while (cache->Stats().repacks == 0 && frame < 200) {
        cache->BeginFrame();
        kept = cache->Get("keep 准备", 24);
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(cache->Get("other " + std::to_string(frame++), 24), nullptr);
    }
    ASSERT_GT(cache->Stats().repacks, 0);
    EXPECT_TRUE(kept->placed);
    EXPECT_TRUE(AtlasMatches(*cache, *kept));
    EXPECT_LT(cache->RunCount(), static_cast<size_t>(frame));
    int first = 0, end = 0;
    ASSERT_TRUE(cache->TakeDirtyRows(first, end));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 256);
}

TEST(TextCache, ARunLargerThanTheAtlasIsDroppedNotFaked) {
    auto cache = OpenCache(128, 16);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->Get("this line is far too wide for a small atlas", 64), nullptr);
    EXPECT_EQ(cache->Stats().dropped, 1);
    EXPECT_NE(cache->Get("ok", 16), nullptr);
}

TEST(TextCache, AMissingFontIsAnError) {
    std::string error;
    EXPECT_EQ(TextCache::Open("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

// The labels the game ships, measured with the font that draws them: a caption
// wider than its button spills over the button's edge and into its neighbours.
// Sizes are in the 1920x1080 reference, where a font size is a pixel size.
struct Overflow {
    std::string where;
    int textWidth = 0;
    float buttonWidth = 0;
};

bool FixedSize(const Json& rect) {
    return rect.value("anchorMin", Json::array({0.5, 0.5})) ==
           rect.value("anchorMax", Json::array({0.5, 0.5}));
}

const Json* Component(const Json& object, std::string_view type) {
    if (!object.contains("components")) return nullptr;
    for (const Json& c : object.at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

const Json& Children(const Json& object) {
    static const Json kNone = Json::array();
    return object.contains("children") ? object.at("children") : kNone;
}

void FindOverflows(TextCache& cache, const Json& object, const std::string& path,
                   std::vector<Overflow>& out) {
    if (!object.is_object()) return;
    const std::string here = path + "/" + object.value("name", "?");
    const Json* rect = Component(object, "RectTransform");
    if (Component(object, "Button") && rect && FixedSize(*rect)) {
        float width = rect->at("sizeDelta").at(0).get<float>();
        for (const Json& child : Children(object)) {
            const Json* text = child.is_object() ? Component(child, "Text") : nullptr;
            if (!text || text->value("wrap", false) || text->value("text", "").empty()) continue;
            // A caption set under or beside its button (a backdrop's name under its picture) is not inside
            // it.
            const Json* place = Component(child, "RectTransform");
            Json centre = place ? place->value("anchoredPosition", Json::array({0, 0})) : Json::array({0, 0});
            float height = rect->at("sizeDelta").at(1).get<float>();
            if (std::abs(centre.at(0).get<float>()) > width / 2 ||
                std::abs(centre.at(1).get<float>()) > height / 2)
                continue;
            const TextCache::Run* run = cache.Get(text->at("text").get<std::string>(),
                                                  static_cast<int>(text->value("fontSize", 36.0)));
            if (run && run->width > width)
                out.push_back({here + "/" + child.value("name", "?"), run->width, width});
        }
    }
    for (const Json& child : Children(object))
        FindOverflows(cache, child, here, out);
}

// [TextCache] Every button caption of the shipped screens fits inside its button
TEST(TextCache, EveryShippedButtonCaptionFitsItsButton) {
    auto cache = OpenCache();
    ASSERT_TRUE(cache);
    std::vector<Overflow> overflows;
    for (const char* asset : {"scenes/Init", "scenes/Menu", "scenes/MainMenu_Scene",
                              "templates/ui/GameScreens", "templates/ui/HUD", "templates/ui/LevelBtn",
                              "templates/ui/MainMenuLevelBtn", "templates/promo/CPInterstitial0"}) {
        Json doc = Content::ReadJson(asset);
        const Json& objects = doc.contains("objects") ? doc.at("objects") : Json::array({doc});
        for (const Json& object : objects)
            FindOverflows(*cache, object, asset, overflows);
    }
    for (const Overflow& o : overflows)
        ADD_FAILURE() << o.where << ": the caption is " << o.textWidth << " wide in a button "
                      << o.buttonWidth << " wide";
}

}  // namespace
}  // namespace ob

#pragma once
// Checks that hold for every sprite drawn by code, the engine's or the game's.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprites.h"

namespace ob::test {

// Every recipe draws a premultiplied picture that fits the atlas, covers a fair
// part of its square without reaching the corners, and comes out the same each
// time; all of them go into a registry under their names, each with its own
// picture (the registry draws them on worker threads).
inline void ExpectRecipesDrawWell(std::span<const SpriteRecipe> recipes) {
    std::vector<std::vector<uint8_t>> drawn;
    for (const SpriteRecipe& recipe : recipes) {
        SCOPED_TRACE(std::string(recipe.name));
        SpriteImage image = recipe.draw();
        ASSERT_FALSE(image.Empty());
        EXPECT_LE(image.width, kAtlasSpriteMax);
        int covered = 0;
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            uint8_t a = image.rgba[i + 3];
            ASSERT_LE(image.rgba[i], a);
            ASSERT_LE(image.rgba[i + 1], a);
            ASSERT_LE(image.rgba[i + 2], a);
            if (a > 0) ++covered;
        }
        EXPECT_GT(covered, image.width * image.height / 10);
        EXPECT_EQ(image.Pixel(0, 0)[3], 0);
        EXPECT_EQ(DrawSprite(recipes, recipe.name).rgba, image.rgba);
        drawn.push_back(image.rgba);
    }
    EXPECT_TRUE(DrawSprite(recipes, "no such sprite").Empty());

    SpriteRegistry sprites;
    AddSprites(sprites, recipes);
    EXPECT_EQ(sprites.Count(), static_cast<int>(recipes.size()));
    for (size_t i = 0; i < recipes.size(); ++i) {
        const SpriteId id = sprites.Find(recipes[i].name);
        EXPECT_TRUE(sprites.InAtlas(id)) << recipes[i].name;
        ASSERT_NE(sprites.Image(id), nullptr) << recipes[i].name;
        EXPECT_EQ(sprites.Image(id)->rgba, drawn[i]) << recipes[i].name;
    }
}

}  // namespace ob::test

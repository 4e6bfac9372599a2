// The game's own pictures, and that every picture its content names is drawn.
#include "game/ui/game_sprites.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sprite_checks.h"

namespace ob {
namespace {

// [Ui][Sprites] Portraits, the orange, the HUD's heart and star and the button
// icons draw like any sprite, and none takes a built-in shape's name.
TEST(GameSprites, EveryOneIsDrawnPremultipliedAndRepeatable) {
    test::ExpectRecipesDrawWell(GameSpriteRecipes());
    for (const SpriteRecipe& game : GameSpriteRecipes())
        EXPECT_TRUE(DrawSprite(BuiltinSprites(), game.name).Empty()) << game.name;

    SpriteImage orange = DrawSprite(GameSpriteRecipes(), "orange");
    const uint8_t* middle = orange.Pixel(orange.width / 2, orange.height * 3 / 5);
    EXPECT_GT(middle[0], middle[2] + 100);  // orange: much more red than blue
}

// Every string under a "sprite" or "_portrait" key, anywhere in the tree.
void CollectSpriteNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() == "sprite" || it.key() == "_portrait") && it.value().is_string() &&
                !it.value().get<std::string>().empty())
                out.insert(it.value().get<std::string>());
            CollectSpriteNames(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const nlohmann::json& e : j)
            CollectSpriteNames(e, out);
    }
}

// [Ui][Sprites] The scenes and templates name only sprites that the built-in
// shapes and the game's pictures provide, so no image is left blank.
TEST(GameSprites, EverySpriteTheContentNamesIsDrawn) {
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(OB_CONTENT_DIR))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            CollectSpriteNames(nlohmann::json::parse(in), named);
        }
    EXPECT_TRUE(named.count("portrait_hero") && named.count("orange")) << "the HUD's pictures were not found";
    SpriteRegistry sprites;
    AddBuiltinSprites(sprites);
    AddGameSprites(sprites);
    for (const std::string& name : named)
        EXPECT_NE(sprites.Find(name), kNoSprite) << name;
}

}  // namespace
}  // namespace ob

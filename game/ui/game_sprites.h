#pragma once
// The game's own pictures, drawn by code like the engine's shapes: the fighters'
// portraits ("portrait_hero", "portrait_heroine", "portrait_thug",
// "portrait_bruiser", "portrait_boss"), the "orange" a player collects, the
// "heart" and "star" of the HUD, and the "fist" and "foot" button icons. The
// fist and foot are white with a dark rim, so a tint colours them; the others
// carry their own colours.

#include <span>

#include "engine/render/sprites.h"

namespace ob {

std::span<const SpriteRecipe> GameSpriteRecipes();
// Adds every picture of the game to the registry (beside the built-in shapes),
// the menu's (game/menu/menu_sprites.h) included.
void AddGameSprites(SpriteRegistry& registry);

}  // namespace ob

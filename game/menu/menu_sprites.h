#pragma once
// The menu's own pictures, drawn by code like the game's others: the padlock of
// a closed level ("lock"), the settings icons ("music_on", "music_off",
// "sound_on", "sound_off"), the level button tiles ("level_tile_0" ..
// "level_tile_3") and the backdrop choices ("backdrop_0" .. "backdrop_3": day,
// dusk, night and rain over the street). The icons are white with a dark rim, so
// a tint colours them; the tiles and backdrops carry their own colours.

#include <span>

#include "engine/render/sprites.h"

namespace ob {

std::span<const SpriteRecipe> MenuSpriteRecipes();
void AddMenuSprites(SpriteRegistry& registry);

}  // namespace ob

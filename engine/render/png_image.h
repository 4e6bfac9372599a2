#pragma once
// Decoding PNG pictures that came from outside (downloads) into sprite images,
// with limits, so that a hostile file costs little:
//
//   std::string why;
//   std::optional<SpriteImage> img = DecodePng(bytes, PngLimits{}, &why);
//   if (img) UiSprites().Add("promo/Icon0", std::move(*img));
//
// The header's width and height are checked against the limits before any pixel
// is decoded, and so is the decoded size (4 bytes a pixel); ancillary chunks
// are capped too. A file that is not a PNG, is cut short, fails a CRC or
// exceeds a limit gives nullopt and the reason in `why`.
//
// DecodePng is a plain function from bytes, the entry point a fuzzer drives.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/sprites.h"

namespace ob {

struct PngLimits {
    int maxWidth = 2048;
    int maxHeight = 2048;
    size_t maxDecodedBytes = 16u * 1024 * 1024;
    size_t maxChunkBytes = 256 * 1024;  // any one ancillary chunk, and all of them cached
};

std::optional<SpriteImage> DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits = {},
                                     std::string* why = nullptr);

}  // namespace ob

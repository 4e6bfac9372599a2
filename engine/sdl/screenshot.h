#pragma once
// Screenshots: pixels read back from the GL framebuffer written as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace ob {

// Writes 8-bit RGB (channels 3) or RGBA (channels 4) pixels, rows from the top,
// as a PNG. The file appears complete or not at all: it is written beside the
// target as "<path>.tmp" and renamed over it. Returns false with a reason.
bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
              std::string* error);

// Reads back the current GL read framebuffer (the back buffer after drawing) as
// RGB rows from the top; OpenGL's rows start at the bottom, so they are flipped.
std::vector<uint8_t> ReadFramebufferRgb(int width, int height);

}  // namespace ob

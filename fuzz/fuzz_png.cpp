// The PNG decoder on any bytes (a downloaded picture): it never crashes, a
// refusal says why, and a picture it accepts is within the limits, with exactly
// four bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "engine/render/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small limits, so the fuzzer spends its time in the decoder's edges rather
    // than on filling large pictures.
    ob::PngLimits limits;
    limits.maxWidth = 256;
    limits.maxHeight = 256;
    limits.maxDecodedBytes = 256 * 256 * 4;
    std::string why;
    std::optional<ob::SpriteImage> image = ob::DecodePng(std::span<const uint8_t>(data, size), limits, &why);
    if (!image) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > limits.maxWidth ||
        image->height > limits.maxHeight)
        std::abort();
    if (image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        std::abort();
    return 0;
}

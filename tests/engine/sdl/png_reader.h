/*
 * Loads a whole PNG from disk into one struct and reports failure through its fields, so a test
 * can assert on ok and print error.
 */
#pragma once
// Test helper: decodes a PNG file into 8-bit RGB with libspng.

#include <cstdio>
#include <string>
#include <vector>

#include <spng.h>

namespace ob::test {

// After a failed decode rgb may already be sized while width and height are still 0, so check ok
// first.
struct Png {
    bool ok = false;
    std::string error;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

inline Png ReadPng(const std::string& path) {
    Png png;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        png.error = "cannot open " + path;
        return png;
    }
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_file(ctx, file);
    spng_ihdr ihdr{};
    size_t size = 0;
    // e keeps the first error: later steps run only while it is 0.
    int e = spng_get_ihdr(ctx, &ihdr);
    if (e == 0) e = spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size);
    if (e == 0) {
        png.rgb.resize(size);
        e = spng_decode_image(ctx, png.rgb.data(), size, SPNG_FMT_RGB8, 0);
    }
    spng_ctx_free(ctx);
    std::fclose(file);
    if (e != 0) {
        png.error = spng_strerror(e);
        return png;
    }
    png.ok = true;
    png.width = static_cast<int>(ihdr.width);
    png.height = static_cast<int>(ihdr.height);
    return png;
}

}  // namespace ob::test

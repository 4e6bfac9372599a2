/*
 * Turns pixels into PNG files and fetches such pixels from OpenGL. WritePng encodes the whole
 * image in memory before it opens the output, so an encoding error leaves the disk untouched.
 * ReadFramebufferRgb returns tightly packed rows, top first, which WritePng takes with 3 channels.
 */
#include "engine/sdl/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <epoxy/gl.h>
#include <spng.h>

#include "engine/core/output_file.h"

namespace ob {

namespace {

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

}  // namespace

bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
              std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0 || pixels == nullptr) return fail("no pixels to write");
    if (channels != 3 && channels != 4) return fail("PNG pixels must have 3 or 4 channels");

    std::unique_ptr<spng_ctx, SpngDeleter> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return fail("cannot start the PNG encoder");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (int e = spng_set_ihdr(ctx.get(), &ihdr); e != 0)
        return fail(std::string("PNG header: ") + spng_strerror(e));
    // The cast makes the whole product size_t, avoiding int overflow; libspng rejects a size that
    // does not match the header.
    size_t size = static_cast<size_t>(width) * height * channels;
    if (int e = spng_encode_image(ctx.get(), pixels, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE); e != 0)
        return fail(std::string("PNG encoding: ") + spng_strerror(e));
    size_t length = 0;
    int e = 0;
    void* png = spng_get_png_buffer(ctx.get(), &length, &e);
    if (png == nullptr) return fail(std::string("PNG encoding: ") + spng_strerror(e));
    // The caller owns the encoder's buffer, so it is freed here on every return path.
    std::unique_ptr<void, decltype(&std::free)> owned(png, &std::free);

    ReplacingFile out;
    if (!out.Open(path)) return fail(out.error());
    if (std::fwrite(png, 1, length, out.stream()) != length)
        return fail(path + ": cannot write: " + std::strerror(errno));
    if (!out.Commit()) return fail(out.error());
    return true;
}

std::vector<uint8_t> ReadFramebufferRgb(int width, int height) {
    std::vector<uint8_t> rows;
    if (width <= 0 || height <= 0) return rows;
    size_t stride = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw(stride * height);
    // The default alignment of 4 would pad rows: at width 5, 15 bytes become 16 and the read would
    // overrun `raw`. The setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    rows.resize(raw.size());
    // With height 3, output row 0 copies raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rows[static_cast<size_t>(y) * stride],
                    &raw[static_cast<size_t>(height - 1 - y) * stride], stride);
    return rows;
}

}  // namespace ob

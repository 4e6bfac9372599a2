/*
 * Decodes PNG bytes to RGBA8 with libspng. Limits go onto the context first, then header and
 * decoded size are checked, and only then is pixel memory allocated, so an oversized picture is
 * refused before it costs that memory.
 */
#include "engine/render/png_image.h"

#include <memory>
#include <vector>

#include <spng.h>

namespace ob {

namespace {
// Lets unique_ptr free the context on every early return.
struct CtxFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
}  // namespace

std::optional<SpriteImage> DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits,
                                     std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<SpriteImage> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("no data");
    std::unique_ptr<spng_ctx, CtxFree> ctx(spng_ctx_new(0));
    if (!ctx) return fail("out of memory");
    spng_set_image_limits(ctx.get(), static_cast<uint32_t>(limits.maxWidth),
                          static_cast<uint32_t>(limits.maxHeight));
    spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkBytes);
    // libspng reads from this buffer in place, so `bytes` must stay valid until decoding ends.
    if (int e = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()); e != 0)
        return fail(spng_strerror(e));

    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(ctx.get(), &ihdr); e != 0) return fail(spng_strerror(e));
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > static_cast<uint32_t>(limits.maxWidth) ||
        ihdr.height > static_cast<uint32_t>(limits.maxHeight))
        return fail("picture of " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                    " is over the limit");
    size_t size = 0;
    if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); e != 0)
        return fail(spng_strerror(e));
    // The cast widens the product beyond 32 bits. With the default limits, 2048 x 2048 x 4 is
    // exactly the 16 MiB allowed and passes.
    if (size > limits.maxDecodedBytes || size != static_cast<size_t>(ihdr.width) * ihdr.height * 4)
        return fail("decoded size of " + std::to_string(size) + " bytes is over the limit");

    std::vector<uint8_t> rgba(size);
    // SPNG_DECODE_TRNS applies transparency stored in a tRNS chunk, which would otherwise be lost
    // from the alpha.
    if (int e = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        e != 0)
        return fail(spng_strerror(e));
    return SpriteFromStraightAlpha(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), rgba.data());
}

}  // namespace ob

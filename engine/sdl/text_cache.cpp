/*
 * Turns strings into coverage bitmaps and packs them into one square 8-bit atlas. Get looks a run
 * up by key; on a miss it rasterises the text, evicts old runs if the cache is at its cap, finds
 * room through the packer and copies the pixels in. Map entries, packer shelves and atlas bytes
 * have to agree: erasing an entry frees no atlas room by itself, and Repack is what brings the
 * three back in step. Each copy widens the dirty row span that TakeDirtyRows hands out and clears.
 */
#include "engine/sdl/text_cache.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace ob {

namespace {

// Glyph edges need a pixel of air around every run so bilinear sampling of one
// never picks up its neighbour.
constexpr int kPadding = 2;

// One alignment digit ends the leading number and the text comes last, after the colon, so
// differing runs never share a key. Size 32, centred, wrapped at 200, text "Hi" gives
// "321w200:Hi"; unwrapped it is "321:Hi".
std::string Key(std::string_view text, int pixelSize, TextLineAlign align, int wrapPixels) {
    std::string key = std::to_string(pixelSize);
    key += static_cast<char>('0' + static_cast<int>(align));
    if (wrapPixels > 0) {
        key += 'w';
        key += std::to_string(wrapPixels);
    }
    key += ':';
    key += text;
    return key;
}

}  // namespace

std::unique_ptr<TextCache> TextCache::Open(const std::string& fontPath, std::string* error, int atlasSize,
                                           size_t maxRuns) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return nullptr;
    };
    if (atlasSize < 64) return fail("text atlas too small: " + std::to_string(atlasSize));
    if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    std::unique_ptr<TextCache> cache(new TextCache());
    cache->font_ = TTF_OpenFont(fontPath.c_str(), 32);
    if (cache->font_ == nullptr) {
        // The destructor skips TTF_Quit while font_ is null, so the call below balances TTF_Init;
        // the message is built first, while the library is up.
        std::string why = "cannot open font " + fontPath + ": " + TTF_GetError();
        TTF_Quit();
        return fail(why);
    }
    cache->fontSize_ = 32;
    TTF_SetFontHinting(cache->font_, TTF_HINTING_LIGHT);
    cache->atlasSize_ = atlasSize;
    cache->maxRuns_ = std::max<size_t>(maxRuns, 1);
    cache->atlas_.assign(static_cast<size_t>(atlasSize) * atlasSize, 0);
    cache->packer_ = std::make_unique<ShelfPacker>(atlasSize, atlasSize, kPadding);
    return cache;
}

TextCache::~TextCache() {
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
        TTF_Quit();
    }
}

const TextCache::Run* TextCache::Get(std::string_view text, int pixelSize, TextLineAlign align,
                                     int wrapPixels) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Line alignment only matters between several lines.
    wrapPixels = std::max(wrapPixels, 0);
    if (wrapPixels == 0 && text.find('\n') == std::string_view::npos) align = TextLineAlign::Left;
    std::string key = Key(text, pixelSize, align, wrapPixels);
    auto found = runs_.find(key);
    if (found != runs_.end()) {
        Run& run = found->second;
        // Stamped before any repack below, so Repack sees this run as in use and cannot erase it
        // while the reference is held.
        run.lastUsed = frame_;
        // Repack places mapped runs itself, so this path needs no second Place after it, unlike
        // the miss path.
        if (!run.placed) {
            // Left out of the last repack: find it room again.
            if (!Place(run) && (!Repack() || !run.placed)) {
                ++counters_.dropped;
                return nullptr;
            }
            if (run.placed) Blit(run);
        }
        ++counters_.hits;
        return &run;
    }

    Run run;
    // The padding counts against the side: with a 2048 atlas the widest run is 2046. An oversized
    // run is turned away here, before it can evict or repack anything.
    if (!Rasterize(text, pixelSize, align, wrapPixels, run) || run.width + kPadding > atlasSize_ ||
        run.height + kPadding > atlasSize_) {
        ++counters_.dropped;
        if (!warnedDrop_) {
            warnedDrop_ = true;
            Log::Warning("text run cannot be drawn (too large for the text atlas or not renderable)");
        }
        return nullptr;
    }
    ++counters_.misses;
    run.lastUsed = frame_;
    if (runs_.size() >= maxRuns_) EvictOldest();
    if (!Place(run)) {
        // The new run is not in the map yet, so Repack cannot place it; it only clears room for
        // the second try.
        Repack();
        if (!Place(run)) {
            ++counters_.dropped;
            return nullptr;
        }
    }
    Blit(run);
    // Moved only after Blit has read its pixels. unordered_map keeps elements at fixed addresses
    // through rehashing, so the returned pointer survives later insertions.
    auto [it, inserted] = runs_.emplace(std::move(key), std::move(run));
    (void)inserted;
    return &it->second;
}

bool TextCache::Rasterize(std::string_view text, int pixelSize, TextLineAlign align, int wrapPixels,
                          Run& run) {
    if (pixelSize != fontSize_) {
        if (TTF_SetFontSize(font_, pixelSize) != 0) return false;
        fontSize_ = pixelSize;
    }
    TTF_SetFontWrappedAlign(font_, align == TextLineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                   : align == TextLineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
    std::string copy(text);  // SDL_ttf wants a terminated string
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font_, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(wrapPixels));
    if (rendered == nullptr) return false;
    // RGBA32 names a byte order, so alpha is byte 3 of each pixel on any machine. The text is
    // rendered white, and only that alpha is kept as coverage.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return false;
    run.width = rgba->w;
    run.height = rgba->h;
    run.coverage.resize(static_cast<size_t>(run.width) * run.height);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < run.height; ++y)
        for (int x = 0; x < run.width; ++x)
            run.coverage[static_cast<size_t>(y) * run.width + x] = pixels[y * rgba->pitch + x * 4 + 3];
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return run.width > 0 && run.height > 0;
}

bool TextCache::Place(Run& run) {
    run.placed = packer_->Insert(run.width, run.height, run.x, run.y);
    return run.placed;
}

void TextCache::Blit(const Run& run) {
    for (int y = 0; y < run.height; ++y)
        std::memcpy(&atlas_[static_cast<size_t>(run.y + y) * atlasSize_ + run.x],
                    &run.coverage[static_cast<size_t>(y) * run.width], static_cast<size_t>(run.width));
    MarkDirty(run.y, run.y + run.height);
}

void TextCache::EvictOldest() {
    // Down to three quarters of the cap, oldest first, never a run of this frame.
    size_t target = maxRuns_ - maxRuns_ / 4;
    std::vector<std::pair<uint64_t, std::string>> old;
    for (const auto& [key, run] : runs_)
        if (run.lastUsed < frame_) old.emplace_back(run.lastUsed, key);
    std::sort(old.begin(), old.end());
    for (const auto& [used, key] : old) {
        if (runs_.size() <= target) break;
        runs_.erase(key);
        ++counters_.evicted;
    }
}

bool TextCache::Repack() {
    ++counters_.repacks;
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (it->second.lastUsed < frame_) {
            it = runs_.erase(it);
            ++counters_.evicted;
        } else {
            ++it;
        }
    }
    // Tallest first packs shelves tightly.
    std::vector<Run*> keep;
    for (auto& [key, run] : runs_)
        keep.push_back(&run);
    std::sort(keep.begin(), keep.end(), [](const Run* a, const Run* b) { return a->height > b->height; });
    // The packer forgets its positions and the atlas is blanked, so each survivor is placed and
    // copied again from its own coverage.
    packer_->Reset();
    std::fill(atlas_.begin(), atlas_.end(), 0);
    // A subset of runs that fitted before nearly always fits again; one that does
    // not stays in the cache unplaced (its pointer may be held this frame) and is
    // not drawn until it finds room.
    bool all = true;
    for (Run* run : keep) {
        if (Place(*run))
            Blit(*run);
        else
            all = false;
    }
    MarkDirty(0, atlasSize_);
    return all;
}

void TextCache::MarkDirty(int y0, int y1) {
    // An end at or below the begin means an empty span. Otherwise the span grows to cover both:
    // rows 0 to 20 and 100 to 120 become 0 to 120.
    if (dirtyEnd_ <= dirtyBegin_) {
        dirtyBegin_ = y0;
        dirtyEnd_ = y1;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, y0);
        dirtyEnd_ = std::max(dirtyEnd_, y1);
    }
}

bool TextCache::TakeDirtyRows(int& firstRow, int& endRow) {
    if (dirtyEnd_ <= dirtyBegin_) return false;
    firstRow = dirtyBegin_;
    endRow = dirtyEnd_;
    dirtyBegin_ = dirtyEnd_ = 0;
    return true;
}

}  // namespace ob

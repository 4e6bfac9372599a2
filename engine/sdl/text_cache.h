#pragma once
// Text runs rasterised by SDL_ttf into one coverage atlas (8 bits a pixel), cached
// by (string, pixel size). A run is drawn once and reused for as long as it keeps
// being shown. Eviction: when the cache holds too many runs, the ones not seen for
// the longest time go; when the atlas is full, every run not used in the current
// frame goes and the survivors are packed again. A run larger than the whole atlas
// cannot be drawn (Get returns nullptr and counts it as dropped).
//
// Main thread only. Frames are counted by BeginFrame; runs used in the current
// frame are never evicted, so every pointer Get returned this frame stays valid
// (its position may move when the atlas is repacked: read it after all Gets, and
// skip a run whose `placed` went false in a repack).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/shelf_packer.h"

typedef struct _TTF_Font TTF_Font;

namespace ob {

// The font that renders the game's Chinese texts.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

enum class TextLineAlign : uint8_t { Left, Center, Right };  // of the lines of a multi-line run

class TextCache {
  public:
    struct Run {
        int x = 0, y = 0;  // top-left in the atlas
        int width = 0, height = 0;
        bool placed = false;              // has room in the atlas; only placed runs are drawn
        uint64_t lastUsed = 0;            // frame
        std::vector<uint8_t> coverage{};  // the run's own pixels, kept to repack the atlas
    };
    struct Counters {
        int64_t hits = 0;
        int64_t misses = 0;  // runs rasterised
        int64_t evicted = 0;
        int64_t repacks = 0;
        int64_t dropped = 0;  // runs that could not be drawn
    };

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

    // Opens the font. `atlasSize` is the atlas's side in pixels; `maxRuns` caps how
    // many runs are kept. Returns nullptr with a reason in `error`.
    static std::unique_ptr<TextCache> Open(const std::string& fontPath, std::string* error,
                                           int atlasSize = 2048, size_t maxRuns = 1024);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void BeginFrame() { ++frame_; }
    // The run for `text` at `pixelSize` (clamped to kMinPixelSize..kMaxPixelSize),
    // rasterised on first use. nullptr for empty text or a run that cannot be drawn.
    // A `wrapPixels` above 0 breaks lines between words so none is wider.
    const Run* Get(std::string_view text, int pixelSize, TextLineAlign align = TextLineAlign::Left,
                   int wrapPixels = 0);

    int AtlasSize() const { return atlasSize_; }
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    // The atlas rows changed since the last call, [firstRow, endRow); false when
    // nothing changed.
    bool TakeDirtyRows(int& firstRow, int& endRow);

    size_t RunCount() const { return runs_.size(); }
    const Counters& Stats() const { return counters_; }

  private:
    TextCache() = default;
    bool Rasterize(std::string_view text, int pixelSize, TextLineAlign align, int wrapPixels, Run& run);
    bool Place(Run& run);
    void Blit(const Run& run);
    void EvictOldest();
    bool Repack();
    void MarkDirty(int y0, int y1);

    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
    int atlasSize_ = 0;
    size_t maxRuns_ = 0;
    std::vector<uint8_t> atlas_;
    std::unique_ptr<ShelfPacker> packer_;
    std::unordered_map<std::string, Run> runs_;
    uint64_t frame_ = 1;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    Counters counters_;
    bool warnedDrop_ = false;
};

}  // namespace ob

/*
 * Places rectangles left to right on horizontal shelves and opens a new shelf below when none
 * fits. A shelf's height is fixed by the rectangle that opened it.
 */
#include "engine/render/shelf_packer.h"

namespace ob {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding < 0 ? 0 : padding) {}

bool ShelfPacker::Insert(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0) return false;
    int pw = w + padding_, ph = h + padding_;
    // The last padding may hang over the edge, so a 64-wide rectangle with padding 1 fits a
    // 64-wide atlas: 65 <= 65.
    if (pw > width_ + padding_ || ph > height_ + padding_) return false;
    // The shortest shelf that takes it, so short runs do not waste tall rows.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= ph && shelf.used + pw <= width_ + padding_ &&
            (best == nullptr || shelf.height < best->height))
            best = &shelf;
    }
    if (best == nullptr) {
        if (nextY_ + ph > height_ + padding_) return false;
        shelves_.push_back({nextY_, ph, 0});
        nextY_ += ph;
        // Taken after push_back, which may move the shelves.
        best = &shelves_.back();
    }
    x = best->used;
    y = best->y;
    best->used += pw;
    return true;
}

void ShelfPacker::Reset() {
    shelves_.clear();
    nextY_ = 0;
}

}  // namespace ob

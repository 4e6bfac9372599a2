#pragma once
// Packs rectangles into a fixed-size texture atlas in rows ("shelves"). Good for
// glyph runs and icons whose heights repeat; space is only reclaimed by Reset.

#include <vector>

namespace ob {

class ShelfPacker {
  public:
    // `padding` pixels are kept free to the right and below every rectangle so
    // that filtering never bleeds a neighbour in.
    ShelfPacker(int width, int height, int padding = 1);

    // Finds room for a w x h rectangle and returns its top-left corner; false when
    // the atlas has no room left (or the rectangle is empty or larger than it).
    bool Insert(int w, int h, int& x, int& y);
    void Reset();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows used from the top, padding included.
    int UsedHeight() const { return nextY_; }

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, padding_;
    int nextY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace ob

// Atlas packing: rectangles never overlap (padding included) and a full atlas
// says so.
#include "engine/render/shelf_packer.h"

#include <vector>

#include <gtest/gtest.h>

namespace ob {
namespace {

struct Box {
    int x, y, w, h;
};

TEST(ShelfPacker, PlacedRectanglesStayApartAndInside) {
    ShelfPacker packer(256, 256, 2);
    std::vector<Box> placed;
    for (int i = 0;; ++i) {
        // Widths run from 5 to 44 and heights from 8 to 31 in a fixed, mixed order. The loop has
        // no count of its own: it ends when the packer refuses a rectangle.
        int w = 5 + (i * 37) % 40, h = 8 + (i * 13) % 24;
        int x = 0, y = 0;
        if (!packer.Insert(w, h, x, y)) break;
        placed.push_back({x, y, w, h});
    }
    ASSERT_GT(placed.size(), 40u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Box& a = placed[i];
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, 256);
        EXPECT_LE(a.y + a.h, 256);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Box& b = placed[j];
            // Two rectangles are apart when a gap of at least 2, the packer's padding, separates
            // them along either axis.
            bool apart =
                a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(ShelfPacker, RefusesWhatCannotFitAndResetStartsAfresh) {
    ShelfPacker packer(64, 64, 1);
    int x = 0, y = 0;
    // One pixel too wide fails even in an empty atlas, and so does a rectangle without width.
    EXPECT_FALSE(packer.Insert(65, 10, x, y));
    EXPECT_FALSE(packer.Insert(0, 10, x, y));
    EXPECT_TRUE(packer.Insert(64, 64, x, y));  // exactly the atlas: padding may fall outside
    EXPECT_FALSE(packer.Insert(1, 1, x, y));
    packer.Reset();
    EXPECT_EQ(packer.UsedHeight(), 0);
    EXPECT_TRUE(packer.Insert(10, 10, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(ShelfPacker, ShortRectanglesShareARowInsteadOfOpeningTallOnes) {
    ShelfPacker packer(100, 100, 0);
    int x = 0, y = 0;
    ASSERT_TRUE(packer.Insert(10, 30, x, y));
    // The first rectangle opens a row 30 high. The second is lower and goes into that row at x = 0
    // + 10 + 0 padding, so the used height stays 30.
    ASSERT_TRUE(packer.Insert(10, 10, x, y));
    EXPECT_EQ(y, 0);  // fits beside the first one
    EXPECT_EQ(x, 10);
    EXPECT_EQ(packer.UsedHeight(), 30);
}

}  // namespace
}  // namespace ob

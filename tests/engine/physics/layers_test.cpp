// The collision matrix and its builders.

#include "engine/physics/layers.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

std::array<std::string, kLayerCount> Names() {
    std::array<std::string, kLayerCount> names;
    names[0] = "Default";
    names[8] = "Player";
    names[9] = "Enemy";
    names[12] = "Item";
    return names;
}

// [Physics][Layers] Built from names and the pairs that must not touch: those
// pairs are off both ways, every other pair (unnamed layers too) stays on.
TEST(LayerMatrixBuild, IgnoredPairsAreOffBothWaysAndTheRestOn) {
    std::string error;
    std::optional<LayerMatrix> m =
        LayerMatrix::Build(Names(), {{"Item", "Player"}, {"Enemy", "Enemy"}}, &error);
    ASSERT_TRUE(m) << error;
    EXPECT_FALSE(m->Collides(12, 8));
    EXPECT_FALSE(m->Collides(8, 12));
    EXPECT_FALSE(m->Collides(9, 9));
    EXPECT_TRUE(m->Collides(8, 9));
    EXPECT_TRUE(m->Collides(12, 9));
    EXPECT_TRUE(m->Collides(31, 0));
    EXPECT_EQ(m->Mask(12), kAllLayers & ~LayerBit(8));
    EXPECT_EQ(m->LayerIndex("Enemy"), 9);
    EXPECT_EQ(m->LayerIndex("Water"), std::nullopt);
    EXPECT_EQ(m->LayerIndex(""), std::nullopt) << "unused layers have no name to find";
    EXPECT_FALSE(m->Collides(32, 0));
    EXPECT_EQ(m->Mask(-1), 0u);
}

// [Physics][Layers] Unknown and doubled names are refused with the reason.
TEST(LayerMatrixBuild, UnknownOrDoubledNamesFail) {
    struct Case {
        const char* what;
        std::array<std::string, kLayerCount> names;
        std::vector<std::pair<std::string, std::string>> ignored;
        const char* reason;
    };
    auto doubled = Names();
    doubled[20] = "Enemy";
    const Case cases[] = {
        {"unknown second", Names(), {{"Player", "Ghost"}}, "unknown layer \"Ghost\""},
        {"unknown first", Names(), {{"Ghost", "Player"}}, "unknown layer \"Ghost\""},
        {"doubled name", doubled, {}, "layers 9 and 20 share the name \"Enemy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(LayerMatrix::Build(c.names, c.ignored, &error));
        EXPECT_EQ(error, c.reason);
    }
}

// [Physics][Layers] From the project's table of colliding pairs, a pair collides
// only when both of its entries say so.
TEST(LayerMatrixBuild, TableNeedsBothEntries) {
    std::array<std::bitset<kLayerCount>, kLayerCount> table;
    for (auto& row : table)
        row.set();
    table[8][12] = false;  // one-sided
    table[9][9] = false;
    LayerMatrix m = LayerMatrix::FromTable(Names(), table);
    EXPECT_FALSE(m.Collides(8, 12));
    EXPECT_FALSE(m.Collides(12, 8));
    EXPECT_FALSE(m.Collides(9, 9));
    EXPECT_TRUE(m.Collides(9, 8));
    EXPECT_EQ(m.names[8], "Player");
}

}  // namespace
}  // namespace ob

// The demo street: the same moment always builds the same frame.
#include "tools/render_demo/reference_scene.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(ReferenceScene, TheSameMomentBuildsTheSameFrame) {
    SpriteRegistry sprites;
    AddReferenceSprites(sprites);
    RenderFrame a, b;
    ReferenceSceneOptions options;
    options.time = 2.5f;
    BuildReferenceScene(options, sprites, a);
    BuildReferenceScene(options, sprites, b);
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    for (size_t i = 0; i < a.meshes.size(); ++i)
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ(a.meshes[i].model.m[k], b.meshes[i].model.m[k]);
    options.time = 2.6f;
    BuildReferenceScene(options, sprites, b);
    bool moved = false;
    for (size_t i = 0; i < a.meshes.size() && !moved; ++i)
        moved = a.meshes[i].model.m[12] != b.meshes[i].model.m[12];
    EXPECT_TRUE(moved);
    // Building a frame again reuses it from scratch.
    BuildReferenceScene(options, sprites, b);
    EXPECT_EQ(a.meshes.size(), b.meshes.size());
    EXPECT_EQ(a.ui.Size(), b.ui.Size());
}

}  // namespace
}  // namespace ob

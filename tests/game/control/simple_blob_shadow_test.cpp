// The blob shadow under a moving part: on the ground below it, widening with
// the part's height, hidden over nothing.
#include "game/control/simple_blob_shadow.h"

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/render/scene_render.h"

namespace ob {
namespace {

class SimpleBlobShadowTest : public test::FighterFixture {};

// [Prop][Shadow] The disc lies on the street below the part, 1 + height / 2
// wide by default, and goes off where no ground is below within reach.
TEST_F(SimpleBlobShadowTest, LiesBelowThePartWideningWithHeightAndHidesOverNothing) {
    LoadStreet();
    GameObject* part = world.CreateObject("Part");
    GameObject* shadow = world.CreateObject("Shadow");
    auto* disc = shadow->AddComponent<BlobShadowRenderer>();
    auto* blob = shadow->AddComponent<SimpleBlobShadow>();
    blob->FollowBone = part->transform();
    blob->Yoffset = 0.05f;
    struct Case {
        float height;
        bool shown;
        float scale;
    };
    // The street's top is at 0; 30 up is beyond the ray's 10.
    for (const Case& c : {Case{2, true, 2}, Case{0.5f, true, 1.25f}, Case{30, false, 0}}) {
        SCOPED_TRACE(c.height);
        part->transform()->SetPosition({0, c.height, 6});
        Step();
        EXPECT_EQ(disc->enabled(), c.shown);
        if (!c.shown) continue;
        EXPECT_NEAR(shadow->transform()->position().y, 0.05f, 1e-3f);
        EXPECT_NEAR(shadow->transform()->position().z, 6, 1e-3f);
        EXPECT_NEAR(shadow->transform()->localScale().x, c.scale, 1e-3f);
    }
}

}  // namespace
}  // namespace ob

// The scene as the renderer gets it: here, the stats overlay drawn over a frame.
#include "engine/render/scene_render.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

std::string OverlayText(const RenderFrame& frame) {
    for (const UiCommand& c : frame.ui.Commands())
        if (const UiText* t = std::get_if<UiText>(&c.item); t && t->text.find("fps") != std::string::npos)
            return t->text;
    return "";
}

class SceneRender : public test::WorldFixture {};

// [Render][Stats] Shown, the overlay reads the frame rate of the latest second,
// the mean frame time and the draw calls of the frame before; hidden, it is gone.
TEST_F(SceneRender, StatsOverlayShowsRateTimeAndDrawCalls) {
    NullRenderer renderer(1280, 720);
    RenderSystem render(world, renderer);
    FrameClock work, periods;
    for (int i = 0; i < 60; ++i) {
        work.Add(0.004);
        periods.Add(1.0 / 60);
    }
    render.ShowStats(&work, &periods);
    Step();
    const int drawn = renderer.Stats().drawCalls;
    Step();
    EXPECT_EQ(OverlayText(render.lastFrame()),
              "60 fps   4.00 ms a frame   " + std::to_string(drawn) + " draw calls");
    render.ShowStats(nullptr, nullptr);
    Step();
    EXPECT_EQ(OverlayText(render.lastFrame()), "");
}

}  // namespace
}  // namespace ob

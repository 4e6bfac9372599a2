#pragma once
// The renderer of headless runs: draws nothing, but plans every frame exactly as
// the OpenGL renderer would and counts it, so tests and bots can check what a
// frame shows (instances, draw calls, text runs) without a window.

#include <array>

#include "engine/render/draw_plan.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites.h"

namespace ob {

class NullRenderer : public Renderer {
  public:
    // `sprites` (optional, must outlive the renderer) decides which images would
    // have their own texture, as in the OpenGL renderer.
    explicit NullRenderer(int width = 1920, int height = 1080, const SpriteRegistry* sprites = nullptr);

    void BeginFrame() override;
    void Draw(const RenderFrame& frame) override;
    // Always false: a null renderer has no pixels to write.
    bool Screenshot(const std::string& path, std::string* error) override;
    void Present() override {}
    const RenderStats& Stats() const override { return stats_; }

    void SetOutputSize(int width, int height);
    // The plan of the last Draw.
    const DrawPlan& Plan() const { return plan_; }
    int FramesDrawn() const { return frames_; }

  private:
    int width_, height_;
    const SpriteRegistry* sprites_;
    RenderStats stats_;
    DrawPlan plan_;
    std::array<int, kPrimitiveCount> triangles_{};
    int frames_ = 0;
};

// Fills the counts every back end shares from a frame and its plan.
void CountPlan(const RenderFrame& frame, const DrawPlan& plan,
               const std::array<int, kPrimitiveCount>& trianglesPerKind, RenderStats& stats);

}  // namespace ob

/*
 * Plans each frame as a drawing back end would and adds up what the plan holds, without drawing.
 * The constructor measures the primitives' triangle counts once, BeginFrame zeroes the statistics,
 * and Draw rebuilds the plan and adds its counts to them, so several Draw calls after one
 * BeginFrame accumulate.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/primitive_mesh.h"

namespace ob {

NullRenderer::NullRenderer(int width, int height, const SpriteRegistry* sprites)
    : width_(width), height_(height), sprites_(sprites) {
    // The table is indexed by enum value, so the primitives must be numbered 0 to kPrimitiveCount
    // - 1 without gaps.
    for (int k = 0; k < kPrimitiveCount; ++k)
        triangles_[static_cast<size_t>(k)] =
            static_cast<int>(BuildPrimitiveMesh(static_cast<Primitive>(k)).indices.size() / 3);
}

// Shows in Stats from the next BeginFrame on, which copies the size.
void NullRenderer::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void NullRenderer::BeginFrame() {
    stats_ = {};
    stats_.width = width_;
    stats_.height = height_;
}

void NullRenderer::Draw(const RenderFrame& frame) {
    BuildDrawPlan(frame, sprites_, plan_);
    CountPlan(frame, plan_, triangles_, stats_);
    ++frames_;
}

bool NullRenderer::Screenshot(const std::string&, std::string* error) {
    if (error != nullptr) *error = "the null renderer draws no pixels; screenshots need the desktop renderer";
    return false;
}

// Adds to `stats` without resetting it. `plan` must come from this same `frame`, because its UI
// batches are index ranges into the frame's command list.
void CountPlan(const RenderFrame& frame, const DrawPlan& plan,
               const std::array<int, kPrimitiveCount>& trianglesPerKind, RenderStats& stats) {
    stats.drawCalls += plan.DrawCalls();
    stats.culledInstances += plan.culled;
    for (const auto* batches : {&plan.opaque, &plan.transparent})
        for (const MeshBatch& b : *batches) {
            stats.meshInstances += static_cast<int>(b.count);
            // Ten boxes of 12 triangles add 120.
            stats.triangles += static_cast<int>(b.count) * trianglesPerKind[static_cast<size_t>(b.primitive)];
        }
    stats.transparentInstances += static_cast<int>(plan.transparentOrder.size());
    stats.shadows += plan.shadows;
    stats.particleSprites += static_cast<int>(plan.particles.size());
    stats.uiBatches += static_cast<int>(plan.ui.size());
    const std::vector<UiCommand>& commands = frame.ui.Commands();
    for (const UiBatch& b : plan.ui)
        for (uint32_t i = b.firstCommand; i < b.firstCommand + b.commandCount; ++i)
            if (std::holds_alternative<UiText>(commands[i].item) && UiCommandVisible(commands[i]))
                ++stats.textRuns;
}

}  // namespace ob

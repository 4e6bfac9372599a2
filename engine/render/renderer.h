#pragma once
// The renderer interface every back end implements. One frame:
//
//   renderer.BeginFrame();        // reads the output size, clears the stats
//   renderer.Draw(frame);         // draws the whole RenderFrame
//   renderer.Screenshot(path);    // optional: what Draw just produced, as a PNG
//   renderer.Present();           // shows the frame (swaps the window)
//
// All calls happen on the main thread, once each per frame, in that order.

#include <string>

#include "engine/render/render_frame.h"

namespace ob {

// What the last Draw did. Filled by Draw, read any time until the next BeginFrame.
struct RenderStats {
    int width = 0;  // output size in pixels
    int height = 0;
    int drawCalls = 0;             // every draw command issued
    int meshInstances = 0;         // drawn (after frustum culling), both passes
    int transparentInstances = 0;  // of those, in the transparent pass
    int culledInstances = 0;       // outside the view, not drawn
    int triangles = 0;             // scene triangles drawn
    int shadows = 0;
    int particleSprites = 0;
    int uiBatches = 0;  // UI draw calls
    int textRuns = 0;   // text commands drawn
    // Back ends with text rendering: runs rasterised this frame (cache misses) and
    // runs that could not be drawn (a run larger than the text atlas).
    int textRasterized = 0;
    int textDropped = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Starts a frame: picks up the current output size and resets Stats().
    virtual void BeginFrame() = 0;
    // Draws the frame: scene passes (opaque, shadows, transparent, particles),
    // then the UI over it.
    virtual void Draw(const RenderFrame& frame) = 0;
    // Writes what the last Draw produced to a PNG file. Call it between Draw and
    // Present. Returns false with a reason in `error` when it cannot (no frame
    // drawn yet, a back end without pixels, a file that cannot be written).
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
    // Shows the frame. After it, Screenshot has nothing to read until the next Draw.
    virtual void Present() = 0;

    virtual const RenderStats& Stats() const = 0;
};

}  // namespace ob

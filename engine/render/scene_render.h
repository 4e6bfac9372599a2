#pragma once
// What the scene shows, as components, and the system that turns them into one
// RenderFrame a frame and hands it to a renderer (phase 9).
//
// - MeshRenderer: a unit primitive placed by its object's world matrix.
// - MannequinRenderer: on a fighter's model node (the one with the Animator):
//   draws the posed skeleton as a mannequin in its style.
// - BlobShadowRenderer: a soft disc on the ground at its object (radius scales
//   with the object's x scale).
// - ParticleEffect: a burst that starts each time its object is activated and
//   is drawn until its lifetime ends.
// - Camera: the view; the one tagged "MainCamera" (else the first) is used.
// - SceneLighting: sun, ambient, fog and clear colour of the scene.
// - The UI of every canvas (engine/ui), in drawing order, and optionally the
//   on-screen touch controls.

#include <memory>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/frame_clock.h"
#include "engine/core/world.h"
#include "engine/render/mannequin.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites.h"

namespace ob {

class TouchControls;

class MeshRenderer : public Component {
  public:
    Primitive primitive = Primitive::Box;
    Color color{0.8f, 0.8f, 0.8f};
    bool shine = false;
    float opacity = 1;
};

// Content reads a mannequin style as a record ("skin", "shirt", ... "footSize"),
// on a renderer and in any component that carries styles.
template <>
struct FieldCodec<MannequinStyle> {
    static void Read(const Json& j, MannequinStyle& out, LoadContext& ctx);
};

class MannequinRenderer : public Component {
  public:
    MannequinStyle style;
    float opacity = 1;  // the blink-out of a dying fighter lowers it
};

class BlobShadowRenderer : public Component {
  public:
    float radius = 0.45f;
    float strength = 0.55f;
};

class ParticleEffect : public Component {
  public:
    ParticleKind kind = ParticleKind::Hit;
    Color color{1, 0.85f, 0.3f};
    float size = 1;
    float lifetime = 0.5f;
    void OnEnable() override;
    // Starts the burst again from the beginning.
    void Restart();
    float age() const;

  private:
    double startTime_ = 0;
    uint32_t seed_ = 0;
};

class Camera : public Component {
  public:
    float fieldOfView = 40;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 300;
    // The main camera: tagged "MainCamera", else the first active camera.
    static Camera* Main(const World& world);
    RenderCamera ToRender(float aspect) const;
    // World point to a position in 0..1 of the view (x right, y up) and its depth.
    Vec3 WorldToViewport(Vec3 world, float aspect) const;
};

class SceneLighting : public Component {
  public:
    Vec3 sunDirection{-0.45f, -0.8f, 0.4f};
    Color sunColor{1.0f, 0.96f, 0.88f};
    Color ambient{0.42f, 0.45f, 0.5f};
    bool fog = true;
    Color fogColor{0.72f, 0.8f, 0.88f};
    float fogStart = 25;
    float fogEnd = 90;
    Color clearColor{0.72f, 0.8f, 0.88f};
};

// The sprites the UI's images and the on-screen controls name: the built-in
// shapes, and whatever the game adds before the first frame is drawn.
SpriteRegistry& UiSprites();

class RenderSystem : public WorldSystem {
  public:
    // `renderer` is not owned. The window size is read from the renderer's
    // stats after each BeginFrame.
    RenderSystem(World& world, Renderer& renderer);
    ~RenderSystem() override;

    // Draws the on-screen controls over the UI while they are visible (touch and
    // mouse play, or always, by their TouchOverlay).
    void SetTouchControls(const TouchControls* controls) { touch_ = controls; }
    // Draws the frame rate (over the latest second of `periods`, the wall time
    // from one frame to the next), the mean time of the latest second of `work`
    // (the world's frames themselves) and the draw calls of the frame before, in
    // the top left corner over everything else. Null hides them.
    void ShowStats(const FrameClock* work, const FrameClock* periods) {
        statsWork_ = work;
        statsPeriods_ = periods;
    }
    // Writes a screenshot of the frame drawn at `frame`, then asks to stop.
    void ScreenshotAt(int64_t frame, std::string path);
    bool screenshotTaken() const { return screenshotTaken_; }
    const std::string& screenshotError() const { return screenshotError_; }

    // Fills a frame from the scene (also used by tests and benchmarks).
    void Build(RenderFrame& frame, int width, int height) const;
    void Render(World& world) override;
    const RenderFrame& lastFrame() const { return frame_; }

  private:
    void BuildUi(UiDrawList& ui, int width, int height) const;
    World& world_;
    Renderer& renderer_;
    RenderFrame frame_;
    const TouchControls* touch_ = nullptr;
    const FrameClock* statsWork_ = nullptr;
    const FrameClock* statsPeriods_ = nullptr;
    int lastDrawCalls_ = 0;
    int64_t screenshotFrame_ = -1;
    std::string screenshotPath_;
    bool screenshotTaken_ = false;
    std::string screenshotError_;
};

void RegisterRenderComponents();

}  // namespace ob

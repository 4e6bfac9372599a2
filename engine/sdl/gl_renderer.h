#pragma once
// The desktop renderer on OpenGL 3.3 core. It draws a RenderFrame in the passes
// and batches that BuildDrawPlan decides: instanced primitives (one draw call
// per primitive kind and pass) lit by the sun (Lambert, a highlight for shiny
// instances), ambient sky light and distance fog; blob shadows; transparent
// instances back to front; particle sprites; then the UI as textured triangles
// (a sprite atlas, a glyph-run atlas from SDL_ttf, own textures for big images).
//
// Main thread only, with the window's GL context current. Frame contract as in
// Renderer: BeginFrame, Draw, optionally Screenshot, Present.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_plan.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/ui_mesh.h"
#include "engine/sdl/gl_program.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/window.h"

namespace ob {

struct GlRendererOptions {
    std::string fontPath = kDefaultFontPath;
    int textAtlasSize = 2048;
};

class GlRenderer : public Renderer {
  public:
    // `window` and `sprites` must outlive the renderer; sprites added to the
    // registry later are uploaded at the next Draw. Returns nullptr with a reason
    // in `error` (shaders that do not build, a font that cannot be opened).
    static std::unique_ptr<GlRenderer> Create(Window& window, const SpriteRegistry& sprites,
                                              const GlRendererOptions& options, std::string* error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame() override;
    void Draw(const RenderFrame& frame) override;
    bool Screenshot(const std::string& path, std::string* error) override;
    void Present() override;
    const RenderStats& Stats() const override { return stats_; }

    // Waits until the GPU has finished the frame (for honest timings).
    void Finish();
    // Where the UI reference space landed in the window in the last Draw, for
    // mapping pointer positions back into it.
    const UiViewport& LastUiViewport() const { return uiViewport_; }
    const DrawPlan& Plan() const { return plan_; }
    const TextCache& Text() const { return *text_; }
    // Whether GL runs on the CPU (llvmpipe and kin), where it pays to flush
    // between batches.
    bool SoftwareRasterizer() const { return softwareRasterizer_; }

  private:
    GlRenderer(Window& window, const SpriteRegistry& sprites) : window_(window), sprites_(sprites) {}
    bool Init(const GlRendererOptions& options, std::string* error);
    void UploadSprites();
    void UploadInstances(const RenderFrame& frame);
    void DrawMeshes(const RenderFrame& frame, const Mat4& viewProjection, bool transparent);
    void DrawShadows(const RenderFrame& frame, const Mat4& viewProjection);
    void DrawParticles(const RenderFrame& frame, const Mat4& viewProjection);
    void DrawUi(const RenderFrame& frame);
    void SetFogUniforms(const GlProgram& program, const RenderFrame& frame, const Mat4& viewProjection);

    struct KindMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Sprite {
        UiUv uv;
        GLuint ownTexture = 0;  // 0: in the atlas
        Vec2 size;
    };
    struct UiDraw {
        GLint first = 0;
        GLsizei count = 0;
        bool clipped = false;
        UiRect clip;
        GLuint ownTexture = 0;
    };

    Window& window_;
    const SpriteRegistry& sprites_;
    int width_ = 0, height_ = 0;
    bool drawn_ = false;
    RenderStats stats_;
    DrawPlan plan_;

    GlProgram meshProgram_, shadowProgram_, particleProgram_, uiProgram_;
    KindMesh kinds_[kPrimitiveCount];
    int trianglesPerKind_[kPrimitiveCount] = {};
    GLuint meshInstances_ = 0;
    GLuint quad_ = 0;
    GLuint shadowVao_ = 0, shadowInstances_ = 0;
    GLuint particleVao_ = 0, particleInstances_ = 0;
    GLuint uiVao_ = 0, uiVertices_ = 0;
    GLuint spriteAtlas_ = 0, textAtlas_ = 0, whiteTexture_ = 0;
    std::vector<GLuint> ownTextures_;
    std::vector<Sprite> spriteSlots_;
    uint64_t spriteVersion_ = ~0ull;
    std::unique_ptr<TextCache> text_;
    UiViewport uiViewport_;

    // Scratch reused every frame.
    std::vector<float> instanceData_;
    std::vector<UiVertex> uiData_;
    std::vector<UiDraw> uiDraws_;
    std::vector<const TextCache::Run*> textRuns_;
    bool reportedGlError_ = false;
    bool softwareRasterizer_ = false;
};

}  // namespace ob

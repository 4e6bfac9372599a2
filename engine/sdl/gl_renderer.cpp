/*
 * Draws a frame with OpenGL: instanced meshes, blob shadows, particles and a batched UI, from a
 * plan that BuildDrawPlan makes of the frame. Setup builds the programs, vertex arrays and fixed
 * textures once; the instance and UI buffers are refilled as frames are drawn. A frame runs
 * BeginFrame, Draw, an optional Screenshot, then Present, and the drawn flag tells whether the
 * back buffer holds a picture to read. Draw brings the sprite textures up to date first, then runs
 * its passes in a fixed order, each setting the blend and depth state it needs. One CPU-side array
 * is reused for mesh, shadow and particle instances, so each use must be uploaded before the next
 * one refills it.
 */
#include "engine/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/sdl/gl_shaders.h"
#include "engine/sdl/screenshot.h"

namespace ob {

namespace {

constexpr int kSpriteAtlasSize = 2048;
constexpr int kSpritePadding = 4;    // keeps the first two mip levels from mixing neighbours
// 24 floats make six vec4 attributes at locations 3 to 8, 96 bytes per instance. UploadInstances
// writes this layout and DrawMeshes points at it, so the three change together.
constexpr int kMeshFloats = 24;      // model (16), colour (4), params (4)
constexpr int kShadowFloats = 5;     // position + radius, strength
constexpr int kParticleFloats = 13;  // position + size, colour, stretch + shape, additive

// Pointer-sized offsets into a bound buffer, as glVertexAttribPointer wants them.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Divisor 1 makes the attribute advance once per instance instead of once per vertex. The call
// records the vertex array and array buffer bound at that moment, so both must be bound
// beforehand.
void InstanceAttribute(GLuint location, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
    glVertexAttribDivisor(location, 1);
}

// Uploads `data` into `buffer`, letting the driver hand out fresh storage rather
// than wait for the previous frame to finish with it.
void Stream(GLuint buffer, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Leaves the new texture bound on the active unit. Unpack alignment 1 is needed because rows of a
// one-byte-per-pixel image need not be a multiple of four bytes long, which is what GL assumes by
// default.
GLuint MakeTexture(GLint internalFormat, int width, int height, GLenum format, const void* pixels,
                   bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        // Stops at level 2, where one texel covers 4 by 4 texels of the base image, as wide as
        // kSpritePadding. Smaller levels would blend neighbouring sprites. The limit is set before
        // the mipmaps are generated, so no further levels are built.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

// Takes the horizontal part of the alignment as the value modulo 3, so this relies on TextAlign
// running left, centre, right in groups of three: value 4 gives 1, which is Center.
TextLineAlign LineAlign(TextAlign align) {
    switch (static_cast<int>(align) % 3) {
        case 1:
            return TextLineAlign::Center;
        case 2:
            return TextLineAlign::Right;
        default:
            return TextLineAlign::Left;
    }
}

}  // namespace

// Setup that can fail happens in Init, so a caller gets either a fully set up renderer or null
// with the reason in `error`. On failure the half-built renderer is destroyed here.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, const SpriteRegistry& sprites,
                                               const GlRendererOptions& options, std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(window, sprites));
    if (!renderer->Init(options, error)) return nullptr;
    return renderer;
}

// Builds what lasts for the renderer's life and returns false at the first failure. Sprite
// textures are not made here but by the first Draw that finds the registry's version changed.
bool GlRenderer::Init(const GlRendererOptions& options, std::string* error) {
    text_ = TextCache::Open(options.fontPath, error, options.textAtlasSize);
    if (!text_) return false;
    if (!meshProgram_.Build("mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error) ||
        !shadowProgram_.Build("shadow", gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, error) ||
        !particleProgram_.Build("particle", gl_shaders::kParticleVertex, gl_shaders::kParticleFragment,
                                error) ||
        !uiProgram_.Build("ui", gl_shaders::kUiVertex, gl_shaders::kUiFragment, error))
        return false;

    // One instance buffer serves the vertex arrays of all primitive kinds; a batch is picked out
    // by its byte offset.
    glGenBuffers(1, &meshInstances_);
    for (int k = 0; k < kPrimitiveCount; ++k) {
        PrimitiveMesh mesh = BuildPrimitiveMesh(static_cast<Primitive>(k));
        KindMesh& km = kinds_[k];
        km.indexCount = static_cast<GLsizei>(mesh.indices.size());
        trianglesPerKind_[k] = static_cast<int>(mesh.indices.size() / 3);
        glGenVertexArrays(1, &km.vao);
        glBindVertexArray(km.vao);
        glGenBuffers(1, &km.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, km.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, capSign)));
        glGenBuffers(1, &km.indices);
        // The element buffer binding is stored in the bound vertex array, so this must come while
        // km.vao is bound. DrawMeshes then gets the indices just by binding the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, km.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Instance attributes are pointed at their batch before each draw.
        glBindBuffer(GL_ARRAY_BUFFER, meshInstances_);
        for (GLuint a = 3; a <= 8; ++a)
            InstanceAttribute(a, 4, kMeshFloats * sizeof(float), 0);
    }

    // Corners in triangle strip order: bottom left, bottom right, top left, top right. Shadows and
    // particles share this quad and differ only in their per-instance data.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
    glGenBuffers(1, &shadowInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    // A shadow takes 20 bytes: position and radius at offset 0, strength at 16. DrawShadows must
    // push its floats in this order.
    InstanceAttribute(1, 4, kShadowFloats * sizeof(float), 0);
    InstanceAttribute(2, 1, kShadowFloats * sizeof(float), 4 * sizeof(float));

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
    glGenBuffers(1, &particleInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    // A particle takes 52 bytes, with attributes at offsets 0, 16, 32 and 48. The last is the
    // single additive float, matching the push order in DrawParticles.
    InstanceAttribute(1, 4, kParticleFloats * sizeof(float), 0);
    InstanceAttribute(2, 4, kParticleFloats * sizeof(float), 4 * sizeof(float));
    InstanceAttribute(3, 4, kParticleFloats * sizeof(float), 8 * sizeof(float));
    InstanceAttribute(4, 1, kParticleFloats * sizeof(float), 12 * sizeof(float));

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, texture)));
    glBindVertexArray(0);

    int firstRow = 0, endRow = 0;
    text_->TakeDirtyRows(firstRow, endRow);  // the whole atlas goes up now
    textAtlas_ = MakeTexture(GL_R8, text_->AtlasSize(), text_->AtlasSize(), GL_RED,
                             text_->AtlasPixels().data(), false);
    const uint8_t white[4] = {255, 255, 255, 255};
    // One white texel, bound by DrawUi when there is no sprite atlas or when a draw has no texture
    // of its own, so those samplers still have a texture to read.
    whiteTexture_ = MakeTexture(GL_RGBA8, 1, 1, GL_RGBA, white, false);

    // Sampler uniforms belong to the program and keep their values, so setting them once is
    // enough. glUniform1i acts on the current program, hence Use first. Units 0, 1 and 2 must
    // match the ones DrawUi binds.
    uiProgram_.Use();
    glUniform1i(uiProgram_.Uniform("uSprites"), 0);
    glUniform1i(uiProgram_.Uniform("uText"), 1);
    glUniform1i(uiProgram_.Uniform("uOwn"), 2);

    const GLubyte* name = glGetString(GL_RENDERER);
    // Remembered for DrawMeshes, which flushes after each opaque batch on a software rasteriser. A
    // missing renderer name counts as hardware.
    softwareRasterizer_ = name != nullptr && IsSoftwareRenderer(reinterpret_cast<const char*>(name));

    // GL keeps an error flag set until it is read, so this one check at the end covers the calls
    // above.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error != nullptr) {
            char code[32];
            std::snprintf(code, sizeof(code), "0x%04x", e);
            *error = std::string("OpenGL error while setting up the renderer: ") + code;
        }
        return false;
    }
    return true;
}

// Needs the GL context to be current still. The counts passed to the delete calls must match the
// arrays; names of zero are ignored by GL.
GlRenderer::~GlRenderer() {
    for (KindMesh& km : kinds_) {
        glDeleteVertexArrays(1, &km.vao);
        glDeleteBuffers(1, &km.vertices);
        glDeleteBuffers(1, &km.indices);
    }
    GLuint buffers[] = {meshInstances_, quad_, shadowInstances_, particleInstances_, uiVertices_};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {shadowVao_, particleVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    GLuint textures[] = {spriteAtlas_, textAtlas_, whiteTexture_};
    glDeleteTextures(3, textures);
    if (!ownTextures_.empty())
        glDeleteTextures(static_cast<GLsizei>(ownTextures_.size()), ownTextures_.data());
}

// Rebuilds the atlas, the slots and the separate textures from scratch when the registry's version
// has changed, and otherwise costs one comparison. Slots from before a rebuild name deleted
// textures, so they must not be kept across this call.
void GlRenderer::UploadSprites() {
    if (spriteVersion_ == sprites_.Version()) return;
    spriteVersion_ = sprites_.Version();
    if (!ownTextures_.empty())
        glDeleteTextures(static_cast<GLsizei>(ownTextures_.size()), ownTextures_.data());
    ownTextures_.clear();
    if (spriteAtlas_ != 0) glDeleteTextures(1, &spriteAtlas_);

    // 2048 by 2048 at four bytes is 16 MiB, built in memory and uploaded in one go. Starting from
    // zero leaves the gaps between sprites transparent.
    std::vector<uint8_t> atlas(static_cast<size_t>(kSpriteAtlasSize) * kSpriteAtlasSize * 4, 0);
    ShelfPacker packer(kSpriteAtlasSize, kSpriteAtlasSize, kSpritePadding);
    spriteSlots_.assign(static_cast<size_t>(sprites_.Count()), Sprite{});
    // Tallest first packs the shelves tightly.
    std::vector<SpriteId> order;
    for (SpriteId id = 0; id < sprites_.Count(); ++id)
        order.push_back(id);
    // The stable sort keeps sprites of equal height in id order, so the packing order depends only
    // on the registry's contents.
    std::stable_sort(order.begin(), order.end(), [&](SpriteId a, SpriteId b) {
        return sprites_.Image(a)->height > sprites_.Image(b)->height;
    });
    for (SpriteId id : order) {
        const SpriteImage& image = *sprites_.Image(id);
        Sprite& slot = spriteSlots_[static_cast<size_t>(id)];
        slot.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
        int x = 0, y = 0;
        // Insert runs only for sprites the registry wants in the atlas, so the others use up no
        // room there.
        if (sprites_.InAtlas(id) && packer.Insert(image.width, image.height, x, y)) {
            for (int row = 0; row < image.height; ++row)
                std::copy_n(image.Pixel(0, row), static_cast<size_t>(image.width) * 4,
                            &atlas[(static_cast<size_t>(y + row) * kSpriteAtlasSize + x) * 4]);
            float inv = 1.0f / kSpriteAtlasSize;
            // Texture coordinates are texels divided by the atlas size: a 64 by 32 image at (512,
            // 0) gets u from 0.25 to 0.28125 and v from 0 to 0.015625.
            slot.uv = {x * inv, y * inv, (x + image.width) * inv, (y + image.height) * inv};
        } else {
            // Too big for the atlas (or no room left in it): a texture of its own.
            slot.ownTexture =
                MakeTexture(GL_RGBA8, image.width, image.height, GL_RGBA, image.rgba.data(), true);
            slot.uv = {0, 0, 1, 1};
            // This list owns the separate textures; the next rebuild and the destructor delete
            // through it, while the slot only holds the name.
            ownTextures_.push_back(slot.ownTexture);
        }
    }
    spriteAtlas_ = MakeTexture(GL_RGBA8, kSpriteAtlasSize, kSpriteAtlasSize, GL_RGBA, atlas.data(), true);
}

// Fixes the size used by the viewport, the UI and Screenshot until the next call, so a resize
// midway does not mix two sizes. A window of zero pixels counts as 1 by 1, which keeps later sizes
// and scales away from zero. Clearing the drawn flag means Screenshot refuses until Draw has run.
void GlRenderer::BeginFrame() {
    width_ = std::max(1, window_.PixelWidth());
    height_ = std::max(1, window_.PixelHeight());
    stats_ = {};
    stats_.width = width_;
    stats_.height = height_;
    text_->BeginFrame();
    drawn_ = false;
}

// Sets the uniforms the mesh and shadow programs have in common. The program must already be in
// use, since the glUniform calls write to the current one. The matrix goes over without
// transposing, so its floats are read column by column.
void GlRenderer::SetFogUniforms(const GlProgram& program, const RenderFrame& frame,
                                const Mat4& viewProjection) {
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    const Vec3& eye = frame.camera.position;
    glUniform3f(program.Uniform("uCamera"), eye.x, eye.y, eye.z);
    // Passes the reciprocal of the fog's length: start 20 and end 60 give 1/40, or 0.025. The
    // floor of 0.001 avoids dividing by zero when end equals start, and keeps the factor positive
    // when end lies before start.
    float range = std::max(frame.fog.end - frame.fog.start, 1e-3f);
    glUniform3f(program.Uniform("uFog"), frame.fog.start, 1.0f / range, frame.fog.enabled ? 1.0f : 0.0f);
    glUniform3f(program.Uniform("uFogColor"), frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
}

// Paints in an order the blending depends on: opaque meshes fill the depth buffer, then shadows,
// transparent meshes and particles blend over them, and the UI comes last without a depth test.
// Needs BeginFrame first for the sizes and fresh statistics.
void GlRenderer::Draw(const RenderFrame& frame) {
    UploadSprites();
    BuildDrawPlan(frame, &sprites_, plan_);

    glViewport(0, 0, width_, height_);
    // glClear obeys both the scissor box and the depth mask, so a leftover of either would keep
    // parts of the previous frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Mat4 viewProjection = frame.camera.projection * frame.camera.view;
    UploadInstances(frame);
    DrawMeshes(frame, viewProjection, false);
    DrawShadows(frame, viewProjection);
    DrawMeshes(frame, viewProjection, true);
    DrawParticles(frame, viewProjection);
    DrawUi(frame);
    glBindVertexArray(0);

    // Scene counts come from the plan; the UI's from the draws actually made (an
    // atlas that ran out of room splits a batch).
    std::array<int, kPrimitiveCount> triangles{};
    for (int k = 0; k < kPrimitiveCount; ++k)
        triangles[static_cast<size_t>(k)] = trianglesPerKind_[k];
    CountPlan(frame, plan_, triangles, stats_);
    int uiCalls = static_cast<int>(uiDraws_.size());
    // Replaces the planned number of UI calls with the real one: with 4 batches planned and 6
    // draws made, drawCalls goes up by 2.
    stats_.drawCalls += uiCalls - static_cast<int>(plan_.ui.size());
    stats_.uiBatches = uiCalls;

    drawn_ = true;
    // glGetError is called before the flag is tested, so the error is taken from GL in each frame,
    // but only the first is logged. A lasting fault therefore does not flood the log.
    if (GLenum e = glGetError(); e != GL_NO_ERROR && !reportedGlError_) {
        reportedGlError_ = true;
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04x", e);
        Log::Error(std::string("OpenGL error while drawing a frame: ") + code);
    }
}

// Packs opaque instances first and transparent ones after them, each in its plan order, in one
// upload. DrawMeshes depends on that order to find a batch from its first index.
void GlRenderer::UploadInstances(const RenderFrame& frame) {
    size_t total = plan_.opaqueOrder.size() + plan_.transparentOrder.size();
    instanceData_.resize(total * kMeshFloats);
    float* out = instanceData_.data();
    for (const auto* order : {&plan_.opaqueOrder, &plan_.transparentOrder})
        for (uint32_t index : *order) {
            const MeshInstance& m = frame.meshes[index];
            std::copy_n(m.model.m, 16, out);
            out[16] = m.color.r;
            out[17] = m.color.g;
            out[18] = m.color.b;
            // The instance's own opacity scales the colour's alpha, and the product is clamped to
            // the 0 to 1 range.
            out[19] = Clamp01(m.color.a * m.opacity);
            out[20] = m.shine ? 1.0f : 0.0f;
            // Only the first of the four parameters carries a value; the rest are zeroed because
            // the array is reused and would otherwise hold old floats.
            out[21] = out[22] = out[23] = 0;
            out += kMeshFloats;
        }
    if (total > 0) Stream(meshInstances_, instanceData_.data(), instanceData_.size() * sizeof(float));
}

// Runs twice a frame, for the opaque and then the transparent batches, after UploadInstances has
// filled the buffer. It restores winding, culling and depth writes at the end, because the shadow
// and particle passes do not set winding or culling themselves.
void GlRenderer::DrawMeshes(const RenderFrame& frame, const Mat4& viewProjection, bool transparent) {
    const std::vector<MeshBatch>& batches = transparent ? plan_.transparent : plan_.opaque;
    if (batches.empty()) return;
    // Transparent instances follow the opaque ones in the instance buffer.
    size_t base = transparent ? plan_.opaqueOrder.size() : 0;

    meshProgram_.Use();
    SetFogUniforms(meshProgram_, frame, viewProjection);
    // The light's direction is the way it shines, so the shader gets its opposite. If that has no
    // length, the light comes from straight above.
    Vec3 toLight = (-frame.light.direction).Normalized();
    if (toLight.LengthSq() == 0) toLight = {0, 1, 0};
    glUniform3f(meshProgram_.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(meshProgram_.Uniform("uLightColor"), frame.light.color.r, frame.light.color.g,
                frame.light.color.b);
    glUniform3f(meshProgram_.Uniform("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    Vec3 forward = frame.camera.Forward();
    glUniform3f(meshProgram_.Uniform("uCameraForward"), forward.x, forward.y, forward.z);
    GLint capsule = meshProgram_.Uniform("uCapsule");

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own source factor so that blending over an opaque pixel keeps it opaque:
        // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but leave no depth, so they do not
        // cut out other transparent shapes or the particles drawn later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    for (const MeshBatch& batch : batches) {
        const KindMesh& km = kinds_[static_cast<int>(batch.primitive)];
        glBindVertexArray(km.vao);
        // Binding the vertex array does not bring back the array buffer binding, and the pointer
        // calls below record whichever buffer is bound now.
        glBindBuffer(GL_ARRAY_BUFFER, meshInstances_);
        // The instanced draw counts from the start of the pointers, so the pointers are moved to
        // the batch. With 10 opaque instances, a transparent batch whose first is 5 starts at
        // instance 15, byte 15 * 96 = 1440; locations 3 to 8 then lie 0 to 80 bytes further on.
        size_t offset = (base + batch.first) * kMeshFloats * sizeof(float);
        for (GLuint a = 3; a <= 8; ++a)
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, kMeshFloats * sizeof(float),
                                  Offset(offset + (a - 3) * 4 * sizeof(float)));
        // Planes and discs show both faces; closed shapes only their outside.
        if (batch.primitive == Primitive::Plane || batch.primitive == Primitive::Disc)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // A mirroring transform reverses the winding of the triangles. Swapping the front face
        // keeps culling on the inside faces rather than the outside ones.
        glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        glUniform1i(capsule, batch.primitive == Primitive::Capsule ? 1 : 0);
        glDrawElementsInstanced(GL_TRIANGLES, km.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.count));
        // A software rasteriser only starts on what has been flushed: handing
        // it each opaque batch lets its threads shade while this one carries on.
        if (softwareRasterizer_ && !transparent) glFlush();
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws the blob shadows as one instanced quad strip, tested against the opaque depth but writing
// none.
void GlRenderer::DrawShadows(const RenderFrame& frame, const Mat4& viewProjection) {
    if (plan_.shadows == 0) return;
    instanceData_.clear();
    for (const BlobShadow& s : frame.shadows) {
        // This test must pass as many shadows as the plan counted, because the draw below takes
        // its instance count from plan_.shadows. Written as a negation, it also drops a radius or
        // strength that is not a number.
        if (!(s.radius > 0 && s.strength > 0)) continue;
        instanceData_.insert(instanceData_.end(),
                             {s.position.x, s.position.y, s.position.z, s.radius, s.strength});
    }
    Stream(shadowInstances_, instanceData_.data(), instanceData_.size() * sizeof(float));
    shadowProgram_.Use();
    SetFogUniforms(shadowProgram_, frame, viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source colour is added as the shader returns it and only the background is scaled, so
    // the shader's colour must already include its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Pulled toward the camera so the ground never pokes through.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, plan_.shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// Sends the plan's particles in their plan order as one instanced draw. Depth is tested but not
// written, so particles vanish behind solid things without cutting into one another.
void GlRenderer::DrawParticles(const RenderFrame& frame, const Mat4& viewProjection) {
    if (plan_.particles.empty()) return;
    instanceData_.clear();
    for (const ParticleSprite& p : plan_.particles)
        instanceData_.insert(instanceData_.end(),
                             {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                              p.color.b, Clamp01(p.color.a), p.stretch.x, p.stretch.y, p.stretch.z,
                              static_cast<float>(p.shape), p.additive ? 1.0f : 0.0f});
    Stream(particleInstances_, instanceData_.data(), instanceData_.size() * sizeof(float));
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    Vec3 right = frame.camera.Right(), up = frame.camera.Up();
    glUniform3f(particleProgram_.Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(particleProgram_.Uniform("uUp"), up.x, up.y, up.z);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // With these factors a fragment of alpha 0 is purely added to the background and one of alpha
    // 1 replaces it. One blend state can thus serve additive and ordinary particles in the same
    // draw, with the choice carried per instance.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(plan_.particles.size()));
    glDepthMask(GL_TRUE);
}

// Works in stages: look up the text, upload the changed atlas rows, turn the visible commands into
// vertices and merged draws, then issue those draws. Command order is kept throughout, since with
// no depth test later commands must paint over earlier ones.
void GlRenderer::DrawUi(const RenderFrame& frame) {
    uiDraws_.clear();
    uiData_.clear();
    const UiDrawList& ui = frame.ui;
    const std::vector<UiCommand>& commands = ui.Commands();
    // Set before the early return, so the viewport follows the window size even in a frame without
    // UI.
    uiViewport_ = FitReference(ui.referenceSize, width_, height_);
    if (plan_.ui.empty()) return;

    // Every text run of the frame first: a full atlas may be repacked while they
    // are looked up, and positions are only final once all of them are in.
    textRuns_.assign(commands.size(), nullptr);
    for (const UiBatch& batch : plan_.ui)
        for (uint32_t i = batch.firstCommand; i < batch.firstCommand + batch.commandCount; ++i) {
            const auto* text = std::get_if<UiText>(&commands[i].item);
            if (text == nullptr || !UiCommandVisible(commands[i])) continue;
            // Text is rasterised at its final pixel size, so it need not be scaled when drawn:
            // size 16 at a scale of 1.5 asks for 24 pixels.
            int pixels = static_cast<int>(std::lround(text->fontSize * uiViewport_.scale));
            // The cache's counters are running totals, so the frame's share is the difference
            // across each lookup.
            int64_t missesBefore = text_->Stats().misses, droppedBefore = text_->Stats().dropped;
            int wrap = text->wrap ? static_cast<int>(text->rect.width * uiViewport_.scale) : 0;
            textRuns_[i] = text_->Get(text->text, pixels, LineAlign(text->align), wrap);
            stats_.textRasterized += static_cast<int>(text_->Stats().misses - missesBefore);
            stats_.textDropped += static_cast<int>(text_->Stats().dropped - droppedBefore);
        }
    int firstRow = 0, endRow = 0;
    // Only the changed band goes up, in full-width rows with endRow excluded: rows 10 to 30 upload
    // 20 rows. This must follow the last lookup and come before the draws that sample the atlas.
    if (text_->TakeDirtyRows(firstRow, endRow)) {
        glBindTexture(GL_TEXTURE_2D, textAtlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        int size = text_->AtlasSize();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, size, endRow - firstRow, GL_RED, GL_UNSIGNED_BYTE,
                        text_->AtlasPixels().data() + static_cast<size_t>(firstRow) * size);
    }

    float textInv = 1.0f / static_cast<float>(text_->AtlasSize());
    for (const UiBatch& batch : plan_.ui)
        for (uint32_t i = batch.firstCommand; i < batch.firstCommand + batch.commandCount; ++i) {
            const UiCommand& c = commands[i];
            if (!UiCommandVisible(c)) continue;
            // Stays 0 for rectangles, text and atlas sprites, which lets them share a draw.
            GLuint own = 0;
            size_t before = uiData_.size();
            if (const auto* rect = std::get_if<UiSolidRect>(&c.item)) {
                MeshSolidRect(*rect, c.opacity, uiViewport_, uiData_);
            } else if (const auto* image = std::get_if<UiImage>(&c.item)) {
                const SpriteImage* picture = sprites_.Image(image->sprite);
                if (picture == nullptr) {
                    // No picture: the image shows as a plain rectangle of its colour.
                    MeshImage(*image, c.opacity, {1, 1}, {}, UiTexture::None, uiViewport_, uiData_);
                } else {
                    const Sprite& slot = spriteSlots_[static_cast<size_t>(image->sprite)];
                    own = slot.ownTexture;
                    MeshImage(*image, c.opacity, slot.size, slot.uv,
                              own != 0 ? UiTexture::Own : UiTexture::SpriteAtlas, uiViewport_, uiData_);
                }
            } else if (const auto* text = std::get_if<UiText>(&c.item)) {
                const TextCache::Run* run = textRuns_[i];
                // Text without a place in the atlas is left out of this frame.
                if (run == nullptr || !run->placed) continue;
                UiUv uv{run->x * textInv, run->y * textInv, (run->x + run->width) * textInv,
                        (run->y + run->height) * textInv};
                // The run is measured in window pixels while MeshText takes reference units along
                // with the viewport, so the scale is divided out: 240 pixels at 1.5 become 160.
                Vec2 size{run->width / uiViewport_.scale, run->height / uiViewport_.scale};
                MeshText(*text, c.opacity, size, uv, uiViewport_, uiData_);
            }
            // A command that produced no vertices must not open a draw, or it would split a batch
            // for nothing.
            if (uiData_.size() == before) continue;
            // Only the latest draw is considered for merging, which preserves paint order. Sprite
            // atlas, text and plain shapes can mix because each vertex says which texture it uses;
            // a different texture of its own or a different clip needs a new draw. Clip rectangles
            // are compared only when clipping is on.
            bool same = !uiDraws_.empty() && uiDraws_.back().ownTexture == own &&
                        uiDraws_.back().clipped == c.clipped &&
                        (!c.clipped || uiDraws_.back().clip == c.clip);
            if (!same) uiDraws_.push_back({static_cast<GLint>(before), 0, c.clipped, c.clip, own});
            // The count runs from the draw's first vertex to the current end, so it covers a new
            // draw and an extended one alike.
            uiDraws_.back().count = static_cast<GLsizei>(uiData_.size()) - uiDraws_.back().first;
        }
    if (uiData_.empty()) return;

    glBindVertexArray(uiVao_);
    Stream(uiVertices_, uiData_.data(), uiData_.size() * sizeof(UiVertex));
    uiProgram_.Use();
    glUniform2f(uiProgram_.Uniform("uWindow"), static_cast<float>(width_), static_cast<float>(height_));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteAtlas_ != 0 ? spriteAtlas_ : whiteTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textAtlas_);
    for (const UiDraw& draw : uiDraws_) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, draw.ownTexture != 0 ? draw.ownTexture : whiteTexture_);
        if (draw.clipped) {
            // Scissor boxes are in window pixels from the bottom left.
            Vec2 a = uiViewport_.ToWindow({draw.clip.x, draw.clip.y});
            Vec2 b = uiViewport_.ToWindow({draw.clip.x + draw.clip.width, draw.clip.y + draw.clip.height});
            // Rounds outward to whole pixels, so a clip edge that falls inside a pixel keeps that
            // pixel.
            int x0 = static_cast<int>(std::floor(a.x)), x1 = static_cast<int>(std::ceil(b.x));
            int y0 = static_cast<int>(std::floor(a.y)), y1 = static_cast<int>(std::ceil(b.y));
            glEnable(GL_SCISSOR_TEST);
            // Flips y, as the UI counts from the top: in a window 1080 high, y from 100 to 250
            // becomes a box starting at 830 with height 150. Sizes are held at zero or more
            // because glScissor rejects negative ones.
            glScissor(x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, draw.first, draw.count);
    }
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
}

// Reads the back buffer, so it works only between Draw and Present, and otherwise fails with a
// message. The size is the one BeginFrame took.
bool GlRenderer::Screenshot(const std::string& path, std::string* error) {
    if (!drawn_) {
        if (error != nullptr) *error = "no frame to read: take screenshots after Draw and before Present";
        return false;
    }
    glFinish();
    glReadBuffer(GL_BACK);
    std::vector<uint8_t> rgb = ReadFramebufferRgb(width_, height_);
    return WritePng(path, width_, height_, 3, rgb.data(), error);
}

void GlRenderer::Present() {
    window_.SwapBuffers();
    // After a swap the back buffer's contents are undefined, so Screenshot is refused until the
    // next Draw.
    drawn_ = false;
}

// Blocks until the GL has completed the commands issued so far.
void GlRenderer::Finish() {
    glFinish();
}

}  // namespace ob

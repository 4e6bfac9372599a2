/*
 * Gathers a world's camera, lighting, meshes, fighters, shadows, particles and UI into one
 * RenderFrame and has a Renderer draw it. Render drives this: BeginFrame supplies the output size,
 * Build reads the components into the frame and ends with BuildUi, and then come Draw, a
 * screenshot if one is due, and Present. The frame is kept between calls, so its lists reuse their
 * storage and camera or light values stay when the scene supplies none. The rest describes the
 * components and their enums and records to the content loader.
 */
#include "engine/render/scene_render.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/animator_component.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/touch_controls.h"
#include "engine/ui/widgets.h"

namespace ob {

// The names follow the enumerators' order, Box at 0 and Disc at 5, so a change to the enum needs
// the same change here.
template <>
struct EnumTraits<Primitive> {
    static constexpr const char* names[] = {"Box", "Capsule", "Sphere", "Cylinder", "Plane", "Disc"};
};
template <>
struct EnumTraits<ParticleKind> {
    static constexpr const char* names[] = {"Hit", "Guard", "Dust", "PowerUp"};
};
template <>
struct EnumTraits<HairStyle> {
    static constexpr const char* names[] = {"Bald", "Short", "Long", "Mohawk", "Cap"};
};

namespace {
// Ties the key names used in content to the style's members. The keys are part of the content
// format: renaming a member is harmless, renaming its string is not.
struct StyleRecord {
    static void Describe(RecordDesc<MannequinStyle>& d) {
        d.field("skin", &MannequinStyle::skin)
            .field("shirt", &MannequinStyle::shirt)
            .field("trousers", &MannequinStyle::trousers)
            .field("shoes", &MannequinStyle::shoes)
            .field("hair", &MannequinStyle::hair)
            .field("gloves", &MannequinStyle::gloves)
            .field("hairStyle", &MannequinStyle::hairStyle)
            .field("longSleeves", &MannequinStyle::longSleeves)
            .field("shorts", &MannequinStyle::shorts)
            .field("headSize", &MannequinStyle::headSize)
            .field("girth", &MannequinStyle::girth)
            .field("torsoWidth", &MannequinStyle::torsoWidth)
            .field("belly", &MannequinStyle::belly)
            .field("handSize", &MannequinStyle::handSize)
            .field("footSize", &MannequinStyle::footSize);
    }
};
}  // namespace

// The style is a record of the renderer's; content reads it with its own description.
void FieldCodec<MannequinStyle>::Read(const Json& j, MannequinStyle& out, LoadContext& ctx) {
    // Built once, on the first read, and shared by all later ones, since the description doesn't
    // depend on the record being read.
    static const RecordDesc<MannequinStyle> desc = [] {
        RecordDesc<MannequinStyle> d;
        StyleRecord::Describe(d);
        return d;
    }();
    ReadRecord(j, out, desc, ctx);
}

// ---------------------------------------------------------------- components

void ParticleEffect::OnEnable() {
    Restart();
}

// The burst has no timer that ticks: it stores only its start, and age() derives the rest from the
// world clock. Outside a world the start is 0.
void ParticleEffect::Restart() {
    startTime_ = world() ? world()->time().time : 0;
    ++seed_;
}

float ParticleEffect::age() const {
    // The subtraction is done in double and only the small difference becomes a float, so the age
    // stays exact enough even after a long run.
    return world() ? static_cast<float>(world()->time().time - startTime_) : 0;
}

// Returns at once on a tagged camera and otherwise remembers the first one found as the fallback.
// The result is null when the world has no camera, so callers must check it.
Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

RenderCamera Camera::ToRender(float aspect) const {
    return RenderCamera::FromPose(transform()->position(), transform()->rotation(), fieldOfView, aspect,
                                  nearClipPlane, farClipPlane);
}

// Projects the point to clip space, divides by w and moves -1..1 to 0..1: an x of 0.5 after the
// divide becomes 0.75. Points outside the view give values outside 0..1. The third value is the
// undivided clip w, not a depth buffer value.
Vec3 Camera::WorldToViewport(Vec3 world, float aspect) const {
    RenderCamera cam = ToRender(aspect);
    Vec4 clip = cam.projection * (cam.view * Vec4(world, 1));
    // A point level with the camera has a w near zero; the centre of the view with depth 0 stands
    // in for a division that would blow up.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, 0};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, clip.w};
}

// The registry is created on first use with the built-in shapes already in it. It is returned by
// reference, so sprites added by one caller are found by every later lookup.
SpriteRegistry& UiSprites() {
    static SpriteRegistry registry = [] {
        SpriteRegistry r;
        AddBuiltinSprites(r);
        return r;
    }();
    return registry;
}

// ---------------------------------------------------------------- the system

RenderSystem::RenderSystem(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {
    world.AddSystem(this);
}
RenderSystem::~RenderSystem() {
    world_.RemoveSystem(this);
}

// Only stores the request; Render carries it out once the world's frame count reaches `frame`. A
// negative number means no request.
void RenderSystem::ScreenshotAt(int64_t frame, std::string path) {
    screenshotFrame_ = frame;
    screenshotPath_ = std::move(path);
}

namespace {
TextAlign ToAlign(TextAnchor a) {
    // The cast works only while TextAnchor lists its nine positions in the same order as
    // TextAlign; reordering either one would misplace text without a compile error.
    return static_cast<TextAlign>(static_cast<int>(a));
}

// The canvas's rects have their origin at the bottom left; the draw list's at the top left.
UiRect ToUi(const Rect& r, float height) {
    // The top edge in y-up space, r.y + r.h, becomes the distance from the top. In a canvas 1080
    // high, a rect with y 100 and height 50 lands at y 930.
    return {r.x, height - (r.y + r.h), r.w, r.h};
}

// A mannequin's bone matrices from the animator's bone nodes.
bool BoneWorldMatrices(const Animator& a, BoneMatrices& out) {
    for (int i = 0; i < kBoneCount; ++i) {
        Transform* t = a.Bone(static_cast<Bone>(i));
        if (!t) return false;
        out[static_cast<size_t>(i)] = t->localToWorld();
    }
    return true;
}
}  // namespace

void RenderSystem::Build(RenderFrame& frame, int width, int height) const {
    frame.Clear();
    // A height of 0 would divide by zero, so 16:9 is assumed instead.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 16.0f / 9.0f;
    // Clear leaves the camera alone, so without a camera in the scene the frame keeps the one it
    // had. The same holds for light, ambient, fog and clear colour below.
    if (Camera* cam = Camera::Main(world_)) frame.camera = cam->ToRender(aspect);
    if (auto* light = world_.FindObjectOfType<SceneLighting>()) {
        frame.light.direction = light->sunDirection;
        frame.light.color = light->sunColor;
        frame.ambient = light->ambient;
        frame.fog = {light->fog, light->fogColor, light->fogStart, light->fogEnd};
        frame.clearColor = light->clearColor;
    }
    for (MeshRenderer* m : world_.FindObjectsOfType<MeshRenderer>())
        frame.meshes.push_back(
            {m->primitive, m->transform()->localToWorld(), m->color, m->shine, m->opacity});
    // One buffer serves all the fighters; BoneWorldMatrices fills it completely whenever it
    // returns true.
    BoneMatrices bones;
    for (MannequinRenderer* m : world_.FindObjectsOfType<MannequinRenderer>()) {
        auto* animator = m->GetComponent<Animator>();
        // Without an animator, or with an incomplete skeleton, the fighter still shows, in the
        // rest pose at its own object's place.
        if (animator && BoneWorldMatrices(*animator, bones))
            AppendMannequin(bones, m->style, frame.meshes, m->opacity);
        else
            AppendMannequin(RestPose(m->transform()->localToWorld()), m->style, frame.meshes, m->opacity);
    }
    for (BlobShadowRenderer* s : world_.FindObjectsOfType<BlobShadowRenderer>())
        frame.shadows.push_back(
            {s->transform()->position(), s->radius * s->transform()->lossyScale().x, s->strength});
    for (ParticleEffect* p : world_.FindObjectsOfType<ParticleEffect>()) {
        float age = p->age();
        // Finished bursts stay in the scene but are left out of the frame. One with a lifetime of
        // 0.5 is last added just before its age reaches 0.5.
        if (age < p->lifetime)
            frame.particles.push_back({p->kind, p->transform()->position(), p->color, p->size, age,
                                       p->lifetime, static_cast<uint32_t>(p->Id().index)});
    }
    BuildUi(frame.ui, width, height);
}

void RenderSystem::BuildUi(UiDrawList& ui, int width, int height) const {
    // The screen size must be set before CanvasRect is asked for, because the canvas is measured
    // from it. Canvas keeps this size for everyone, so Build affects it even though it is const.
    Canvas::SetScreenSize(width, height);
    Rect canvas = Canvas::CanvasRect();
    ui.referenceSize = {canvas.w, canvas.h};
    if (UiSystem* system = UiSystem::Of(&world_)) {
        for (const UiSystem::Item& item : system->Collect()) {
            // Skipped before PushOpacity, so each push below still meets its pop.
            if (item.alpha <= 0) continue;
            Rect r = item.rect;
            if (item.scale != 1) {  // a pop-up grows about its centre
                Vec2 c = r.Center();
                // Halving the scaled size around the centre keeps the centre fixed: 200 wide at
                // scale 1.5 becomes 300, reaching 50 further on either side. The font size is
                // scaled by the same factor below.
                r = {c.x - r.w * item.scale / 2, c.y - r.h * item.scale / 2, r.w * item.scale,
                     r.h * item.scale};
            }
            UiRect rect = ToUi(r, canvas.h);
            ui.PushOpacity(item.alpha);
            // An item may hold both an image and a text. The image is added first, so the text
            // lies over it.
            if (const Image* img = item.image) {
                UiImage image;
                image.rect = rect;
                // An image without a sprite name is a plain rectangle of its colour.
                image.sprite = img->sprite.empty() ? kNoSprite : UiSprites().Find(img->sprite);
                image.color = img->color;
                image.fillAmount = img->fillAmount();
                // Any method other than Radial360 and None is drawn as a horizontal bar.
                image.fill = img->fillMethod == FillMethod::Radial360 ? UiFill::Radial
                             : img->fillMethod == FillMethod::None    ? UiFill::None
                                                                      : UiFill::Horizontal;
                image.fillReversed = img->fillOrigin == 1;
                image.preserveAspect = img->preserveAspect;
                image.rotation = item.rotation;
                ui.AddImage(image);
            }
            if (const Text* txt = item.text; txt && !txt->text.empty()) {
                UiText text;
                text.rect = rect;
                text.text = txt->text;
                text.fontSize = txt->fontSize * item.scale;
                text.color = txt->color;
                text.align = ToAlign(txt->alignment);
                text.rotation = item.rotation;
                text.wrap = txt->wrap;
                // The outline is drawn as a drop shadow at the default offset. Its alpha follows
                // the text's, so text at alpha 0.5 gets a shadow of 0.375 and the two fade
                // together.
                if (txt->outline) text.shadowColor = {0, 0, 0, 0.75f * txt->color.a};
                ui.AddText(std::move(text));
            }
            ui.PopOpacity();
        }
    }
    // A panel that takes the focus (pause, game over, a menu page) covers the
    // fight: its on-screen controls are left out under it.
    const UiSystem* uiSystem = UiSystem::Of(&world_);
    // Added after the canvases' items, so the controls lie on top of them.
    if (touch_ && touch_->visible() && !(uiSystem && uiSystem->ActiveScope())) {
        // The on-screen controls, in their own 1920 x 1080 layout from the left edge.
        float scaleY = canvas.h / kReferenceHeight;
        // Turns a centre in the control layout into a square's top left corner. The layout is
        // already y down, so ToUi isn't needed; `size` must already be scaled.
        auto place = [&](Vec2 c, float size) {
            return UiRect{c.x * scaleY - size / 2, c.y * scaleY - size / 2, size, size};
        };
        float r = touch_->radius() * scaleY;
        // One group dims the stick, the buttons and their labels alike, until the pop after the
        // loop.
        ui.PushOpacity(0.55f);
        // The base is 2.4 radii wide, a little over the stick's full diameter, and goes in before
        // the knob so that the knob covers it.
        ui.AddImage({place(touch_->baseCenter(), r * 2.4f),
                     UiSprites().Find("joystick_base"),
                     {1, 1, 1},
                     1,
                     UiFill::None,
                     false,
                     true,
                     0});
        ui.AddImage({place(touch_->knob(), r * 1.0f),
                     UiSprites().Find("joystick_knob"),
                     {1, 1, 1},
                     1,
                     UiFill::None,
                     false,
                     true,
                     0});
        // The shift is the width left over beyond the scaled layout. A 2400 x 1080 canvas has
        // scale 1 and moves the buttons 480 to the right; in a canvas narrower than the layout it
        // is negative and pulls them left.
        float right = canvas.w - kReferenceWidth * scaleY;  // buttons keep to the right edge
        for (const TouchButton& b : touch_->buttons()) {
            UiRect rect{right + b.rect.x * scaleY, b.rect.y * scaleY, b.rect.w * scaleY, b.rect.h * scaleY};
            Color tint = b.pressed ? Color{1, 0.75f, 0.3f} : Color{1, 1, 1};
            ui.AddImage({rect, UiSprites().Find("circle"), tint, 1, UiFill::None, false, true, 0});
            UiText label;
            label.rect = rect;
            label.text = b.name;
            label.fontSize = 26 * scaleY;
            label.color = {0.1f, 0.1f, 0.12f};
            ui.AddText(label);
        }
        ui.PopOpacity();
    }
    // Both clocks are needed, one for the rate and one for the work time. The draw call count
    // belongs to the previous frame, as this list is built before its own Draw.
    if (statsWork_ && statsPeriods_) {
        char line[96];
        // Seconds are shown as milliseconds, so 0.004 reads 4.00. snprintf cuts a line that would
        // overflow the buffer.
        std::snprintf(line, sizeof line, "%.0f fps   %.2f ms a frame   %d draw calls",
                      statsPeriods_->RecentFps(), statsWork_->RecentSeconds() * 1e3, lastDrawCalls_);
        UiText stats;
        stats.rect = {12, 8, 900, 40};
        stats.text = line;
        stats.fontSize = 26;
        stats.color = {1, 1, 0.55f};
        stats.align = TextAlign::UpperLeft;
        stats.shadowColor = {0, 0, 0, 0.8f};
        stats.shadowOffset = {2, 2};
        ui.AddText(std::move(stats));
    }
}

void RenderSystem::Render(World&) {
    renderer_.BeginFrame();
    const RenderStats& stats = renderer_.Stats();
    // A back end that reports no size gets 1920 x 1080, so the frame still has a usable shape.
    Build(frame_, stats.width > 0 ? stats.width : 1920, stats.height > 0 ? stats.height : 1080);
    renderer_.Draw(frame_);
    lastDrawCalls_ = renderer_.Stats().drawCalls;
    // The test is "at least", so a request for a frame that has already passed is served by the
    // next one drawn. It has to sit between Draw and Present, where the picture can be read.
    if (screenshotFrame_ >= 0 && world_.time().frameCount >= screenshotFrame_ && !screenshotTaken_) {
        screenshotTaken_ = renderer_.Screenshot(screenshotPath_, &screenshotError_);
        if (!screenshotTaken_) Log::Error("Screenshot failed: " + screenshotError_);
        // Cleared on failure too: a request gets one attempt, and the error text stays readable
        // afterwards.
        screenshotFrame_ = -1;
    }
    renderer_.Present();
}

// Makes these component types and their fields known to content by name. Members left out, such as
// a burst's start time, are run-time state that content can't set.
void RegisterRenderComponents() {
    Register<MeshRenderer>("MeshRenderer")
        .field("primitive", &MeshRenderer::primitive)
        .field("color", &MeshRenderer::color)
        .field("shine", &MeshRenderer::shine)
        .field("opacity", &MeshRenderer::opacity);
    Register<MannequinRenderer>("MannequinRenderer")
        .field("style", &MannequinRenderer::style)
        .field("opacity", &MannequinRenderer::opacity);
    Register<BlobShadowRenderer>("BlobShadowRenderer")
        .field("radius", &BlobShadowRenderer::radius)
        .field("strength", &BlobShadowRenderer::strength);
    Register<ParticleEffect>("ParticleEffect")
        .field("kind", &ParticleEffect::kind)
        .field("color", &ParticleEffect::color)
        .field("size", &ParticleEffect::size)
        .field("lifetime", &ParticleEffect::lifetime);
    Register<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane);
    Register<SceneLighting>("SceneLighting")
        .field("sunDirection", &SceneLighting::sunDirection)
        .field("sunColor", &SceneLighting::sunColor)
        .field("ambient", &SceneLighting::ambient)
        .field("fog", &SceneLighting::fog)
        .field("fogColor", &SceneLighting::fogColor)
        .field("fogStart", &SceneLighting::fogStart)
        .field("fogEnd", &SceneLighting::fogEnd)
        .field("clearColor", &SceneLighting::clearColor);
}

}  // namespace ob

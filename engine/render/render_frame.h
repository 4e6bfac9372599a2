#pragma once
// What one frame shows, independent of any graphics API. The game fills a
// RenderFrame from its scene every frame (camera, light, the primitives that make
// the street and the fighters, blob shadows, particle bursts and the UI draw list)
// and hands it to a Renderer. Nothing here owns GPU state, so the same frame can be
// drawn by the OpenGL renderer, counted by the null renderer, or checked in tests.
//
// World frame: y is up, the street runs along z, x is depth. Units are metres.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace ob {

// The unit shapes every mesh instance is made of. Their size before the model
// matrix (the same as the editor's built-in shapes):
// - Box: a 1 x 1 x 1 cube centred on the origin.
// - Sphere: diameter 1.
// - Capsule: diameter 1, total height 2 along y (round ends included). Stretching
//   it along y keeps its ends round: the end radius follows the x scale.
// - Cylinder: diameter 1, height 2 along y, closed.
// - Plane: a 1 x 1 square in the xz plane facing +y, visible from both sides.
// - Disc: diameter 1 in the xz plane facing +y, visible from both sides.
enum class Primitive : uint8_t { Box, Capsule, Sphere, Cylinder, Plane, Disc };
constexpr int kPrimitiveCount = 6;
const char* ToString(Primitive primitive);

struct RenderCamera {
    Mat4 view{};        // world to view space; view space looks along -z (OpenGL convention)
    Mat4 projection{};  // view to clip space
    Vec3 position{};    // world position, for fog distance and highlights
    float fovY = 60;    // vertical field of view, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    // A camera placed like an editor camera: it looks along its local +z, its
    // local +x is the right of the screen and +y the top. The fight camera's view
    // angle (6.3, -90, 0) from the +x side therefore shows larger z on the right of
    // the screen. Such a view is a mirror image of a right-handed world; renderers
    // handle the flipped winding, callers need do nothing.
    static RenderCamera FromPose(Vec3 position, Quat rotation, float fovYDegrees, float aspect,
                                 float nearPlane = 0.3f, float farPlane = 1000.0f);
    // Screen right and up in world space (the first two rows of the view matrix).
    Vec3 Right() const { return {view(0, 0), view(0, 1), view(0, 2)}; }
    Vec3 Up() const { return {view(1, 0), view(1, 1), view(1, 2)}; }
    // The direction the camera looks along.
    Vec3 Forward() const { return {-view(2, 0), -view(2, 1), -view(2, 2)}; }
};

// Sunlight: one direction for the whole street.
struct DirectionalLight {
    Vec3 direction{-0.45f, -0.8f, 0.4f};  // the way the light travels (need not be unit length)
    Color color{1.0f, 0.96f, 0.88f};
};

// Linear distance fog from the camera: none before `start`, full `color` at `end`.
struct Fog {
    bool enabled = true;
    Color color{0.72f, 0.8f, 0.88f};
    float start = 25;
    float end = 90;
};

struct MeshInstance {
    Primitive primitive = Primitive::Box;
    Mat4 model{};        // unit shape to world (translation, rotation, scale)
    Color color{};       // rgb; its alpha multiplies `opacity`
    bool shine = false;  // adds a highlight (metal, plastic, shoes, windows)
    float opacity = 1;   // below 1 the instance is drawn in the transparent pass
};

// A soft dark disc on the ground under a fighter or a prop.
struct BlobShadow {
    Vec3 position{};        // on the ground (the disc lies in the xz plane at this height)
    float radius = 0.5f;    // metres
    float strength = 0.6f;  // darkness at the centre, 0..1
};

enum class ParticleKind : uint8_t {
    Hit,      // a star of sparks flying out, fast and bright
    Guard,    // a ring of short sparks, a blocked blow
    Dust,     // soft puffs that rise, grow and fade (landings, knock-downs)
    PowerUp,  // sparkles rising in a swirl around the fighter
};
constexpr int kParticleKindCount = 4;

// One effect at one moment of its life; the renderer expands it into sprites.
// The same burst description always gives the same sprites.
struct ParticleBurst {
    ParticleKind kind = ParticleKind::Hit;
    Vec3 position{};
    Color color{1, 0.85f, 0.3f};
    float size = 1;         // overall scale of the effect, metres
    float age = 0;          // seconds since the burst started
    float lifetime = 0.5f;  // seconds; nothing is drawn once age reaches it
    uint32_t seed = 0;      // varies the pattern between bursts
};

// ---------------------------------------------------------------------------
// UI draw list

// A rectangle in the UI's reference space: origin at the top left, y down.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const UiRect&) const = default;
    UiRect Intersect(const UiRect& other) const;
    bool Empty() const { return width <= 0 || height <= 0; }
};

using SpriteId = int32_t;
constexpr SpriteId kNoSprite = -1;

enum class UiFill : uint8_t {
    None,        // the whole image
    Horizontal,  // a bar: the left `fillAmount` of the image (the right when reversed)
    Radial,      // a clock sweep starting at the top, clockwise (anticlockwise when reversed)
};

// Where a text run sits inside its rectangle.
enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct UiSolidRect {
    UiRect rect{};
    Color color{};
    float rotation = 0;  // degrees about the rectangle's centre, anticlockwise on screen
};

struct UiImage {
    UiRect rect{};
    SpriteId sprite = kNoSprite;  // kNoSprite draws a plain rectangle of `color`
    Color color{};                // multiplies the sprite's own colours
    float fillAmount = 1;         // 0..1 (kept in range), used by `fill`
    UiFill fill = UiFill::None;
    bool fillReversed = false;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred
    float rotation = 0;           // degrees about the rectangle's centre, anticlockwise
};

struct UiText {
    UiRect rect{};
    std::string text{};   // UTF-8; '\n' starts a new line
    float fontSize = 32;  // reference pixels
    Color color{};
    TextAlign align = TextAlign::MiddleCenter;
    float rotation = 0;             // degrees about the rectangle's centre, anticlockwise on screen
    Color shadowColor{0, 0, 0, 0};  // a drop shadow, drawn first when its alpha is above 0
    Vec2 shadowOffset{3, 3};        // reference pixels
    bool wrap = false;              // lines break between words to fit rect.width
};

struct UiCommand {
    std::variant<UiSolidRect, UiImage, UiText> item{};
    UiRect clip{};  // only used when `clipped`
    bool clipped = false;
    float opacity = 1;  // the product of the open opacity groups
};

// The interface of one frame, drawn over the scene in the order it was added.
// Layout happens in the reference space `referenceSize`; the renderer scales it
// uniformly to fit the window and centres it. Use ReferenceSizeFor to get a
// reference space with the window's own shape, so that nothing is letterboxed.
class UiDrawList {
  public:
    Vec2 referenceSize{1920, 1080};

    void AddRect(const UiSolidRect& rect);
    void AddImage(const UiImage& image);
    void AddText(UiText text);

    // Clips everything added until the matching PopClip to `rect` (intersected
    // with the clip already open). Pops without a push are ignored.
    void PushClip(const UiRect& rect);
    void PopClip();
    // Multiplies the opacity of everything added until the matching PopOpacity.
    void PushOpacity(float opacity);
    void PopOpacity();

    void Clear();  // keeps the storage for the next frame
    const std::vector<UiCommand>& Commands() const { return commands_; }
    size_t Size() const { return commands_.size(); }

  private:
    void Add(UiCommand command);
    std::vector<UiCommand> commands_;
    std::vector<UiRect> clips_;
    std::vector<float> opacities_;
};

// The reference space that fills a window of the given size while matching the
// 1920 x 1080 design between its width (match 0) and its height (match 1).
Vec2 ReferenceSizeFor(int windowWidth, int windowHeight, float match = 0.5f, Vec2 design = {1920, 1080});

// How the reference space lands in the window: window = reference * scale + offset.
// Pointer input maps back with ToReference.
struct UiViewport {
    float scale = 1;
    Vec2 offset{};
    Vec2 ToWindow(Vec2 reference) const { return reference * scale + offset; }
    Vec2 ToReference(Vec2 window) const { return (window - offset) * (scale > 0 ? 1.0f / scale : 1.0f); }
};
UiViewport FitReference(Vec2 referenceSize, int windowWidth, int windowHeight);

// ---------------------------------------------------------------------------

struct RenderFrame {
    RenderCamera camera{};
    DirectionalLight light{};
    Color ambient{0.42f, 0.45f, 0.5f};
    Fog fog{};
    Color clearColor{0.72f, 0.8f, 0.88f};

    std::vector<MeshInstance> meshes{};
    std::vector<BlobShadow> shadows{};
    std::vector<ParticleBurst> particles{};
    UiDrawList ui{};

    // Empties the lists (keeping their storage); camera, light and fog stay.
    void Clear();
};

}  // namespace ob

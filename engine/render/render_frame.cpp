/*
 * Builds what a frame hands to a renderer: camera matrices, UI commands, and the scaling between
 * UI reference units and window pixels. UiDrawList keeps stacks of clips and opacities whose
 * entries are already combined with the outer ones, so Add stamps just the top of each onto a
 * command. Later pushes and pops leave recorded commands unchanged.
 */
#include "engine/render/render_frame.h"

#include <cmath>

namespace ob {

const char* ToString(Primitive primitive) {
    switch (primitive) {
        case Primitive::Box:
            return "Box";
        case Primitive::Capsule:
            return "Capsule";
        case Primitive::Sphere:
            return "Sphere";
        case Primitive::Cylinder:
            return "Cylinder";
        case Primitive::Plane:
            return "Plane";
        case Primitive::Disc:
            return "Disc";
    }
    return "?";
}

// The view matrix is the inverse of the pose: its rows are the camera's axes, and the last column
// moves `position` to the origin.
RenderCamera RenderCamera::FromPose(Vec3 position, Quat rotation, float fovYDegrees, float aspect,
                                    float nearPlane, float farPlane) {
    Vec3 right = rotation * Vec3{1, 0, 0};
    Vec3 up = rotation * Vec3{0, 1, 0};
    Vec3 forward = rotation * Vec3{0, 0, 1};
    RenderCamera camera;
    Mat4& v = camera.view;
    v(0, 0) = right.x;
    v(0, 1) = right.y;
    v(0, 2) = right.z;
    v(1, 0) = up.x;
    v(1, 1) = up.y;
    v(1, 2) = up.z;
    // The pose looks along +z but view space looks along -z, so a point 5 units ahead gets view z
    // = -5.
    v(2, 0) = -forward.x;
    v(2, 1) = -forward.y;
    v(2, 2) = -forward.z;
    v(0, 3) = -Dot(right, position);
    v(1, 3) = -Dot(up, position);
    v(2, 3) = Dot(forward, position);
    // A non-positive aspect, as from a window without height, falls back to 1.
    camera.projection =
        Mat4::Perspective(fovYDegrees * kDeg2Rad, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
    camera.position = position;
    camera.fovY = fovYDegrees;
    camera.nearPlane = nearPlane;
    camera.farPlane = farPlane;
    return camera;
}

// Rectangles that don't meet give zero size, never a negative one: spans 0 to 10 and 20 to 30 give
// x = 20, width 0.
UiRect UiRect::Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// State is taken at the time of the call, so clips and opacities must be pushed before the
// commands they cover.
void UiDrawList::Add(UiCommand command) {
    if (!clips_.empty()) {
        command.clipped = true;
        command.clip = clips_.back();
    }
    command.opacity = opacities_.empty() ? 1.0f : opacities_.back();
    commands_.push_back(std::move(command));
}

void UiDrawList::AddRect(const UiSolidRect& rect) {
    Add(UiCommand{.item = rect});
}

void UiDrawList::AddImage(const UiImage& image) {
    Add(UiCommand{.item = image});
}

void UiDrawList::AddText(UiText text) {
    Add(UiCommand{.item = std::move(text)});
}

// An inner clip can shrink the outer one but not reach beyond it.
void UiDrawList::PushClip(const UiRect& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void UiDrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Nested opacities multiply: 0.5 inside 0.5 gives 0.25.
void UiDrawList::PushOpacity(float opacity) {
    float outer = opacities_.empty() ? 1.0f : opacities_.back();
    opacities_.push_back(outer * Clamp01(opacity));
}

void UiDrawList::PopOpacity() {
    if (!opacities_.empty()) opacities_.pop_back();
}

// Emptying the stacks too keeps an unmatched push from affecting the next list.
void UiDrawList::Clear() {
    commands_.clear();
    clips_.clear();
    opacities_.clear();
}

// `match` 0 follows the width, 1 the height. Blending logarithms lets opposite changes cancel: for
// a 1920 x 1080 design in a 3840 x 540 window, match 0.5 averages 1 and -1 to scale 1.
Vec2 ReferenceSizeFor(int windowWidth, int windowHeight, float match, Vec2 design) {
    if (windowWidth <= 0 || windowHeight <= 0 || design.x <= 0 || design.y <= 0) return design;
    float logW = std::log2(static_cast<float>(windowWidth) / design.x);
    float logH = std::log2(static_cast<float>(windowHeight) / design.y);
    float scale = std::exp2(LerpF(logW, logH, Clamp01(match)));
    return {static_cast<float>(windowWidth) / scale, static_cast<float>(windowHeight) / scale};
}

// The smaller ratio fits the whole reference area and the rest is split evenly: 1920 x 1080 in a
// 1920 x 1200 window gives scale 1 and offset (0, 60).
UiViewport FitReference(Vec2 referenceSize, int windowWidth, int windowHeight) {
    UiViewport viewport;
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return viewport;
    float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    viewport.scale = std::min(w / referenceSize.x, h / referenceSize.y);
    viewport.offset = {(w - referenceSize.x * viewport.scale) * 0.5f,
                       (h - referenceSize.y * viewport.scale) * 0.5f};
    return viewport;
}

void RenderFrame::Clear() {
    meshes.clear();
    shadows.clear();
    particles.clear();
    ui.Clear();
}

}  // namespace ob

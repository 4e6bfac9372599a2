/*
 * Builds a humanoid figure out of scaled primitives placed on a skeleton's bone matrices. RestPose
 * supplies such matrices for an unposed skeleton, and AppendMannequin takes matrices of the same
 * form, reads joint positions and axes from them and appends one mesh instance per body part. The
 * parts are placed through Frame, limbs by way of CapsuleBetween, so they follow the joints and
 * are not skinned. No state is kept between calls.
 */
#include "engine/render/mannequin.h"

#include <cmath>

namespace ob {

namespace {

Vec3 Position(const Mat4& m) {
    return {m(0, 3), m(1, 3), m(2, 3)};
}
Vec3 Axis(const Mat4& m, int column) {
    return Vec3{m(0, column), m(1, column), m(2, column)}.Normalized();
}
// Column length is the scale along that axis, which Axis() removes by normalizing.
float AxisLength(const Mat4& m, int column) {
    return Vec3{m(0, column), m(1, column), m(2, column)}.Length();
}

// Any unit vector at right angles to `v`.
Vec3 Perpendicular(Vec3 v) {
    // The helper axis must not be nearly parallel to `v`, or the cross product would shrink
    // towards zero. For v = (0, 1, 0) it takes x, and the result is (0, 0, 1).
    Vec3 other = std::abs(v.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return Cross(other, v).Normalized();
}

// A rotation-and-scale frame: y along `up`, x as close to `side` as it can be.
Mat4 Frame(Vec3 centre, Vec3 up, Vec3 side, Vec3 size) {
    Vec3 y = up.Normalized();
    if (y.LengthSq() == 0) y = {0, 1, 0};
    // Takes the part along y out of `side`: with y = (0, 1, 0), a side of (1, 1, 0) becomes (1, 0,
    // 0). When `side` is parallel to y nothing is left, and an arbitrary perpendicular steps in.
    Vec3 x = side - y * Dot(side, y);
    x = x.LengthSq() > 1e-8f ? x.Normalized() : Perpendicular(y);
    // This order gives a right-handed frame, so with positive sizes the determinant is positive
    // and BuildDrawPlan does not treat the part as mirrored.
    Vec3 z = Cross(x, y);
    Mat4 m;
    // Storage is column by column: elements 0 to 2 are x, 4 to 6 y, 8 to 10 z and 12 to 14 the
    // position. The bottom row stays as Mat4 initializes it.
    for (int r = 0; r < 3; ++r) {
        m.m[r] = (r == 0 ? x.x : r == 1 ? x.y : x.z) * size.x;
        m.m[4 + r] = (r == 0 ? y.x : r == 1 ? y.y : y.z) * size.y;
        m.m[8 + r] = (r == 0 ? z.x : r == 1 ? z.y : z.z) * size.z;
    }
    m.m[12] = centre.x;
    m.m[13] = centre.y;
    m.m[14] = centre.z;
    return m;
}

// Alpha in a style colour is not transparency (for gloves it is an on/off switch), so it is
// dropped here; see-through figures come from the instance opacity alone.
Color Opaque(Color c) {
    return {c.r, c.g, c.b, 1};
}

}  // namespace

BoneMatrices RestPose(const Mat4& root) {
    const std::array<BoneDef, kBoneCount>& skeleton = HumanoidSkeleton();
    BoneMatrices world;
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneDef& bone = skeleton[static_cast<size_t>(i)];
        // Reads a matrix computed earlier in this loop, so the skeleton must list each parent
        // before its children. A negative parent marks a bone that hangs directly from `root`.
        const Mat4& parent = bone.parent < 0 ? root : world[static_cast<size_t>(bone.parent)];
        world[static_cast<size_t>(i)] = parent * Mat4::Translation(bone.restOffset);
    }
    return world;
}

// `radius` is measured along `side` and `depth` across it. Points 1 apart with radius 0.1 get a y
// scale of 0.6, thus a total height of 1.2. Coincident points give an upright capsule as tall as
// it is wide.
Mat4 CapsuleBetween(Vec3 a, Vec3 b, float radius, float depth, Vec3 side) {
    Vec3 along = b - a;
    float length = along.Length();
    // The unit capsule is 2 tall with ends of radius 0.5: scale y to half the
    // total length (segment plus both ends) and x, z to the diameters.
    return Frame((a + b) * 0.5f, length > 1e-6f ? along : Vec3{0, 1, 0}, side,
                 {2 * radius, length * 0.5f + radius, 2 * depth});
}

// Appends to `out` without clearing it, so several figures can share one list, and returns how
// many instances were added.
int AppendMannequin(const BoneMatrices& bones, const MannequinStyle& style, std::vector<MeshInstance>& out,
                    float opacity) {
    size_t before = out.size();
    auto bone = [&](Bone b) -> const Mat4& { return bones[static_cast<size_t>(b)]; };
    auto at = [&](Bone b) { return Position(bone(b)); };
    // Parts scale with the figure (a uniform scale carried by the bones).
    float s = AxisLength(bone(Bone::Hips), 1);
    // A collapsed or NaN scale falls back to 1, which keeps the part sizes usable.
    if (!(s > 1e-6f)) s = 1;

    Vec3 right = Axis(bone(Bone::Hips), 0);
    Vec3 chestRight = Axis(bone(Bone::Chest), 0);
    Vec3 headUp = Axis(bone(Bone::Head), 1), headForward = Axis(bone(Bone::Head), 2),
         headRight = Axis(bone(Bone::Head), 0);

    auto add = [&](Primitive p, const Mat4& model, Color color, bool shine = false) {
        MeshInstance m;
        m.primitive = p;
        m.model = model;
        m.color = Opaque(color);
        m.shine = shine;
        m.opacity = opacity;
        out.push_back(m);
    };
    // Multiplies by `s` itself, so callers pass unscaled radii; `span` and the head sizes below
    // expect values that are already scaled.
    auto limb = [&](Bone from, Bone to, float radius, Color color, Vec3 side) {
        add(Primitive::Capsule, CapsuleBetween(at(from), at(to), radius * s, radius * s, side), color);
    };

    float girth = style.girth, belly = style.belly, width = style.torsoWidth;
    Color hands = style.gloves.a > 0 ? style.gloves : style.skin;

    // Hips and waist in the trousers' colour, then the torso and shoulders. A
    // capsule spanning a..b (ends included) with its width across `side`:
    auto span = [&](Vec3 a, Vec3 b, float across, float depth, Vec3 side, Color color) {
        Vec3 along = b - a;
        // Keeps the capsule at least as long as it is wide, so a crouched or folded body does not
        // flatten it: points 0.2 apart with a width of 0.4 still give a length of 0.4.
        float length = std::max(along.Length(), across);
        add(Primitive::Capsule, Frame((a + b) * 0.5f, along, side, {across, length * 0.5f, depth}), color);
    };
    Vec3 hips = at(Bone::Hips), spine = at(Bone::Spine), neck = at(Bone::Neck);
    Vec3 bodyUp = (neck - hips).Normalized();
    // With `side` pointing up, the radius is the height of this bar and the depth its thickness. A
    // belly of 1.44 thus adds 20 percent in height but 44 percent in thickness.
    add(Primitive::Capsule,
        CapsuleBetween(at(Bone::LeftUpperLeg), at(Bone::RightUpperLeg), 0.1f * s * std::sqrt(belly),
                       0.1f * s * belly, Vec3{0, 1, 0}),
        style.trousers);
    span(hips - bodyUp * (0.1f * s), spine + bodyUp * (0.07f * s), 0.33f * s * width * std::sqrt(belly),
         0.23f * s * belly, right, style.trousers);
    // Starts 0.05 * s below the spine joint while the trousers end 0.07 * s above it; the overlap
    // keeps the waist closed when the body bends.
    span(spine - bodyUp * (0.05f * s), neck + bodyUp * (0.02f * s), 0.4f * s * width, 0.29f * s * belly,
         chestRight, style.shirt);
    add(Primitive::Capsule,
        CapsuleBetween(at(Bone::LeftUpperArm), at(Bone::RightUpperArm), 0.08f * s * girth, 0.075f * s * girth,
                       Vec3{0, 1, 0}),
        style.shirt);

    // Neck, head, face and hair.
    limb(Bone::Neck, Bone::Head, 0.05f * std::sqrt(girth), style.skin, right);
    float head = 0.125f * s * style.headSize;
    // The skull's half height is 1.05 * head, so raising its centre by 0.95 leaves it 0.1 * head
    // below the joint, sunk into the neck.
    Vec3 headCentre = at(Bone::Head) + headUp * head * 0.95f;
    add(Primitive::Sphere, Frame(headCentre, headUp, headRight, Vec3{1.9f, 2.1f, 2.0f} * head), style.skin);
    // Eyes: two dark little blocks, cheap and clear at fighting distance.
    for (float side : {-1.0f, 1.0f}) {
        // At this spot the skull's surface lies about 0.92 * head forward. The block is centred at
        // 0.88 and reaches 0.98, so it is partly sunk but stays visible.
        Vec3 eye = headCentre + headForward * (head * 0.88f) + headUp * (head * 0.12f) +
                   headRight * (side * head * 0.36f);
        add(Primitive::Box, Frame(eye, headUp, headRight, Vec3{0.2f, 0.3f, 0.2f} * head),
            {0.06f, 0.05f, 0.05f}, true);
    }
    switch (style.hairStyle) {
        case HairStyle::Bald:
            break;
        case HairStyle::Short:
            // Shifted up and back, the hair reaches 1.13 * head behind but only 0.89 in front,
            // where the skull reaches 1.0, so the face stays free.
            add(Primitive::Sphere,
                Frame(headCentre + headUp * (head * 0.16f) - headForward * (head * 0.12f), headUp, headRight,
                      Vec3{2.0f, 1.95f, 2.02f} * head),
                style.hair);
            break;
        case HairStyle::Long:
            add(Primitive::Sphere,
                Frame(headCentre + headUp * (head * 0.14f) - headForward * (head * 0.14f), headUp, headRight,
                      Vec3{2.05f, 2.0f, 2.05f} * head),
                style.hair);
            // The hanging part is 2.4 * head tall and runs from 0.45 above the head's centre to
            // 1.95 below it, behind the neck.
            add(Primitive::Capsule,
                Frame(headCentre - headUp * (head * 0.75f) - headForward * (head * 0.55f), headUp, headRight,
                      Vec3{1.8f, 1.2f, 0.9f} * head),
                style.hair);
            break;
        case HairStyle::Mohawk:
            // Centred on the crown, so the lower half of the crest is buried in the skull and
            // leaves no gap.
            add(Primitive::Box,
                Frame(headCentre + headUp * (head * 1.05f) - headForward * (head * 0.1f), headUp, headRight,
                      Vec3{0.35f, 0.8f, 1.8f} * head),
                style.hair);
            break;
        case HairStyle::Cap:
            // The cap replaces the hair and takes its colour from `style.hair`, as does the brim.
            add(Primitive::Sphere,
                Frame(headCentre + headUp * (head * 0.3f) - headForward * (head * 0.05f), headUp, headRight,
                      Vec3{2.05f, 1.7f, 2.05f} * head),
                style.hair);
            add(Primitive::Box,
                Frame(headCentre + headUp * (head * 0.55f) + headForward * (head * 1.05f), headUp, headRight,
                      Vec3{1.6f, 0.12f, 1.1f} * head),
                style.hair);
            break;
    }

    // Arms and hands.
    for (bool left : {true, false}) {
        Bone upper = left ? Bone::LeftUpperArm : Bone::RightUpperArm;
        Bone lower = left ? Bone::LeftLowerArm : Bone::RightLowerArm;
        Bone hand = left ? Bone::LeftHand : Bone::RightHand;
        Vec3 side = Axis(bone(hand), 0);
        limb(upper, lower, 0.058f * girth, style.shirt, side);
        limb(lower, hand, 0.047f * girth, style.longSleeves ? style.shirt : style.skin, side);
        Vec3 dir = (at(hand) - at(lower)).Normalized();
        // With elbow and wrist in one place there is no forearm direction, so the hand's own
        // negative y axis is used.
        if (dir.LengthSq() == 0) dir = -Axis(bone(hand), 1);
        float size = 0.1f * s * style.handSize;
        // The offset of 0.55 equals half the box's length of 1.1, so the hand starts exactly at
        // the wrist and extends away from the forearm.
        add(Primitive::Box, Frame(at(hand) + dir * (size * 0.55f), dir, side, Vec3{0.95f, 1.1f, 0.8f} * size),
            hands);
    }

    // Legs and feet.
    for (bool left : {true, false}) {
        Bone upper = left ? Bone::LeftUpperLeg : Bone::RightUpperLeg;
        Bone lower = left ? Bone::LeftLowerLeg : Bone::RightLowerLeg;
        Bone foot = left ? Bone::LeftFoot : Bone::RightFoot;
        Vec3 side = Axis(bone(foot), 0);
        limb(upper, lower, 0.078f * girth, style.trousers, side);
        limb(lower, foot, 0.062f * girth, style.shorts ? style.skin : style.trousers, side);
        Vec3 forward = Axis(bone(foot), 2), up = Axis(bone(foot), 1);
        float size = s * style.footSize;
        // The foot size changes length and width but not height, so the sole stays 0.1 * s below
        // the ankle (0.045 plus half of 0.11) and big feet do not sink into the ground. Lengthwise
        // the box runs from 0.07 * size behind the ankle to 0.21 in front.
        Vec3 centre = at(foot) + forward * (0.07f * size) - up * (0.045f * s);
        // Frame's y is the sole's normal here, so the box is long along forward.
        add(Primitive::Box, Frame(centre, up, Axis(bone(foot), 0), {0.12f * size, 0.11f * s, 0.28f * size}),
            style.shoes, true);
    }
    return static_cast<int>(out.size() - before);
}

}  // namespace ob

/*
 * Fills a render frame with a street, a crowd of posed fighters, particle effects and a HUD,
 * computed from the options alone. BuildReferenceScene clears the frame, sets camera and light,
 * then lets the builders append to it in turn. The crowd builder turns a move and a time into
 * joint angles, solves them into bone matrices and keeps those matrices so that the effects can
 * find hands and hips. Random choices come from local sequences with fixed seeds, so changing the
 * number or order of draws changes whatever is placed afterwards.
 */
#include "tools/render_demo/reference_scene.h"

#include <cmath>

#include "game/ui/game_sprites.h"

namespace ob {

namespace {

using Angles = std::array<Vec3, kBoneCount>;  // local Euler angles per bone, degrees

// Lets the poses name a bone instead of casting the enum at each use. It returns a reference, so a
// pose can set one axis or the whole triple.
Vec3& At(Angles& a, Bone b) {
    return a[static_cast<size_t>(b)];
}

// A sine between -1 and 1 that completes `hz` cycles a second and is 0 at t = 0.
float Wave(float t, float hz) {
    return std::sin(t * hz * 2 * kPi);
}

// 0 at the start of each cycle, 1 at its middle, 0 at its end.
float Swing(float t, float period) {
    // The clamp matters: a negative time would make the sine negative and its square root NaN. The
    // root gives a quick rise and a long hold near the top: with a period of 0.7, t = 0.175 is a
    // quarter of the way through and already yields about 0.84.
    float u = std::fmod(std::max(t, 0.0f), period) / period;
    return std::sqrt(std::sin(u * kPi));
}

// Keeps feet flat whatever the leg above them does.
void FlatFeet(Angles& a) {
    // Pitches add up along the leg, so the foot takes the negated sum. In the jump the right leg
    // has -75 + 105 = 30 degrees, and the foot gets -30. This has to run after the pose has set
    // its legs; sideways splay is not corrected.
    At(a, Bone::RightFoot).x =
        -(At(a, Bone::RightUpperLeg).x + At(a, Bone::RightLowerLeg).x + At(a, Bone::Hips).x);
    At(a, Bone::LeftFoot).x =
        -(At(a, Bone::LeftUpperLeg).x + At(a, Bone::LeftLowerLeg).x + At(a, Bone::Hips).x);
}

// Fists up, the left a little further out. `bob` moves the upper arms in opposite directions, and
// callers that pass 0 get a still guard to override.
void GuardArms(Angles& a, float bob) {
    At(a, Bone::RightUpperArm) = {-55 + bob, 0, 18};
    At(a, Bone::RightLowerArm) = {-100, 0, 0};
    At(a, Bone::LeftUpperArm) = {-40 - bob, 0, -18};
    At(a, Bone::LeftLowerArm) = {-115, 0, 0};
}

// A fighting stance with the right leg forward and the left back, both knees bent. Negative pitch
// swings a limb forward.
void Stagger(Angles& a) {
    At(a, Bone::RightUpperLeg) = {-22, 0, -4};
    At(a, Bone::RightLowerLeg) = {26, 0, 0};
    At(a, Bone::LeftUpperLeg) = {14, 0, 4};
    At(a, Bone::LeftLowerLeg) = {16, 0, 0};
}

// Forward kinematics on the shared skeleton: rest offset, then the local turn.
BoneMatrices Solve(const Mat4& root, const Angles& angles, Vec3 hipsOffset) {
    // One pass is enough because the loop relies on parents standing before their children in the
    // skeleton: a child reads its parent's finished matrix from `world`. Reordering the bones
    // would make it read a matrix not yet computed.
    const std::array<BoneDef, kBoneCount>& skeleton = HumanoidSkeleton();
    BoneMatrices world;
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneDef& bone = skeleton[static_cast<size_t>(i)];
        // The hips offset goes to the bone without a parent, and the rest of the body inherits it.
        // Bone lengths therefore stay as they are in the rest pose.
        Vec3 offset = bone.parent < 0 ? bone.restOffset + hipsOffset : bone.restOffset;
        Mat4 local = Mat4::TRS(offset, Quat::Euler(angles[static_cast<size_t>(i)]), Vec3::One());
        world[static_cast<size_t>(i)] =
            (bone.parent < 0 ? root : world[static_cast<size_t>(bone.parent)]) * local;
    }
    return world;
}

}  // namespace

// Gives the bone matrices of one figure at time `t`, placed by `root`. Angles start at zero, so a
// move sets just the joints that differ from the rest pose. `hips` lowers or shifts the body
// within the figure, while `base` replaces the root for moves that lift or tip the whole figure.
BoneMatrices PoseDemoFigure(DemoMove move, float t, const Mat4& root) {
    Angles a{};
    Vec3 hips{0, -0.04f, 0};
    Mat4 base = root;
    float bob = 3 * Wave(t, 1.3f);
    switch (move) {
        case DemoMove::Stance:
            At(a, Bone::Spine) = {6, 10, 0};
            At(a, Bone::Chest) = {4, 10, 0};
            At(a, Bone::Head) = {-8, -18, 0};
            GuardArms(a, bob);
            Stagger(a);
            hips.y = -0.05f - 0.01f * Wave(t, 1.3f);
            break;
        case DemoMove::Walk: {
            // The legs swing in opposition, and each arm goes against the leg on its own side. A
            // knee bends beyond its 8 degrees just while its leg is forward: at s = 1 the right
            // thigh is at -28 and its knee at 43, while the left knee stays at 8.
            float s = Wave(t, 1.6f), c = std::cos(t * 1.6f * 2 * kPi);
            At(a, Bone::Spine) = {5, 0, 0};
            At(a, Bone::RightUpperLeg) = {-28 * s, 0, 0};
            At(a, Bone::RightLowerLeg) = {8 + 35 * std::max(0.0f, s), 0, 0};
            At(a, Bone::LeftUpperLeg) = {28 * s, 0, 0};
            At(a, Bone::LeftLowerLeg) = {8 + 35 * std::max(0.0f, -s), 0, 0};
            At(a, Bone::RightUpperArm) = {22 * s, 0, 6};
            At(a, Bone::RightLowerArm) = {-35, 0, 0};
            At(a, Bone::LeftUpperArm) = {-22 * s, 0, -6};
            At(a, Bone::LeftLowerArm) = {-35, 0, 0};
            hips.y = -0.03f - 0.025f * std::abs(c);
            break;
        }
        case DemoMove::Punch: {
            float e = Swing(t, 0.7f);
            At(a, Bone::Spine) = {8, -10 * e, 0};
            At(a, Bone::Chest) = {4, -25 * e, 0};
            At(a, Bone::Head) = {-10, 25 * e, 0};
            // The guard is set first, then the left arm is overwritten. The blend starts from the
            // guard's own angles (-40, -18 and -115), so at e = 0 the punch begins and ends in the
            // guard without a jump. Changing GuardArms means changing these starting values too.
            GuardArms(a, 0);
            At(a, Bone::LeftUpperArm) = {LerpF(-40, -88, e), 0, LerpF(-18, -4, e)};
            At(a, Bone::LeftLowerArm) = {LerpF(-115, -4, e), 0, 0};
            At(a, Bone::RightUpperLeg) = {-32, 0, -4};
            At(a, Bone::RightLowerLeg) = {30, 0, 0};
            At(a, Bone::LeftUpperLeg) = {22, 0, 4};
            At(a, Bone::LeftLowerLeg) = {10, 0, 0};
            hips = {0, -0.08f, 0.04f * e};
            break;
        }
        case DemoMove::Kick: {
            float e = Swing(t, 0.9f);
            At(a, Bone::Spine) = {-14 * e, 0, 0};
            At(a, Bone::Chest) = {-6 * e, 0, 0};
            At(a, Bone::Head) = {12 * e, 0, 0};
            GuardArms(a, 0);
            At(a, Bone::RightUpperArm) = {-30, 0, -35 * e};
            At(a, Bone::LeftUpperLeg) = {-95 * e, 0, 0};
            // The knee opens as the thigh rises: at e = 0 it is folded to 70 degrees under a
            // vertical thigh, and at e = 1 it is straight with the thigh at -95.
            At(a, Bone::LeftLowerLeg) = {70 * (1 - e), 0, 0};
            At(a, Bone::RightUpperLeg) = {-6, 0, 0};
            At(a, Bone::RightLowerLeg) = {12, 0, 0};
            hips.y = -0.03f;
            break;
        }
        case DemoMove::Guard:
            At(a, Bone::Spine) = {12, 0, 0};
            At(a, Bone::Chest) = {6, 0, 0};
            At(a, Bone::Head) = {10, 0, 0};
            At(a, Bone::RightUpperArm) = {-72, 0, 28};
            At(a, Bone::RightLowerArm) = {-105, 0, 0};
            At(a, Bone::LeftUpperArm) = {-68, 0, -28};
            At(a, Bone::LeftLowerArm) = {-110, 0, 0};
            Stagger(a);
            hips.y = -0.09f;
            break;
        case DemoMove::Hurt: {
            float w = Wave(t, 2.0f);
            At(a, Bone::Spine) = {-18 - 4 * w, 0, 0};
            At(a, Bone::Chest) = {-10, 0, 0};
            At(a, Bone::Head) = {-25 - 6 * w, 0, 0};
            At(a, Bone::RightUpperArm) = {35, 0, -45};
            At(a, Bone::RightLowerArm) = {-25, 0, 0};
            At(a, Bone::LeftUpperArm) = {30, 0, 50};
            At(a, Bone::LeftLowerArm) = {-20, 0, 0};
            At(a, Bone::RightUpperLeg) = {-25, 0, 0};
            At(a, Bone::RightLowerLeg) = {35, 0, 0};
            At(a, Bone::LeftUpperLeg) = {5, 0, 0};
            At(a, Bone::LeftLowerLeg) = {8, 0, 0};
            hips = {0, -0.06f, -0.05f};
            break;
        }
        case DemoMove::Jump: {
            // Height runs from 0.3 to 0.8, so the figure never lands during this move. The lift is
            // multiplied in after the root, which means that it is in the figure's own space and
            // grows with its scale.
            float up = 0.55f + 0.25f * Wave(t, 0.9f);
            base = root * Mat4::Translation({0, up, 0});
            At(a, Bone::Spine) = {10, 0, 0};
            At(a, Bone::RightUpperArm) = {-150, 0, 10};
            At(a, Bone::RightLowerArm) = {-25, 0, 0};
            At(a, Bone::LeftUpperArm) = {-40, 0, -20};
            At(a, Bone::LeftLowerArm) = {-100, 0, 0};
            At(a, Bone::RightUpperLeg) = {-75, 0, 0};
            At(a, Bone::RightLowerLeg) = {105, 0, 0};
            At(a, Bone::LeftUpperLeg) = {-35, 0, 0};
            At(a, Bone::LeftLowerLeg) = {85, 0, 0};
            break;
        }
        case DemoMove::Lying:
            // On the back, head toward -z of the figure, resting on the ground.
            base = root * Mat4::TRS({0, 0.13f, 1.0f}, Quat::Euler({-90, 0, 0}), Vec3::One());
            // The default lowering of the hips is dropped: after the figure is tipped by 90
            // degrees, that offset would push it along the ground instead of down.
            hips = {};
            At(a, Bone::Head) = {-12, 20, 0};
            At(a, Bone::RightUpperArm) = {0, 0, -75};
            At(a, Bone::RightLowerArm) = {-20, 0, 0};
            At(a, Bone::LeftUpperArm) = {-10, 0, 60};
            At(a, Bone::LeftLowerArm) = {-30, 0, 0};
            At(a, Bone::RightUpperLeg) = {0, 0, -8};
            At(a, Bone::LeftUpperLeg) = {-30, 0, 10};
            At(a, Bone::LeftLowerLeg) = {45, 0, 0};
            // Returns before FlatFeet, which would turn the feet for a standing body.
            return Solve(base, a, hips);
        case DemoMove::Cheer: {
            // Negative halves of the wave are cut off, so the figure hops for half of each cycle
            // and stands for the other half.
            float hop = 0.08f * std::max(0.0f, Wave(t, 1.8f));
            base = root * Mat4::Translation({0, hop, 0});
            // `bob` already spans 3 either way, so the arms wave by 24 degrees around 150,
            // mirrored left and right.
            At(a, Bone::RightUpperArm) = {-10, 0, -150 + 8 * bob};
            At(a, Bone::RightLowerArm) = {0, 0, -20};
            At(a, Bone::LeftUpperArm) = {-10, 0, 150 - 8 * bob};
            At(a, Bone::LeftLowerArm) = {0, 0, 20};
            At(a, Bone::Head) = {-15, 0, 0};
            At(a, Bone::RightUpperLeg) = {-5, 0, -6};
            At(a, Bone::LeftUpperLeg) = {-5, 0, 6};
            hips.y = -0.01f;
            break;
        }
    }
    FlatFeet(a);
    return Solve(base, a, hips);
}

namespace {

// A thin layer over the frame that turns placements into mesh instances and shadows. It holds a
// reference, so the frame must outlive it, and it appends without ever clearing.
struct Builder {
    RenderFrame& frame;

    void Add(Primitive p, Vec3 centre, Vec3 size, Color color, bool shine = false, Quat rotation = {},
             float opacity = 1) {
        MeshInstance m;
        m.primitive = p;
        m.model = Mat4::TRS(centre, rotation, size);
        m.color = color;
        m.shine = shine;
        m.opacity = opacity;
        frame.meshes.push_back(m);
    }
    void Box(Vec3 centre, Vec3 size, Color color, bool shine = false, Quat rotation = {}) {
        Add(Primitive::Box, centre, size, color, shine, rotation);
    }
    // A cylinder standing on `base`, `height` tall.
    void Post(Vec3 base, float radius, float height, Color color, bool shine = false) {
        // The cylinder's y scale is half its height, unlike a box's, because the primitive is two
        // units tall. A 5.6 m lamp post standing at 0.15 gets a y scale of 2.8 and its centre at
        // 2.95.
        Add(Primitive::Cylinder, base + Vec3{0, height * 0.5f, 0}, {radius * 2, height * 0.5f, radius * 2},
            color, shine);
    }
    void Shadow(Vec3 at, float radius, float strength = 0.5f) {
        frame.shadows.push_back({at, radius, strength});
    }
};

// A small seeded sequence, so the street looks the same every run.
struct Dice {
    uint32_t state;
    float Next() {
        // The unsigned state wraps around by design. Dropping the low 8 bits leaves 24, which a
        // float holds exactly, so the result is at least 0 and always below 1; BuildCrowd relies
        // on this when it scales it to an array index.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return LerpF(lo, hi, Next()); }
};

const Color kBuildingColours[] = {
    {0.64f, 0.33f, 0.26f}, {0.86f, 0.78f, 0.62f}, {0.36f, 0.55f, 0.56f}, {0.62f, 0.62f, 0.65f},
    {0.82f, 0.66f, 0.32f}, {0.8f, 0.54f, 0.55f},  {0.5f, 0.42f, 0.6f},
};
const Color kAwningColours[] = {
    {0.8f, 0.15f, 0.15f}, {0.15f, 0.5f, 0.3f}, {0.15f, 0.35f, 0.7f}, {0.9f, 0.6f, 0.1f}};

void BuildStreet(Builder& b) {
    const Color asphalt{0.27f, 0.27f, 0.3f}, kerb{0.55f, 0.55f, 0.55f}, pavement{0.66f, 0.64f, 0.6f};
    // Road, far and near pavements with kerbs.
    b.Add(Primitive::Plane, {1.55f, 0, 0}, {10.9f, 1, 140}, asphalt);  // kerb to kerb, under nothing else
    // The top of the pavement is at 0.15, the height at which street furniture stands; its back
    // edge at -8.1 meets the building fronts.
    b.Box({-6.0f, 0.075f, 0}, {4.2f, 0.15f, 140}, pavement);
    b.Box({-3.85f, 0.09f, 0}, {0.3f, 0.18f, 140}, kerb);
    b.Box({9.2f, 0.075f, 0}, {4.4f, 0.15f, 140}, pavement);
    b.Box({7.05f, 0.09f, 0}, {0.3f, 0.18f, 140}, kerb);
    // Joints between the slabs: thin strips whose tops stand a few millimetres above the pavement,
    // so that the two surfaces do not flicker against each other.
    for (float z = -66; z <= 66; z += 1.6f) {
        b.Box({-6.0f, 0.152f, z}, {4.2f, 0.005f, 0.04f}, {0.52f, 0.5f, 0.47f});
        b.Box({9.2f, 0.152f, z}, {4.4f, 0.005f, 0.04f}, {0.52f, 0.5f, 0.47f});
    }
    // Lane markings.
    for (float z = -64; z <= 64; z += 4.5f) {
        // White dashes 2.2 long every 4.5 leave gaps of 2.3. The yellow pieces below are 4.4 long
        // on the same spacing, so they read as an almost unbroken line.
        b.Box({1.6f, 0.004f, z}, {0.16f, 0.008f, 2.2f}, {0.92f, 0.9f, 0.8f});
        b.Box({-3.2f, 0.004f, z + 2}, {0.12f, 0.008f, 4.4f}, {0.9f, 0.75f, 0.2f});
    }
    b.Box({5.6f, 0.004f, 0}, {0.12f, 0.008f, 140}, {0.92f, 0.9f, 0.8f});

    // Building fronts along the far pavement: x = -8.1 is the facade line.
    Dice dice{7};
    int index = 0;
    // The header advances just the index; `z` moves on by the drawn width at the end of the body,
    // and the last front may reach past 60. Widths and lit windows share one sequence, so adding
    // or removing a window changes the fronts that follow.
    for (float z = -60; z < 60; ++index) {
        float width = dice.Range(8, 13);
        // Low and tall fronts side by side, so the far row and the sky show.
        static constexpr int kFloors[] = {2, 1, 3, 1, 2, 4, 1, 2, 3};
        // Floors, wall and awning cycle with lengths 9, 7 and 4, which share no factor, so a
        // combination does not come back for 252 fronts.
        int floors = kFloors[static_cast<size_t>(index) % std::size(kFloors)];
        float floorHeight = 3.2f, height = floors * floorHeight + 1.2f;
        Color wall = kBuildingColours[index % 7];
        float cz = z + width * 0.5f;
        // Ten deep and centred at -13.1, which puts the face at -8.1. The 0.2 taken off the width
        // leaves a narrow slit between neighbours.
        b.Box({-13.1f, height * 0.5f, cz}, {10, height, width - 0.2f}, wall);
        b.Box({-8.0f, height + 0.15f, cz}, {0.5f, 0.3f, width},
              {wall.r * 0.75f, wall.g * 0.75f, wall.b * 0.75f});
        b.Box({-8.08f, 3.3f, cz}, {0.3f, 0.25f, width - 0.2f}, {wall.r * 0.8f, wall.g * 0.8f, wall.b * 0.8f});
        // Shop front: windows, a door and an awning.
        Color awning = kAwningColours[index % 4];
        b.Box({-8.05f, 1.45f, cz - width * 0.18f}, {0.1f, 2.1f, width * 0.45f}, {0.9f, 0.88f, 0.82f});
        // The glass is 0.05 further out than its frame and smaller on all sides, so the frame
        // shows as a border.
        b.Box({-8.0f, 1.45f, cz - width * 0.18f}, {0.1f, 1.9f, width * 0.45f - 0.25f}, {0.3f, 0.42f, 0.5f},
              true);
        b.Box({-8.03f, 1.15f, cz + width * 0.25f}, {0.1f, 2.3f, 1.2f}, {0.35f, 0.22f, 0.14f});
        // Turned about z, the awning drops toward the street: its outer edge hangs about 0.5 lower
        // than the edge at the wall.
        b.Box({-7.3f, 2.85f, cz - width * 0.18f}, {1.6f, 0.07f, width * 0.5f}, awning, false,
              Quat::Euler({0, 0, -18}));
        // Upper floors: framed windows.
        int columns = std::max(2, static_cast<int>(width / 2.4f));
        float step = (width - 1.2f) / static_cast<float>(columns);
        for (int f = 1; f < floors; ++f)
            for (int c = 0; c < columns; ++c) {
                // The ground floor is the shop front, so windows begin at floor 1, centred at 1.6
                // + 3.2 + 0.3 = 5.1. Columns start 0.6 in from the side and sit in the middle of
                // their step.
                Vec3 centre{-8.05f, 1.6f + floorHeight * static_cast<float>(f) + 0.3f,
                            z + 0.6f + step * (static_cast<float>(c) + 0.5f)};
                b.Box(centre, {0.08f, 1.75f, 1.25f}, {0.92f, 0.9f, 0.86f});
                // One draw for each window; about a quarter come out lit.
                bool lit = dice.Next() < 0.25f;
                b.Box(centre + Vec3{0.04f, 0, 0}, {0.06f, 1.55f, 1.05f},
                      lit ? Color{0.95f, 0.85f, 0.55f} : Color{0.24f, 0.32f, 0.42f}, true);
                b.Box(centre + Vec3{0.12f, -0.85f, 0}, {0.22f, 0.08f, 1.35f}, {0.8f, 0.78f, 0.74f});
            }
        z += width;
        // Now and then an alley between two fronts.
        if (index % 3 == 1) z += 4;
    }
    // A second, taller row far behind: hazy in the fog.
    Dice far{11};
    for (float z = -90; z < 90;) {
        float width = far.Range(12, 20), height = far.Range(22, 42);
        b.Box({-34, height * 0.5f, z + width * 0.5f}, {12, height, width - 1}, {0.62f, 0.68f, 0.76f});
        z += width + far.Range(0, 6);
    }

    // Lamp posts, bins, hydrants, crates, trees and a parked car.
    const Color postColour{0.2f, 0.27f, 0.25f};
    for (float z = -55; z <= 55; z += 11) {
        b.Post({-4.6f, 0.15f, z}, 0.09f, 5.6f, postColour, true);
        // The arm sits at the height of the post's top, 0.15 + 5.6, and reaches out over the kerb
        // to the lamp.
        b.Box({-4.1f, 5.75f, z}, {1.1f, 0.1f, 0.1f}, postColour, true);
        b.Add(Primitive::Sphere, {-3.6f, 5.6f, z}, {0.42f, 0.32f, 0.42f}, {1.0f, 0.93f, 0.7f}, true);
        // Shadows on the pavement lie at 0.16, just above its top at 0.15; those on the road use
        // about 0.
        b.Shadow({-4.6f, 0.16f, z}, 0.35f, 0.45f);
    }
    // Six groups, from -50 to 35. The different offsets within a group keep bin, hydrant and
    // crates from standing in a line.
    for (float z = -50; z <= 50; z += 17) {
        b.Post({-5.2f, 0.15f, z + 3}, 0.32f, 0.95f, {0.2f, 0.45f, 0.3f}, true);
        b.Add(Primitive::Cylinder, {-5.2f, 1.13f, z + 3}, {0.7f, 0.04f, 0.7f}, {0.15f, 0.35f, 0.22f}, true);
        b.Shadow({-5.2f, 0.16f, z + 3}, 0.45f);
        b.Post({-4.5f, 0.15f, z + 8.5f}, 0.14f, 0.6f, {0.85f, 0.12f, 0.1f}, true);
        b.Add(Primitive::Sphere, {-4.5f, 0.78f, z + 8.5f}, {0.26f, 0.26f, 0.26f}, {0.85f, 0.12f, 0.1f}, true);
        b.Shadow({-4.5f, 0.16f, z + 8.5f}, 0.25f);
        // Crates the fighters can break.
        Color wood{0.6f, 0.42f, 0.22f};
        b.Box({-2.6f, 0.45f, z + 12}, {0.9f, 0.9f, 0.9f}, wood);
        // A band slightly wider than the crate, so it stands out by 0.02 on all four sides.
        b.Box({-2.6f, 0.45f, z + 12}, {0.94f, 0.12f, 0.94f}, {0.42f, 0.28f, 0.14f});
        b.Box({-2.5f, 1.2f, z + 12.2f}, {0.6f, 0.6f, 0.6f}, wood, false, Quat::Euler({0, 20, 0}));
        b.Shadow({-2.6f, 0, z + 12}, 0.8f, 0.55f);
    }
    for (float z = -44; z <= 44; z += 22) {
        b.Post({-6.8f, 0.15f, z}, 0.16f, 2.4f, {0.4f, 0.28f, 0.18f});
        b.Add(Primitive::Sphere, {-6.8f, 3.4f, z}, {2.4f, 2.2f, 2.4f}, {0.3f, 0.55f, 0.25f});
        b.Add(Primitive::Sphere, {-6.6f, 4.2f, z + 0.5f}, {1.6f, 1.5f, 1.6f}, {0.36f, 0.62f, 0.3f});
        b.Shadow({-6.8f, 0.16f, z}, 1.3f, 0.4f);
    }
    // The car: body, cabin, windows and wheels.
    Vec3 car{-2.9f, 0, 17};
    Color paint{0.75f, 0.12f, 0.14f};
    b.Box(car + Vec3{0, 0.65f, 0}, {1.8f, 0.7f, 4.2f}, paint, true);
    b.Box(car + Vec3{0, 1.25f, -0.2f}, {1.6f, 0.6f, 2.2f}, paint, true);
    // The glass is 0.04 wider than the cabin and shifted by 0.02, so the whole excess shows on the
    // side facing the camera. It is shorter than the cabin, which leaves painted pillars at the
    // ends.
    b.Box(car + Vec3{0.02f, 1.25f, -0.2f}, {1.64f, 0.45f, 2.0f}, {0.2f, 0.27f, 0.35f}, true);
    // A quarter turn about z lays the cylinders on their sides with the axles across the car. The
    // centre height equals the radius, 0.36, so the wheels touch the road.
    for (float dz : {-1.35f, 1.35f})
        for (float dx : {-0.85f, 0.85f})
            b.Add(Primitive::Cylinder, car + Vec3{dx, 0.36f, dz}, {0.72f, 0.14f, 0.72f},
                  {0.08f, 0.08f, 0.08f}, false, Quat::Euler({0, 0, 90}));
    b.Shadow(car + Vec3{0, 0.005f, 0}, 2.3f, 0.5f);
}

// One look for a fighter; `scale` sizes the whole figure through its root matrix, while the style
// shapes the body parts.
struct Cast {
    MannequinStyle style;
    float scale;
};

// Entry 0 has to stay the hero, because BuildCrowd gives it to the first figure and hands the
// others out in turn. New looks can be appended without other changes.
std::vector<Cast> Casting() {
    std::vector<Cast> cast;
    MannequinStyle hero;  // the defaults: orange shirt, jeans, short dark hair
    cast.push_back({hero, 1.0f});
    MannequinStyle thug;
    thug.shirt = {0.45f, 0.47f, 0.5f};
    thug.trousers = {0.15f, 0.15f, 0.17f};
    thug.hair = {0.2f, 0.22f, 0.32f};
    thug.hairStyle = HairStyle::Cap;
    thug.longSleeves = true;
    thug.skin = {0.85f, 0.64f, 0.5f};
    cast.push_back({thug, 1.0f});
    MannequinStyle punk;
    punk.shirt = {0.12f, 0.12f, 0.14f};
    punk.trousers = {0.5f, 0.1f, 0.12f};
    punk.hair = {0.3f, 0.9f, 0.2f};
    punk.hairStyle = HairStyle::Mohawk;
    punk.girth = 0.85f;
    punk.torsoWidth = 0.9f;
    punk.shoes = {0.55f, 0.1f, 0.1f};
    cast.push_back({punk, 0.97f});
    MannequinStyle brute;
    brute.shirt = {0.92f, 0.92f, 0.9f};
    brute.trousers = {0.25f, 0.35f, 0.2f};
    brute.hairStyle = HairStyle::Bald;
    brute.skin = {0.7f, 0.5f, 0.38f};
    brute.girth = 1.35f;
    brute.torsoWidth = 1.3f;
    brute.belly = 1.4f;
    brute.headSize = 1.05f;
    brute.handSize = 1.3f;
    cast.push_back({brute, 1.12f});
    MannequinStyle fighter;
    fighter.shirt = {0.95f, 0.4f, 0.62f};
    fighter.trousers = {0.15f, 0.15f, 0.3f};
    fighter.hair = {0.45f, 0.25f, 0.12f};
    fighter.hairStyle = HairStyle::Long;
    fighter.shorts = true;
    fighter.skin = {0.98f, 0.8f, 0.68f};
    fighter.girth = 0.85f;
    fighter.torsoWidth = 0.88f;
    fighter.headSize = 0.96f;
    fighter.shoes = {0.95f, 0.95f, 0.95f};
    cast.push_back({fighter, 0.95f});
    MannequinStyle boss;
    boss.shirt = {0.1f, 0.1f, 0.12f};
    boss.trousers = {0.1f, 0.1f, 0.12f};
    boss.gloves = {0.55f, 0.1f, 0.1f};
    boss.hairStyle = HairStyle::Short;
    boss.hair = {0.85f, 0.85f, 0.82f};
    boss.longSleeves = true;
    boss.torsoWidth = 1.25f;
    boss.girth = 1.2f;
    boss.belly = 1.15f;
    cast.push_back({boss, 1.25f});
    return cast;
}

// Poses and adds the figures, and appends their bone matrices to `posed` in the same order, so
// index 0 there is the hero. A negative count is treated as none.
void BuildCrowd(Builder& b, const ReferenceSceneOptions& options, std::vector<BoneMatrices>& posed) {
    std::vector<Cast> cast = Casting();
    Dice dice{3};
    int n = std::max(0, options.mannequins);
    for (int i = 0; i < n; ++i) {
        // The hero in the middle, the others spread along the street in depth.
        float z =
            i == 0 ? 0.0f
                   : (static_cast<float>((i + 1) / 2) * ((i % 2) ? 1.0f : -1.0f)) * (22.0f / std::max(n, 2));
        // Past the hero, a figure draws its place, its move and its phase in that order. The count
        // affects the depth spacing but not the draws, so a larger crowd keeps the earlier
        // figures' moves. With 30 figures the spacing is about 0.73 and places alternate: 0.73,
        // -0.73, 1.47 and so on, out to 11.
        float x = i == 0 ? 0.5f : dice.Range(-2.6f, 3.2f);
        // Others rotate through the entries after the hero: with six looks, figure 1 takes entry
        // 2, figure 4 entry 5 and figure 5 entry 1.
        const Cast& who =
            cast[static_cast<size_t>(i == 0 ? 0 : 1 + (i % (static_cast<int>(cast.size()) - 1)))];
        // Mostly fighting on their feet, a few down on the ground.
        static constexpr DemoMove kMoves[] = {DemoMove::Stance, DemoMove::Walk,  DemoMove::Punch,
                                              DemoMove::Kick,   DemoMove::Guard, DemoMove::Hurt,
                                              DemoMove::Jump,   DemoMove::Cheer, DemoMove::Stance,
                                              DemoMove::Punch,  DemoMove::Walk,  DemoMove::Lying};
        DemoMove move =
            i == 0 ? DemoMove::Punch : kMoves[static_cast<size_t>(dice.Next() * std::size(kMoves))];
        // Everybody faces the hero.
        float yaw = (i == 0 || z < 0) ? 0.0f : 180.0f;
        Mat4 root = Mat4::TRS({x, 0, z}, Quat::Euler({0, yaw, 0}), Vec3::One() * who.scale);
        // The offset puts figures out of step with one another. It does not depend on the time, so
        // each figure's motion is continuous from frame to frame.
        float phase = options.time + dice.Range(0, 3);
        BoneMatrices bones = PoseDemoFigure(move, phase, root);
        AppendMannequin(bones, who.style, b.frame.meshes);
        // Position comes from the last column of the hips' matrix. Its height is ignored and
        // replaced by one just above the road, so a jumper's shadow stays on the ground, fainter;
        // a lying figure casts a wider one.
        Vec3 hips{bones[0](0, 3), 0.003f, bones[0](2, 3)};
        b.Shadow(hips, (move == DemoMove::Lying ? 0.9f : 0.5f) * who.scale,
                 move == DemoMove::Jump ? 0.35f : 0.6f);
        posed.push_back(bones);
    }
}

// Attaches particles to figures already posed, so it must run after BuildCrowd. The size checks
// let it work with a small or empty crowd.
void BuildEffects(Builder& b, const ReferenceSceneOptions& options, const std::vector<BoneMatrices>& posed) {
    auto hand = [&](size_t who) {
        const Mat4& m = posed[who][static_cast<size_t>(Bone::LeftHand)];
        return Vec3{m(0, 3), m(1, 3), m(2, 3)};
    };
    float t = options.time;
    // Each effect repeats by taking the time modulo the duration that follows it: at t = 1 the hit
    // is at 1.1 mod 0.45 = 0.2.
    if (!posed.empty()) {
        // The hero's punch lands in front of him, and he glows with power.
        b.frame.particles.push_back({ParticleKind::Hit,
                                     hand(0) + Vec3{0, 0, 0.15f},
                                     {1.0f, 0.8f, 0.3f},
                                     1.0f,
                                     std::fmod(t + 0.1f, 0.45f),
                                     0.45f,
                                     1});
        // This position repeats the hero's x of 0.5 and z of 0 from BuildCrowd; move them
        // together.
        b.frame.particles.push_back(
            {ParticleKind::PowerUp, {0.5f, 0.1f, 0}, {1.0f, 0.75f, 0.2f}, 1.0f, std::fmod(t, 2.0f), 2.0f, 2});
    }
    // Covers both indices used here, 3 for the guard and 2 for the dust.
    if (posed.size() > 3) {
        b.frame.particles.push_back({ParticleKind::Guard,
                                     hand(3) + Vec3{0, 0.1f, 0},
                                     {0.4f, 0.75f, 1.0f},
                                     1.0f,
                                     std::fmod(t, 0.4f),
                                     0.4f,
                                     3});
        const Mat4& hips = posed[2][0];
        b.frame.particles.push_back({ParticleKind::Dust,
                                     {hips(0, 3), 0.05f, hips(2, 3)},
                                     {0.75f, 0.7f, 0.62f},
                                     1.2f,
                                     std::fmod(t, 0.8f),
                                     0.8f,
                                     4});
    }
}

// Lays the HUD out in reference units instead of window pixels. Items on the right are measured
// back from `w`, central ones from its half and the controls up from `h`, so they keep to their
// edges when the aspect changes. Backgrounds are added before what lies on them.
void BuildHud(const ReferenceSceneOptions& options, const SpriteRegistry& sprites, UiDrawList& ui) {
    ui.referenceSize = ReferenceSizeFor(options.width, options.height);
    float w = ui.referenceSize.x, h = ui.referenceSize.y;
    auto sprite = [&](const char* name) { return sprites.Find(name); };
    const Color shadow{0, 0, 0, 0.7f};

    // The hero: portrait in a power ring, name, health and power bars.
    ui.AddImage({{14, 10, 170, 170}, sprite("ring"), {0.2f, 0.2f, 0.25f, 0.8f}});
    // The same ring a second time in gold, filled to 65 percent over the dark one.
    ui.AddImage({{14, 10, 170, 170}, sprite("ring"), {1.0f, 0.8f, 0.2f}, 0.65f, UiFill::Radial});
    ui.AddImage({{26, 22, 146, 146}, sprite("portrait_hero"), {}});
    ui.AddText({{196, 22, 400, 48}, "阿橙", 38, {1, 1, 1}, TextAlign::MiddleLeft, 0, shadow});
    ui.AddRect({{196, 78, 528, 38}, {0, 0, 0, 0.55f}});
    ui.AddImage({{200, 82, 520, 30}, kNoSprite, {0.95f, 0.25f, 0.18f}, 0.72f, UiFill::Horizontal});
    // A highlight along the top of the health bar; its width repeats the bar's 0.72 and has to
    // change with it.
    ui.AddRect({{200, 82, 520 * 0.72f, 8}, {1, 1, 1, 0.25f}});
    ui.AddRect({{196, 124, 408, 20}, {0, 0, 0, 0.55f}});
    // Swings between 0.25 and 0.65, so the power bar moves with the scene time.
    ui.AddImage({{200, 128, 400, 12},
                 kNoSprite,
                 {1.0f, 0.82f, 0.2f},
                 0.45f + 0.2f * std::sin(options.time),
                 UiFill::Horizontal});

    // Oranges collected, lives and the level's stars.
    ui.AddImage({{24, 190, 64, 64}, sprite("orange"), {}});
    ui.AddText({{96, 190, 200, 64}, "x 12", 40, {1, 0.92f, 0.75f}, TextAlign::MiddleLeft, 0, shadow});
    for (int i = 0; i < 3; ++i)
        ui.AddImage({{24 + 56.0f * static_cast<float>(i), 262, 48, 48}, sprite("heart"), {}});
    for (int i = 0; i < 3; ++i)
        ui.AddImage({{w * 0.5f - 84 + 56.0f * static_cast<float>(i), 112, 48, 48},
                     sprite("star"),
                     i < 2 ? Color{1, 1, 1} : Color{0.3f, 0.3f, 0.3f, 0.8f}});

    // Level caption and progress.
    ui.AddText({{w * 0.5f - 300, 12, 600, 56}, "Level 3", 44, {1, 1, 1}, TextAlign::MiddleCenter, 0, shadow});
    ui.AddRect({{w * 0.5f - 204, 74, 408, 22}, {0, 0, 0, 0.55f}});
    // The fill and the percentage text beside it are separate constants showing the same 42.9.
    ui.AddImage(
        {{w * 0.5f - 200, 78, 400, 14}, kNoSprite, {0.35f, 0.85f, 0.35f}, 0.429f, UiFill::Horizontal});
    ui.AddText({{w * 0.5f + 216, 64, 200, 40}, "% 42.9", 30, {1, 1, 1}, TextAlign::MiddleLeft, 0, shadow});

    // The enemy hit last, on the right.
    ui.AddText({{w - 620, 22, 520, 48}, "小混混", 38, {1, 1, 1}, TextAlign::MiddleRight, 0, shadow});
    ui.AddRect({{w - 640, 78, 528, 38}, {0, 0, 0, 0.55f}});
    ui.AddImage({{w - 636, 82, 520, 30}, kNoSprite, {0.95f, 0.7f, 0.15f}, 0.4f, UiFill::Horizontal, true});
    ui.AddImage({{w - 100, 16, 84, 84}, sprite("portrait_thug"), {}});

    // Pop-ups: the combo counter and an info word, turned a little.
    ui.AddText({{w * 0.5f + 220, 420, 360, 110},
                "3 击!",
                76,
                {1, 0.85f, 0.2f},
                TextAlign::MiddleCenter,
                -12,
                shadow});
    ui.AddText({{w * 0.5f - 620, 430, 380, 110},
                "击倒!!",
                66,
                {1, 0.3f, 0.25f},
                TextAlign::MiddleCenter,
                14,
                shadow});
    // The round's call.
    ui.AddText({{w * 0.5f - 500, 190, 1000, 180},
                "准备...",
                128,
                {1, 0.86f, 0.3f},
                TextAlign::MiddleCenter,
                0,
                {0.25f, 0.1f, 0, 0.85f},
                {5, 6}});

    // On-screen controls: joystick, action buttons, pause.
    float knob = 60 * std::sin(options.time * 1.7f);
    // Applies to the controls up to the matching PopOpacity; the pause button and the strip come
    // after it at full strength.
    ui.PushOpacity(0.85f);
    ui.AddImage({{70, h - 390, 320, 320}, sprite("joystick_base"), {}});
    ui.AddImage({{170 + knob, h - 290 - knob * 0.4f, 120, 120}, sprite("joystick_knob"), {}});
    struct Button {
        float x, y;
        const char* icon;
        Color colour;
        float rotation;
    };
    const Button buttons[] = {
        {w - 390, h - 230, "fist", {0.9f, 0.28f, 0.22f}, 0},
        {w - 220, h - 360, "foot", {0.22f, 0.5f, 0.9f}, 0},
        {w - 220, h - 190, "arrow", {0.3f, 0.75f, 0.35f}, 90},
        {w - 560, h - 170, "star", {0.85f, 0.65f, 0.15f}, 0},
    };
    for (const Button& button : buttons) {
        // Three layers share one centre: a dark disc of 150, a coloured one inset by 6 that leaves
        // a rim, and an icon of 78 inset by 36.
        ui.AddImage({{button.x, button.y, 150, 150}, sprite("circle"), {0, 0, 0, 0.35f}});
        ui.AddImage({{button.x + 6, button.y + 6, 138, 138}, sprite("circle"), button.colour});
        ui.AddImage({{button.x + 36, button.y + 36, 78, 78},
                     sprite(button.icon),
                     {},
                     1,
                     UiFill::None,
                     false,
                     true,
                     button.rotation});
    }
    ui.PopOpacity();
    ui.AddImage({{w - 110, 120, 86, 86}, sprite("circle"), {0, 0, 0, 0.45f}});
    ui.AddImage({{w - 95, 135, 56, 56}, sprite("pause"), {}});
    // A portrait strip in a clipped panel, as a scrolled list would be.
    ui.PushClip({w - 560, 200, 420, 120});
    ui.AddRect({{w - 560, 200, 420, 120}, {0.05f, 0.05f, 0.1f, 0.45f}});
    const char* faces[] = {"portrait_heroine", "portrait_punk", "portrait_boss", "portrait_thug",
                           "portrait_hero"};
    // Faces are 110 apart, so the strip slides by one place in 2.75 s and then starts over. Even
    // at the full shift the fifth face ends at 440, past the panel's width of 420, so the right
    // side never runs empty.
    float scroll = std::fmod(options.time * 40, 110);
    for (int i = 0; i < 5; ++i)
        ui.AddImage(
            {{w - 560 + 10 + 110 * static_cast<float>(i) - scroll, 210, 100, 100}, sprite(faces[i]), {}});
    // Every push needs its pop, or the clip would carry over to whatever is added next.
    ui.PopClip();
}

}  // namespace

// Registers both sets of sprites, and has to be called before a scene with a HUD is built, since
// the HUD looks its pictures up by name.
void AddReferenceSprites(SpriteRegistry& sprites) {
    AddBuiltinSprites(sprites);
    AddGameSprites(sprites);
}

// The same options give the same frame. `frame` may be reused between calls, as render_demo does,
// because its old content is dropped first.
void BuildReferenceScene(const ReferenceSceneOptions& options, const SpriteRegistry& sprites,
                         RenderFrame& frame) {
    frame.Clear();
    // Falls back to a square view when the height is not positive, which avoids a division by
    // zero; 1280 by 720 gives about 1.78.
    float aspect =
        options.height > 0 ? static_cast<float>(options.width) / static_cast<float>(options.height) : 1.0f;
    // The fight camera: 13 m to the side of the hero, 3 m up, looking across the street.
    frame.camera = RenderCamera::FromPose({0.5f + options.cameraDistance, options.cameraHeight, 0},
                                          Quat::Euler({6.3f, -90, 0}), options.fovY, aspect);
    // Resetting to defaults first means that fields not set here cannot keep values from an
    // earlier use of the frame.
    frame.light = {};
    frame.light.direction = {-0.55f, -0.75f, -0.35f};
    frame.ambient = {0.45f, 0.48f, 0.55f};
    frame.fog = {};
    // Haze for the fog, a bluer sky above it.
    frame.fog.color = {0.78f, 0.84f, 0.9f};
    // Starts beyond the hero, who is 13 away by default, and reaches its end past the far row of
    // buildings, about 47 from the camera.
    frame.fog.start = 18;
    frame.fog.end = 80;
    frame.clearColor = {0.52f, 0.7f, 0.9f};

    Builder b{frame};
    BuildStreet(b);
    std::vector<BoneMatrices> posed;
    // The crowd goes before the effects because it fills `posed`, which they read.
    BuildCrowd(b, options, posed);
    BuildEffects(b, options, posed);
    if (options.ui) BuildHud(options, sprites, frame.ui);
}

}  // namespace ob

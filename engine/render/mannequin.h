#pragma once
// Fighters are drawn as jointed mannequins: capsules for the limbs and torso, a
// sphere head with hair and eyes, box hands and feet that read at a glance. The
// animation layer poses the shared humanoid skeleton; this turns the bones' world
// matrices into mesh instances, dressed by a style record so that heroes and
// enemies differ by colours and build.

#include <array>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/render/render_frame.h"

namespace ob {

// World matrices of the shared humanoid skeleton's bones (engine/anim/skeleton.h),
// indexed by Bone. Each matrix places a joint: its translation is the joint's
// position, its rotation the bone's orientation, with local +y up and +z forward
// in the rest pose (standing, arms hanging). The mannequin takes limb directions
// from joint positions, so only Hips, Chest, Head, the hands and the feet need
// meaningful rotations; a uniform scale in the matrices (a big boss) scales every
// part. The weapon holders draw nothing.
using BoneMatrices = std::array<Mat4, kBoneCount>;

enum class HairStyle : uint8_t { Bald, Short, Long, Mohawk, Cap };

struct MannequinStyle {
    Color skin{0.96f, 0.76f, 0.6f};
    Color shirt{0.9f, 0.5f, 0.12f};
    Color trousers{0.2f, 0.25f, 0.45f};
    Color shoes{0.12f, 0.1f, 0.1f};
    Color hair{0.15f, 0.1f, 0.08f};
    Color gloves{0, 0, 0, 0};  // alpha 0: bare hands in the skin colour
    HairStyle hairStyle = HairStyle::Short;
    bool longSleeves = false;  // lower arms in the shirt colour
    bool shorts = false;       // lower legs bare
    // Build, as factors of the standard mannequin.
    float headSize = 1;
    float girth = 1;       // arms and legs
    float torsoWidth = 1;  // shoulders and chest
    float belly = 1;       // waist and chest depth
    float handSize = 1;
    float footSize = 1;
};

// Appends the mannequin's instances to `out`; `opacity` below 1 fades the whole
// figure (a blinking, dying fighter). Returns how many were appended.
int AppendMannequin(const BoneMatrices& bones, const MannequinStyle& style, std::vector<MeshInstance>& out,
                    float opacity = 1);

// Model matrix of a capsule whose round ends are centred on `a` and `b`, with end
// radius `radius` and a depth radius `depth` (front to back); `side` hints the
// capsule's x axis (its width).
Mat4 CapsuleBetween(Vec3 a, Vec3 b, float radius, float depth, Vec3 side);

// The skeleton's rest pose: every bone's world matrix with identity rotations,
// under `root` (the figure's ground point).
BoneMatrices RestPose(const Mat4& root = Mat4::Identity());

}  // namespace ob

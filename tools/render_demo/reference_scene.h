#pragma once
// A street brawl built straight into a RenderFrame: ground, sidewalks, building
// fronts with windows, lamp posts and props, a crowd of posed mannequins with
// shadows, particle bursts, and a HUD with text, bars and on-screen controls. The
// render demo shows it, the render benchmark times it and the screenshot test
// checks it, so all three look at the same picture.
//
// Its poses are simple procedural stand-ins (a few joint angles per move), not
// the game's animation.

#include "engine/render/mannequin.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprites.h"

namespace ob {

struct ReferenceSceneOptions {
    int mannequins = 30;
    float time = 0;    // seconds; poses and effects move with it
    int width = 1280;  // output size, for the camera's aspect and the UI space
    int height = 720;
    bool ui = true;
    float fovY = 48;            // degrees
    float cameraDistance = 13;  // to the side of the hero, as the fight camera keeps it
    float cameraHeight = 3;     // above the ground
};

// Adds the pictures the street's HUD shows: the built-in shapes and the game's
// portraits and icons.
void AddReferenceSprites(SpriteRegistry& sprites);

// Fills `frame` (clearing it first). `sprites` should hold what
// AddReferenceSprites adds; images it lacks are drawn as plain rectangles.
void BuildReferenceScene(const ReferenceSceneOptions& options, const SpriteRegistry& sprites,
                         RenderFrame& frame);

// The moves of the stand-in pose set.
enum class DemoMove : uint8_t { Stance, Walk, Punch, Kick, Guard, Hurt, Jump, Lying, Cheer };
constexpr int kDemoMoveCount = 9;

// Poses a standard figure standing at `root` (its feet's ground point, facing
// along root's +z) doing `move` at `phase` seconds into it.
BoneMatrices PoseDemoFigure(DemoMove move, float phase, const Mat4& root);

}  // namespace ob

#pragma once
// Cycles a text's colour along a gradient, every frame, at
// pingpong(game clock × speed, 1) (the way ImageEffectt cycles an image).

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "game/ui/gradient.h"

namespace ob {

class Text;

class TextEffect : public Component {
  public:
    static void Describe(ComponentDesc<TextEffect>& d);

    Ref<Text> text;            // the text on this object, found when it starts
    Gradient ColorTransition;  // designer
    float speed = 3.5f;        // designer

    void Start() override;
    // Every frame while the text exists and its object is active.
    void Update() override;
};

}  // namespace ob

#pragma once
// The click of a menu button: the scene's sound-effect player plays a named
// effect every time the button on the same object is clicked.
//
//   {"type": "ButtonSound", "_sound": "CharSelect"}  beside the object's Button
//
// For buttons whose own operation is silent (the menu scene's screen changes):
// "ButtonStart" for buttons that start something (play, a level, a store page),
// "CharSelect" for moving between screens. A button whose operation already
// plays a sound carries none, so a click is heard once.

#include <string>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class ButtonSound : public Component {
  public:
    static void Describe(ComponentDesc<ButtonSound>& d);
    std::string _sound = "CharSelect";  // an effect of the scene's MakeNoise
    // Awake (when the object is first active): listens to the Button on the same
    // object (none there: nothing is heard). The listener runs after the
    // button's actions, on every click of an interactable button; it plays
    // `_sound` on the scene's MakeNoise, and nothing when the scene has none.
    void Awake() override;
    void Play();
};

}  // namespace ob

#pragma once
// A headless world with the input kit in it and a scripted source, stepped at
// the fixed frame.

#include "engine/input/input.h"
#include "engine/input/sources.h"
#include "support/world_fixture.h"

namespace ob::test {

class InputWorld : public WorldFixture {
  protected:
    InputWorld() { input.AddSource(&script); }
    // One frame, then what the game would read in it.
    struct Seen {
        bool held, pressed, released;
    };
    Seen StepAndRead(KeyCode key) {
        Step();
        return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
    }
    InputSystem input{world};
    ScriptedInput script;
};

}  // namespace ob::test

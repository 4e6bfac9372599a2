#pragma once
// The pulsing hand that points the way on between waves. The level driver
// activates it when a wave is cleared and another follows, and deactivates it
// when the hero moves on; each pulse lasts 1 / speed seconds with its opacity
// along alphaCurve and the sound "HandPointer" at its start.

#include "engine/anim/clip.h"
#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Image;
class GamePlayManager;

class HandPointer : public Component {
  public:
    // The designer fields the content loader reads (hand_pointer_fields.cpp).
    static void Describe(ComponentDesc<HandPointer>& d);

    Ref<GamePlayManager> _gamePlayManager;  // set by the level driver (its sound player)
    Ref<Image> sprite;                      // the image on this object, found at set-up
    float speed = 0.8f;                     // pulses per second
    float delayBeforeStart = 2;             // seconds of game time before the first pulse
    FloatCurve alphaCurve;                  // opacity by pulse progress 0..1
    bool HandActive = false;
    float t = 0;          // remaining part of the running pulse, 1 down to 0
    float startTime = 0;  // game clock before which the hand stays hidden
    Color _currentColor{1, 1, 1, 1};

    // Set-up (Awake): finds the image, hides it and keeps its colour.
    void Awake() override;
    // Every frame: a running pulse past startTime shows the image at the curve's
    // opacity and runs down by frame time × speed, else the image is hidden; an
    // active hand whose pulse is over starts the next one past startTime.
    void Update() override;

    // Starts pulsing after delayBeforeStart seconds of game time.
    void ActivateHandPointer();
    // Stops after the running pulse.
    void DeActivateHandPointer();
};

}  // namespace ob

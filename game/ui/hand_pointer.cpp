/*
 * Fades a hand image in pulses by counting t down from 1 and feeding 1 - t to the opacity curve.
 * Activation only sets a flag and a start time; Update runs the pulse and starts the next.
 */
#include "game/ui/hand_pointer.h"

#include "engine/core/time.h"
#include "engine/ui/widgets.h"
#include "game/audio/make_noise.h"
#include "game/level/game_play_manager.h"

namespace ob {

void HandPointer::Awake() {
    Image* image = GetComponent<Image>();
    sprite = image;
    if (!image) return;
    image->SetEnabled(false);
    _currentColor = image->color;
}

void HandPointer::Update() {
    Image* image = sprite.Get();
    const bool started = Time::time() > startTime;
    if (t > 0 && started) {
        t -= Time::deltaTime() * speed;
        if (image) {
            image->SetEnabled(true);
            Color c = _currentColor;
            c.a = alphaCurve.Evaluate(1 - t);
            image->color = c;
        }
    } else if (image) {
        image->SetEnabled(false);
    }
    // Tested after the countdown, so the frame that ends one pulse also starts the next, with no
    // hidden frame between them.
    if (HandActive && t <= 0 && started) {
        t = 1;
        if (GamePlayManager* gm = _gamePlayManager.Get())
            if (MakeNoise* noise = gm->_makeNoise.Get()) noise->PlaySFX("HandPointer");
    }
}

void HandPointer::ActivateHandPointer() {
    HandActive = true;
    // In mid-pulse this moves the start ahead: Update hides the image and holds t until the delay
    // has passed.
    startTime = Time::time() + delayBeforeStart;
}

void HandPointer::DeActivateHandPointer() {
    HandActive = false;
}

}  // namespace ob

#pragma once
// The full-screen colour vignette: the power-up mode fades it in and out, and a
// special-boss level keeps it up for the whole level in its own colours.
// ImageEffectt cycles the vignette image's colour along a gradient.
//
// The script lives on an object that stays active (the HUD); the vignette is a
// separate object it shows and hides, carrying a CanvasGroup for its opacity
// and an ImageEffectt beside its Image.

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/ui/gradient.h"

namespace ob {

class Image;
class CanvasGroup;

class ImageEffectt : public Component {
  public:
    // The designer fields the content loader reads (color_effect_script_fields.cpp).
    static void Describe(ComponentDesc<ImageEffectt>& d);

    Ref<Image> image;          // the image on this object, found at creation
    Gradient ColorTransition;  // designer
    float speed = 3.5f;        // designer

    // Creation (Awake): finds the image beside it.
    void Awake() override;
    // Every frame while the image exists and its object is active: its colour is
    // the gradient at pingpong(game clock × speed, 1).
    void Update() override;
};

class ColorEffectScript : public Component {
  public:
    // The designer fields the content loader reads (color_effect_script_fields.cpp).
    static void Describe(ComponentDesc<ColorEffectScript>& d);

    Ref<GameObject> _effectVignette;  // designer
    Ref<CanvasGroup> _canvasGroup;    // the vignette's opacity, found by Init
    Ref<ImageEffectt> _imageEffectt;  // the vignette's colour cycle, found by Init
    Gradient _specialBoss;            // designer: colours of special-boss levels
    Gradient _powerUp;                // designer: colours of the power-up mode
    bool _specialBossScene = false;

    // Creation (Awake): Init, so the effect works in a scene whose driver does not
    // set it up; the level driver calls Init again after it hid the vignette.
    void Awake() override;
    // Set-up: finds the opacity group and the colour cycle on the vignette.
    void Init();
    // A special-boss level: its colours at speed 1, fully opaque and shown for
    // the whole level.
    void SpecialBossEffect();
    // The hero powers up: fades in over 0.5 s (not in a special-boss level, where
    // it is already up) and cycles the power-up colours at speed 1.6.
    void PowerUpEffect();
    // The power-up ends (also game over and completion): fades out over 0.5 s and
    // hides; a special-boss level goes back to its own colours and stays up.
    void DisableEffect();
    // The fade routine, started on this component: shows the vignette, moves its
    // opacity from `From` to `To` over `Duration` seconds of game time (one step a
    // frame), ends exactly at `To` and hides the vignette when `To` is 0.
    Routine Fade(float From, float To, float Duration);

  private:
    void SetColors(const Gradient& gradient, float speed);
};

}  // namespace ob

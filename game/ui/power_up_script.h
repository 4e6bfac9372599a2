#pragma once
// The power-up bar. Hits on enemies fill it, it drains by itself, a full bar asks
// the hero to power up and an empty bar ends a running power-up. The bar's fill
// amount is its whole state (0 empty, 1 full).

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;
class Image;
class GamePlayManager;
class PlayerControl;

class PowerUpScript : public Component {
  public:
    // The designer fields the content loader reads (power_up_script_fields.cpp).
    static void Describe(ComponentDesc<PowerUpScript>& d);

    Ref<GamePlayManager> _gamePlayManager;  // set by the level driver; leads to the hero
    Ref<Text> _powerUpInfoText;             // designer: the caption, shown by the hero while powering up
    Ref<Image> _powerUpBar;                 // designer: the filled bar
    float _dropValue = 0.04f;               // drain in fill per second of game time (25 s for a full bar)

    // Creation (Awake): ResetUI.
    void Awake() override;
    // Every frame, unless the bar is empty or the game is paused (time scale 0):
    // the fill drops by _dropValue × the frame's game time; a powered-up hero
    // whose bar has just emptied leaves the mode and the caption hides.
    void Update() override;

    // Adds `value` (negative takes away), kept within 0..1. A bar that is now full
    // asks a hero who is not powered up to power up (PlayerControl's
    // _powerUpCharacter); an empty one ends a running power-up.
    void SetPowerUpBarValue(float value);
    // Hides the caption and empties the bar (creation, game over, completion). A
    // running power-up is not ended here.
    void ResetUI();

    float fill() const;

  private:
    PlayerControl* Hero() const;
    void EndIfEmpty();
};

}  // namespace ob

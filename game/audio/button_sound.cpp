#include "game/audio/button_sound.h"

#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/audio/make_noise.h"

namespace ob {

void ButtonSound::Describe(ComponentDesc<ButtonSound>& d) {
    d.field("_sound", &ButtonSound::_sound);
}

void ButtonSound::Awake() {
    Button* button = gameObject()->GetComponent<Button>();
    if (!button) return;
    // The button and this component live and die with the same object, and a
    // click only reaches the listeners of a live button.
    button->listeners.push_back([this] { Play(); });
}

void ButtonSound::Play() {
    if (MakeNoise* noise = world()->FindObjectOfType<MakeNoise>()) noise->PlaySFX(_sound);
}

}  // namespace ob

/*
 * Binds the designer-set fields of the two vignette components to the names used in content;
 * references found at run time and the special-boss flag stay unbound.
 */
#include "engine/core/component_registry.h"
#include "game/ui/color_effect_script.h"

namespace ob {

void ImageEffectt::Describe(ComponentDesc<ImageEffectt>& d) {
    d.field("ColorTransition", &ImageEffectt::ColorTransition).field("speed", &ImageEffectt::speed);
}

void ColorEffectScript::Describe(ComponentDesc<ColorEffectScript>& d) {
    d.field("_effectVignette", &ColorEffectScript::_effectVignette)
        .field("_specialBoss", &ColorEffectScript::_specialBoss)
        .field("_powerUp", &ColorEffectScript::_powerUp);
}

}  // namespace ob

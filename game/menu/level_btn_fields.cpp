/*
 * Registers the button's position, its two lock images, its number label and the click method
 * LevelSelected under their member names.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/menu/level_btn.h"

namespace ob {

void LevelBtn::Describe(ComponentDesc<LevelBtn>& d) {
    d.field("levelNo", &LevelBtn::levelNo)
        .field("unlockedImg", &LevelBtn::unlockedImg)
        .field("lockedImg", &LevelBtn::lockedImg)
        .field("levelNoText", &LevelBtn::levelNoText)
        .op("LevelSelected", &LevelBtn::LevelSelected);
}

}  // namespace ob

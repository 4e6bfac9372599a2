/*
 * Registers the level button's index, label, highlight, padlock and picture list by name, plus
 * SelectLevel as the click; Setup takes arguments and is called from code.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/menu/level_btn_script.h"

namespace ob {

void LevelBtn_Script::Describe(ComponentDesc<LevelBtn_Script>& d) {
    d.field("Index", &LevelBtn_Script::Index)
        .field("LevelNo_Text", &LevelBtn_Script::LevelNo_Text)
        .field("Highlighter", &LevelBtn_Script::Highlighter)
        .field("Lock", &LevelBtn_Script::Lock)
        .field("levelImages", &LevelBtn_Script::levelImages)
        .op("SelectLevel", &LevelBtn_Script::SelectLevel);
}

}  // namespace ob

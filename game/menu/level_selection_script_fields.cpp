/*
 * Registers by name the designer fields of the level screen, and the number and click method of
 * its two kinds of choice button. The screen lists no operations itself: clicks reach it through
 * the Select methods of the buttons.
 */
#include "engine/core/component_registry.h"
#include "engine/core/templates.h"
#include "game/menu/level_selection_script.h"

namespace ob {

// The lists Mode_0_btns to Mode_3_btns are left out, as AutoFill_Modes fills them at run time.
void LevelSelection_Script::Describe(ComponentDesc<LevelSelection_Script>& d) {
    d.field("Mode0_TotalLevels", &LevelSelection_Script::Mode0_TotalLevels)
        .field("Mode1_TotalLevels", &LevelSelection_Script::Mode1_TotalLevels)
        .field("Mode2_TotalLevels", &LevelSelection_Script::Mode2_TotalLevels)
        .field("Mode3_TotalLevels", &LevelSelection_Script::Mode3_TotalLevels)
        .field("LevelBtn_Template", &LevelSelection_Script::LevelBtn_Template)
        .field("ModesHighlighters", &LevelSelection_Script::ModesHighlighters)
        .field("SkyBox_Highlighters", &LevelSelection_Script::SkyBox_Highlighters)
        .field("Modes", &LevelSelection_Script::Modes)
        .field("Modes_Position", &LevelSelection_Script::Modes_Position);
}

// ModeNo decides which tab Select opens; its default of 0 means the first.
void ModeTab_Btn::Describe(ComponentDesc<ModeTab_Btn>& d) {
    d.field("ModeNo", &ModeTab_Btn::ModeNo).op("Select", &ModeTab_Btn::Select);
}

void SkyBox_Btn::Describe(ComponentDesc<SkyBox_Btn>& d) {
    d.field("SkyboxNo", &SkyBox_Btn::SkyboxNo).op("Select", &SkyBox_Btn::Select);
}

}  // namespace ob

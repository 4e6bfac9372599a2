#pragma once
// The level screen: four mode tabs, each with its generated level buttons, and
// four backdrop choices. The choices are saved straight in the preferences: the
// level button under "CurrentLevelNo" (what the menu starts), the tab under
// "CurrentModeNo" and the backdrop under "CurrentSkyBoxNo".

#include <array>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/fwd.h"
#include "engine/core/object.h"

namespace ob {

class LevelSelection_Script : public Component {
  public:
    static void Describe(ComponentDesc<LevelSelection_Script>& d);  // level_selection_script_fields.cpp

    static constexpr int kModeCount = 4;
    static constexpr int kSkyBoxCount = 4;

    // The live level screen, set in Awake; null once it is destroyed.
    static inline Ref<LevelSelection_Script> instance;

    // ---- designer fields
    int Mode0_TotalLevels = 0;
    int Mode1_TotalLevels = 0;
    int Mode2_TotalLevels = 0;
    int Mode3_TotalLevels = 0;
    PrefabRef LevelBtn_Template;  // carries a Button and a LevelBtn_Script
    std::vector<Ref<GameObject>> ModesHighlighters;
    std::vector<Ref<GameObject>> SkyBox_Highlighters;
    std::vector<Ref<GameObject>> Modes;           // the tab panels
    std::vector<Ref<GameObject>> Modes_Position;  // where each tab's buttons are made

    // ---- run time: the buttons of each tab, in creation order
    std::vector<Ref<GameObject>> Mode_0_btns, Mode_1_btns, Mode_2_btns, Mode_3_btns;

    void Awake() override;
    // Once, the first frame the screen is open: the buttons are made, the first
    // tab is shown, and a random backdrop 0..3 is saved (whatever was chosen on an
    // earlier visit).
    void Start() override;
    void OnDestroy() override;

    // Tab 0..3: its header highlighted, its panel shown, its first button
    // highlighted, the tab saved. The saved level is not changed. Other values do
    // nothing.
    void _SelectMode(int ModeNo);
    // Backdrop 0..3: highlighted and saved. Other values do nothing.
    void _SelectSkyBox(int SkyboxNo);
    void TurnOff_Modes();
    void TurnOff_Modes_Highlighters();
    void TurnOff_SkyBox_Highlighters();
    // Every created button's highlight off, in all four tabs.
    void TurnOFF_BtnHighlighters();
    // Makes each tab's buttons under its Modes_Position entry, locked or open by
    // "LevelsDone".
    void AutoFill_Modes();

    int TotalLevels(int mode) const;
    std::vector<Ref<GameObject>>& ModeButtons(int mode);
};

// A tab header's button: its click selects the tab it names.
class ModeTab_Btn : public Component {
  public:
    static void Describe(ComponentDesc<ModeTab_Btn>& d);  // level_selection_script_fields.cpp
    int ModeNo = 0;
    void Select();
};

// A backdrop choice's button: its click selects the backdrop it names.
class SkyBox_Btn : public Component {
  public:
    static void Describe(ComponentDesc<SkyBox_Btn>& d);  // level_selection_script_fields.cpp
    int SkyboxNo = 0;
    void Select();
};

}  // namespace ob

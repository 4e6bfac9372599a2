/*
 * Builds the level buttons of the four tabs and keeps one tab and one backdrop choice highlighted.
 * Start creates the buttons, then opens tab 0; later clicks come in through ModeTab_Btn and
 * SkyBox_Btn, which find the screen by its static instance. Each selection clears the whole group
 * before showing its own entry, and then saves the number in the preferences.
 */
#include "game/menu/level_selection_script.h"

#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "game/menu/level_btn_script.h"

namespace ob {

namespace {
void HideAll(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& o : objects)
        if (GameObject* g = o.Get()) g->SetActive(false);
}
// An index beyond the list shows nothing, so a designer list shorter than the number of choices is
// allowed.
void ShowEntry(const std::vector<Ref<GameObject>>& objects, int i) {
    if (i < 0 || static_cast<size_t>(i) >= objects.size()) return;
    if (GameObject* g = objects[static_cast<size_t>(i)].Get()) g->SetActive(true);
}
}  // namespace

void LevelSelection_Script::Awake() {
    instance = this;
}

void LevelSelection_Script::OnDestroy() {
    // Another screen may have taken over `instance` since Awake; only the current holder clears
    // it.
    if (instance.Get() == this) instance = nullptr;
}

void LevelSelection_Script::Start() {
    // The buttons must exist before _SelectMode, which highlights the first one of the tab.
    AutoFill_Modes();
    TurnOff_Modes();
    _SelectMode(0);
    DirectPrefs::SetInt(Keys::CurrentSkyBoxNo, Random::Range(0, kSkyBoxCount));
}

// A mode outside 0..3 has no levels, so a loop over its count does nothing.
int LevelSelection_Script::TotalLevels(int mode) const {
    switch (mode) {
        case 0:
            return Mode0_TotalLevels;
        case 1:
            return Mode1_TotalLevels;
        case 2:
            return Mode2_TotalLevels;
        case 3:
            return Mode3_TotalLevels;
        default:
            return 0;
    }
}

// Unlike TotalLevels, an unknown mode falls back to tab 0's list, because a reference has to be
// returned. The callers here keep the mode within 0..3.
std::vector<Ref<GameObject>>& LevelSelection_Script::ModeButtons(int mode) {
    switch (mode) {
        case 1:
            return Mode_1_btns;
        case 2:
            return Mode_2_btns;
        case 3:
            return Mode_3_btns;
        default:
            return Mode_0_btns;
    }
}

void LevelSelection_Script::AutoFill_Modes() {
    if (!LevelBtn_Template) return;
    const int levelsDone = DirectPrefs::GetInt(Keys::LevelsDone);
    for (int m = 0; m < kModeCount; ++m) {
        // A Modes_Position list that is too short ends the filling, while an empty entry below
        // skips just its own tab.
        if (static_cast<size_t>(m) >= Modes_Position.size()) break;
        GameObject* parent = Modes_Position[static_cast<size_t>(m)].Get();
        if (!parent) continue;
        for (int i = 0; i < TotalLevels(m); ++i) {
            GameObject* button = world()->Instantiate(*LevelBtn_Template, parent->transform());
            if (auto* script = button->GetComponent<LevelBtn_Script>()) script->Setup(i, levelsDone);
            // Appended, never cleared: a second call would add another set of buttons to each tab.
            ModeButtons(m).push_back(button);
        }
    }
}

void LevelSelection_Script::_SelectMode(int ModeNo) {
    // Checked before anything is hidden, so a wrong number leaves the current tab on show.
    if (ModeNo < 0 || ModeNo >= kModeCount) return;
    TurnOff_Modes_Highlighters();
    TurnOff_Modes();
    ShowEntry(ModesHighlighters, ModeNo);
    ShowEntry(Modes, ModeNo);
    const std::vector<Ref<GameObject>>& buttons = ModeButtons(ModeNo);
    if (!buttons.empty())
        if (GameObject* first = buttons.front().Get())
            if (auto* script = first->GetComponent<LevelBtn_Script>())
                if (GameObject* h = script->Highlighter.Get()) h->SetActive(true);
    DirectPrefs::SetInt(Keys::CurrentModeNo, ModeNo);
}

void LevelSelection_Script::_SelectSkyBox(int SkyboxNo) {
    if (SkyboxNo < 0 || SkyboxNo >= kSkyBoxCount) return;
    TurnOff_SkyBox_Highlighters();
    ShowEntry(SkyBox_Highlighters, SkyboxNo);
    DirectPrefs::SetInt(Keys::CurrentSkyBoxNo, SkyboxNo);
}

void LevelSelection_Script::TurnOff_Modes() {
    HideAll(Modes);
}

void LevelSelection_Script::TurnOff_Modes_Highlighters() {
    HideAll(ModesHighlighters);
}

void LevelSelection_Script::TurnOff_SkyBox_Highlighters() {
    HideAll(SkyBox_Highlighters);
}

// Walks the stored lists instead of searching the world, so buttons in hidden tabs are reached as
// well.
void LevelSelection_Script::TurnOFF_BtnHighlighters() {
    for (int m = 0; m < kModeCount; ++m)
        for (const Ref<GameObject>& b : ModeButtons(m))
            if (GameObject* g = b.Get())
                if (auto* script = g->GetComponent<LevelBtn_Script>())
                    if (GameObject* h = script->Highlighter.Get()) h->SetActive(false);
}

// Does nothing while no level screen is live; the range of ModeNo is checked by _SelectMode.
void ModeTab_Btn::Select() {
    if (LevelSelection_Script* screen = LevelSelection_Script::instance.Get()) screen->_SelectMode(ModeNo);
}

void SkyBox_Btn::Select() {
    if (LevelSelection_Script* screen = LevelSelection_Script::instance.Get())
        screen->_SelectSkyBox(SkyboxNo);
}

}  // namespace ob

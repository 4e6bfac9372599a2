#pragma once
// One generated level button of the level screen: it shows its level number, a
// padlock while the level is closed, and a highlight while it is the chosen one.
// Clicking it saves its index under "CurrentLevelNo" (the level the menu starts).

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;

// Level i of a tab (0-based) is open once the player has completed i levels
// ("LevelsDone"; replays count).
constexpr bool LevelIsOpen(int index, int levelsDone) {
    return index <= levelsDone;
}

class LevelBtn_Script : public Component {
  public:
    static void Describe(ComponentDesc<LevelBtn_Script>& d);  // level_btn_script_fields.cpp

    // ---- designer fields
    int Index = 0;  // 0-based level inside its tab; the button shows Index + 1
    Ref<Text> LevelNo_Text;
    Ref<GameObject> Highlighter;
    Ref<GameObject> Lock;
    std::vector<std::string> levelImages;  // sprite names; one is drawn at random

    // When the button is created: its image on the same object shows a picture
    // drawn from `levelImages` at the picture's natural size (kept as it is when
    // the list is empty or the picture is not registered).
    void Awake() override;
    // Shows the level number, hides the highlight and opens or locks the button
    // for `levelsDone` completed levels (called by the level screen as it builds
    // its tabs).
    void Setup(int index, int levelsDone);
    // The button's click: "CurrentLevelNo" = Index; every active level button's
    // highlight off, this one's on.
    void SelectLevel();
};

}  // namespace ob

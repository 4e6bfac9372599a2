#pragma once
// The level-complete panel: the oranges collected, the bonus of the doubling
// offer, the total, the doubling offer itself, and either the next-level button
// or, after the last level, the coming-soon notice. When a level is completed it
// also unlocks the next level of the saved difficulty.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;
class Button;

class LevelCompletedScript : public Component {
  public:
    static void Describe(ComponentDesc<LevelCompletedScript>& d);

    // ---- designer fields
    Ref<Text> _collectedOrangesText;
    Ref<Text> _videoBonusOrangesText;
    Ref<Text> _totalOrangesCountText;
    Ref<Text> _doubleYourOrangeText;
    Ref<GameObject> CommingSoonText;
    Ref<GameObject> NextLevelBtn;
    // The doubling offer, with a CanvasGroup. Offered once (bonus still 0), and
    // only while the ad component has a rewarded video ready; otherwise shown
    // at half opacity and not interactable.
    Ref<Button> _doubleOrangeBtn;

    // Raises the highest unlocked level of the saved difficulty ("CityLVL" and
    // its prefix) to currentLevel + 1 when it is lower (never lowers it, and
    // level 50 saves 51). Returns the next level's number.
    static int UnlockNextLevel(int currentLevel);
    // UnlockNextLevel, then the next-level button, or the coming-soon notice
    // when the next level is beyond Config::CityTotalLevel.
    void CheckNextLevelExists(int currentLevel);
    // The three counts, "+" and the collected count on the offer, and the offer's state.
    void FillValues(int collectedOranges, int videoBonusOranges, int totalOranges);
};

}  // namespace ob

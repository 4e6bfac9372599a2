#pragma once
// The fight's HUD: the hero's portrait, name and health bar; the name and bar of
// the enemy hit last; the level caption and progress; the oranges collected; a
// combo counter that pops up with every hit on an enemy; and short info words
// ("击倒!!", "强化!", "击败") that pop up when an enemy is knocked down, hit hard
// or defeated. Both pop-ups use one of two slots chosen by the facing of the
// enemy concerned: direction 1 picks slot 0, anything else slot 1.
//
// The HUD has no logic of its own beyond formatting and two small timers: the
// fighters and the level driver call it. Every widget is a designer reference
// into the HUD's canvas; a missing one is skipped.

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;
class Image;
class PopUpAnimator;

class HUDScript : public Component {
  public:
    // The designer fields the content loader reads (hud_script_fields.cpp).
    static void Describe(ComponentDesc<HUDScript>& d);

    // ---- designer fields
    Ref<Image> _playerPortrait;
    Ref<Text> _playerNameText;
    Ref<Image> _playerHealthBar;         // fill = current / maximum health
    Ref<GameObject> _enemyStatusHolder;  // holds the enemy name and bar; hidden at set-up
    Ref<Text> _enemyNameText;
    Ref<Image> _enemyHealthBar;
    std::vector<Ref<Text>> _levelNameText;          // each shows the level caption
    std::vector<Ref<Text>> _levelProgressText;      // each shows "% 42.9"
    std::vector<Ref<Image>> _levelBar;              // each shows the progress as a fill
    std::vector<Ref<GameObject>> _levelBarHolders;  // hidden at set-up, never shown again
    Ref<Text> _collectedOrangeText;
    std::vector<Color> _colors;        // palette of the combo and info texts
    std::vector<Ref<Text>> _hitText;   // combo counter slots 0 and 1
    std::vector<Ref<Text>> _InfoText;  // info word slots 0 and 1

    // ---- run time
    Ref<GameObject> _currentEnemyObject;           // the enemy reported last
    std::vector<Ref<PopUpAnimator>> _hitTextAnim;  // the pop-up beside each _hitText, found at set-up
    std::vector<Ref<PopUpAnimator>> _InfoTextAnim;
    int _hitValue = 0;  // the running combo count
    int effectInd = 0;  // slot chosen by the latest combo or info call (one value for both)

    // Set-up (Awake, once when the HUD is created): hides the level-bar holders
    // and the enemy holder, empties every combo and info text and collects the
    // pop-up animator on each of their objects.
    void Awake() override;
    // Every frame: while the enemy reported last still exists, its holder is shown
    // exactly when that enemy's object is active; otherwise it stays as it is.
    void Update() override;

    // The hero's name and portrait sprite (once, at level set-up).
    void ChangePlayerNamePortrait(const std::string& name, const std::string& portrait);
    // The hero's bar: fill = currentValue / maxValue (every change of the hero's health).
    void ChangePlayerHealth(float maxValue, float currentValue);
    // Remembers the enemy, shows its name and its bar at currentValue / maxValue
    // (every change of an enemy's health). The holder is shown by Update.
    void ChangeEnemyStatus(float maxValue, float currentValue, const std::string& name, GameObject* enemy);
    // Every caption shows "Level <level> complete".
    void ChangeLevelName(int level);
    // Every progress text shows "% " and the percentage with one decimal; every
    // level bar fills to percent / 100.
    void ChangeLevelStatus(float percent);
    // The collected-oranges text shows the count.
    void ChangeCollectedOrangeText(int value);
    // One hit of the combo counter in the slot of `direction`: a random palette
    // colour, a whole-degree tilt in -20..19, "<count> 击!", the pop-up, and the
    // count's reset 0.75 s of game time later (rescheduled by every hit).
    void HitTextEffect(int direction);
    // Pops up `text` in the info slot of `direction` with a random colour and tilt;
    // the pop-up itself runs 0.2 s of game time later in whichever slot effectInd
    // names by then.
    void InfoTextEffect(const std::string& text, int direction);
    // Empties every combo text, then every info text.
    void ClearInfoTexts();

    // Named calls: "ResetHitValue" sets the combo count to 0; "InfoAnim" fires
    // "Hit" on the info pop-up of slot effectInd.
    void ResetHitValue();
    void InfoAnim();

    // The slot a facing direction picks: 1 → 0, anything else → 1.
    static int SlotOf(int direction) { return direction == 1 ? 0 : 1; }
    // "% " followed by the percentage in fixed point with one decimal.
    static std::string ProgressText(float percent);

  private:
    void Decorate(Text* text);
};

}  // namespace ob

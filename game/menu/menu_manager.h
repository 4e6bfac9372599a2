#pragma once
// The main menu scene's controller ("MainMenu_Scene"), where the in-game screens
// send the player back to. Three panels (main, hero gallery, level grid) shown
// and hidden by the panel operations; around them the orange counter, the
// difficulty ring and the level stepper over the unlocked levels of the chosen
// difficulty, the credits panel, the privacy, store and developer links, the
// rewarded video for oranges, and starting play with the hero shown in the
// gallery. The hero gallery with its purchases and upgrades is in
// menu_manager_heroes.cpp.
//
// Timing: the set-up runs in Start (every object of the scene exists by then);
// PlayGame schedules the named call "loadLevel" 0.5 s of game time after the
// fade-out starts, and that call loads the level's street.

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/fwd.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ob {

class Button;
class CanvasGroup;
class Image;
class MakeNoise;
class PlayerControl;
class Text;
class UIFader;

// The widgets of one stat row in the hero gallery (no behaviour of its own).
struct UpgradeUI {
    Ref<Text> Value;      // the upgraded stat
    Ref<Text> Price;      // the price of one more upgrade
    Ref<Image> Bar;       // the stat against its full-bar maximum
    Ref<GameObject> Btn;  // the upgrade button
    static void Describe(RecordDesc<UpgradeUI>& d);
};

// The level stepper's highest level for a saved "CityLVL…" value: an absent key
// (0) counts as 1, and the 51 stored after completing level 50 shows as 50.
int LastSteppableLevel(int saved);
// A difficulty index moved by `step` around the ring of the four difficulties.
int StepDifficulty(int difficulty, int step);
// A gallery index moved by `step`, wrapping over `count` entries.
int StepGallery(int index, int step, int count);
// "12.0": a stat as the gallery shows it, fixed-point with one decimal.
std::string OneDecimal(float value);

class MenuManager : public Component {
  public:
    static void Describe(ComponentDesc<MenuManager>& d);  // menu_manager_fields.cpp

    // ---- main panel, level stepper, counter (designer unless marked run time)
    int _orangeCount = 0;  // run time: read from "OC" at set-up
    Ref<Text> _orangeCountText;
    Ref<Text> _levelText;
    Ref<Button> _prewLevelBtn;
    Ref<Button> _nextLevelBtn;
    int _level = 1;      // run time: the stepped level, 1 .. _lastLevel
    int _lastLevel = 1;  // run time: highest unlocked level of the difficulty
    Ref<Text> _diffucultyText;
    std::vector<Color> _diffucultyColors;  // one per difficulty
    int _diffuculty = 0;                   // run time: saved under "DIFF"
    Ref<GameObject> _credits;
    Ref<Text> _creditsInfoText;
    Ref<UIFader> _uIfader;
    Ref<MakeNoise> _makeNoise;  // run time: the one on this object
    Ref<GameObject> mainMenu;
    Ref<GameObject> characterSelection;
    Ref<GameObject> levelSelection;
    Ref<GameObject> levelSelectContent;  // parent of the generated level buttons
    std::vector<Ref<GameObject>> stars;  // the rate-us stars
    int totalLevels = 0;
    PrefabRef levelBtn;  // carries a LevelBtn
    // The rewarded-video button: clickable only while the ad component has a
    // video ready, so a game without ads shows the offer as unavailable.
    Ref<Button> _watchVideoBtn;
    Ref<Text> _watchVideoText;  // its caption: the offer, or that no video is ready

    // ---- hero gallery (menu_manager_heroes.cpp)
    Ref<GameObject> _playersHolder;
    std::vector<PrefabRef> _characters;  // gallery order; the last is the coming-soon placeholder
    std::vector<Ref<GameObject>> _chs;   // run time: one display copy per entry
    int _characterInd = 0;               // run time
    Ref<PlayerControl> _playerControl;   // run time: the shown copy's
    Ref<GameObject> _commingSoonText;
    Ref<GameObject> _playBtn;
    Ref<GameObject> _unlockBtn;
    Ref<Text> _unlockPriceText;
    Ref<CanvasGroup> _upgradePanel;
    Ref<Text> _playerName;
    UpgradeUI _healthUI;
    UpgradeUI _weaponTecniqueUI;
    UpgradeUI _punchPowerUI;
    UpgradeUI _kickPowerUI;
    Ref<Text> _comboCount;

    // Set-up, once in the first frame: the banner (when there is an ad
    // component), the sound player, the saved difficulty and
    // its level stepper, the orange count, the gallery on the selected hero, the
    // credits hidden with the caption "Settings", the fade in, the level buttons.
    void Start() override;
    // Keeps the rewarded-video offer in step with the ad component.
    void Update() override;

    // ---- difficulty and level stepper
    void ChangeDifficulty(int i);
    void SelectLevel(int i);
    void SetLevelInfoForDiffuculty();
    void ChangeLevel();
    void SetLevelButtons();
    // The buttons' operations (a button calls an operation without arguments).
    void PrevDifficulty() { ChangeDifficulty(-1); }
    void NextDifficulty() { ChangeDifficulty(1); }
    void PrevLevel() { SelectLevel(-1); }
    void NextLevel() { SelectLevel(1); }

    // ---- oranges
    // Adds `count` (negative to spend), saves the total under "OC", refreshes the
    // counter, sound "ButtonStart".
    void SetOrangeCount(int count);
    void UpdateOrangeCountText();
    bool NotEnoughOranges(int price) const { return _orangeCount < price; }
    // The next rewarded video pays oranges; asks the ad component for one when
    // there is an ad component.
    void WatchVideoToGetCoins();

    // ---- credits and links (opened through the device, which validates them)
    void OpenCloseCreditMenu();
    void PrivacyURL();
    void TermsURL();
    void RateUs();
    void MoreGames();
    // Shows the rate-us stars one after another 0.2 s of real time apart, then
    // hides them the same way.
    Routine RateUsAnimation();

    // ---- panels
    void OpenCharacterSelection();
    void OpenLevelSelection();
    void LevelSelectionBack();
    void CharacterSelectionBack();
    void GenerateLevelSelection();

    // ---- play
    // Takes the shown hero into a level: sound, the hero template into
    // GlobalVariables::_player and its id under "SelectedCHid", the fade out,
    // and "loadLevel" 0.5 s later. The level is GlobalVariables::_level (set by a
    // level button, or by PlaySteppedLevel).
    void PlayGame();
    // The gallery's play button: the stepper's level with the shown hero.
    void PlaySteppedLevel();
    // The scheduled "loadLevel": the street of GlobalVariables::_level (0 plays
    // level 1) by PlanLevel, the rule the menu scene and --level use, behind the
    // loading screen.
    void loadLevel();

    // ---- hero gallery (menu_manager_heroes.cpp)
    void SetupGallery();
    void SelectChar(int i);
    void PrevChar() { SelectChar(-1); }
    void NextChar() { SelectChar(1); }
    void ChangeCharacter();
    void FillUpgradeUI();
    void ActiveDeactiveUpgradeButtons(bool AcDe);
    void CheckUpgradeCounts();
    void UpgradeHealth();
    void UpgradeWeaponTecnique();
    void UpgradePunchPower();
    void UpgradeKickPower();
    void UpgradePlayer(const std::string& key, int value, int price);
    void UnlockCharacter();
    // Whether the hero is owned: marked unlocked, or bought ("CH" + id not 0).
    static bool Owned(const PlayerControl& hero);

  private:
    void Sfx(const char* name);
    void ShowDifficulty();
    void ShowPanels(bool main, bool heroes, bool levels);
    void BuyUpgrade(int price, const std::string& key);
};

}  // namespace ob

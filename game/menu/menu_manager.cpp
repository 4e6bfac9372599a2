/*
 * Runs the main menu outside its hero gallery: it restores the saved choices, steps difficulty and
 * level, keeps the orange total, switches panels and hands the chosen hero and level to the next
 * scene. Start reads the saved values into the run-time fields, and later operations change a
 * field, save it where it must last, and redraw its label. The level stepper depends on the
 * difficulty, so a new difficulty reloads it. Playing passes through GlobalVariables: PlayGame
 * stores the hero and schedules loadLevel, which reads the level only when it runs.
 */
#include "game/menu/menu_manager.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/widgets.h"
#include "game/audio/make_noise.h"
#include "game/control/player_control.h"
#include "game/data/config.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/menu/level_btn.h"
#include "game/menu/menu_handler_script.h"
#include "game/ui/ad_component.h"
#include "game/ui/loading_screen_script.h"
#include "game/ui/ui_fader.h"

namespace ob {

namespace {
constexpr float kLevelButtonScale = 0.8f;
constexpr double kStarSeconds = 0.2;
constexpr float kLoadLevelDelay = 0.5f;
// A button that cannot be pressed now is drawn faded.
constexpr float kDisabledAlpha = 0.35f;
constexpr const char* kVideoOffer = "看视频 +50 FREE ORANGES";
constexpr const char* kNoVideo = "暂无视频 NO VIDEO NOW";

// Only an Image on the button's own object is faded, and only its alpha changes, so the designer's
// tint survives. A button without an Image still gets its `interactable` state.
void SetPressable(Button* button, bool pressable) {
    if (!button) return;
    button->interactable = pressable;
    if (auto* image = button->GetComponent<Image>()) image->color.a = pressable ? 1.0f : kDisabledAlpha;
}
}  // namespace

// Takes off one level, not more, so it relies on the saved value being at most one past
// Config::CityTotalLevel. Values below 1, negative ones included, give 1, so the stepper has a
// level to show.
int LastSteppableLevel(int saved) {
    if (saved < 1) return 1;
    return saved > Config::CityTotalLevel ? saved - 1 : saved;
}

int StepDifficulty(int difficulty, int step) {
    return StepGallery(difficulty, step, Config::DifficultyCount);
}

// Overshooting lands on the opposite end and the excess is dropped: with 4 entries, 0 stepped by
// -1 gives 3, and 3 stepped by 2 gives 0, not 1. An empty gallery also gives 0, so callers must
// check for emptiness before indexing.
int StepGallery(int index, int step, int count) {
    if (count <= 0) return 0;
    index += step;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

// snprintf rounds to the one decimal, so 7.26 reads "7.3", and it never writes past the buffer: a
// longer number is cut short.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void MenuManager::Sfx(const char* name) {
    if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX(name);
}

void MenuManager::Start() {
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowBannerAdGP();
    _makeNoise = GetComponent<MakeNoise>();
    // ShowDifficulty indexes Config::Diffuculties with this value unchecked, so the saved number
    // goes through DifficultyIndex first, and both calls below need it set.
    _diffuculty = static_cast<int>(Config::DifficultyIndex(DataFunctions::GetIntData(Keys::Diffuculty)));
    ShowDifficulty();
    SetLevelInfoForDiffuculty();
    _orangeCount = DataFunctions::GetIntData(Keys::Oranges);
    UpdateOrangeCountText();
    SetupGallery();
    if (GameObject* credits = _credits.Get()) credits->SetActive(false);
    if (Text* caption = _creditsInfoText.Get()) caption->SetText("Settings");
    // The fader's object may be inactive in the scene, so it is switched on before the fade is
    // requested; PlayGame does the same.
    if (UIFader* fader = _uIfader.Get()) {
        fader->gameObject()->SetActive(true);
        fader->Fade(FADE::FadeIn, 1, 0.3f);
    }
    GenerateLevelSelection();
    // Sets the video button's state and caption at once instead of leaving the designer's values
    // until the next update.
    Update();
    StartRoutine(RateUsAnimation());
}

void MenuManager::Update() {
    const AdComponent* ads = AdComponent::Instance();
    const bool ready = ads && ads->RewardedAdReady();
    SetPressable(_watchVideoBtn.Get(), ready);
    if (Text* caption = _watchVideoText.Get()) caption->SetText(ready ? kVideoOffer : kNoVideo);
}

// ---------------------------------------------------------------- difficulty and level stepper

void MenuManager::ShowDifficulty() {
    Text* text = _diffucultyText.Get();
    if (!text) return;
    text->SetText(std::string(Config::Diffuculties[static_cast<size_t>(_diffuculty)]));
    // With fewer colours than difficulties, the text keeps the colour it had.
    if (static_cast<size_t>(_diffuculty) < _diffucultyColors.size())
        text->color = _diffucultyColors[static_cast<size_t>(_diffuculty)];
}

// The new difficulty wraps, so going back from 0 selects the last one. `_diffuculty` must change
// before SetLevelInfoForDiffuculty, which builds its key from it and moves the stepper to that
// difficulty's highest unlocked level.
void MenuManager::ChangeDifficulty(int i) {
    _diffuculty = StepDifficulty(_diffuculty, i);
    DataFunctions::SaveData(Keys::Diffuculty, _diffuculty);
    ShowDifficulty();
    Sfx("CharSelect");
    SetLevelInfoForDiffuculty();
}

void MenuManager::SetLevelInfoForDiffuculty() {
    _lastLevel = LastSteppableLevel(DataFunctions::GetIntData(Keys::CityLevel(_diffuculty)));
    _level = _lastLevel;
    ChangeLevel();
}

void MenuManager::SelectLevel(int i) {
    Sfx("CharSelect");
    // Levels stop at both ends where difficulties wrap: with `_lastLevel` 7, a step of 1 from 7
    // stays at 7.
    _level += i;
    if (_level < 1) _level = 1;
    if (_level > _lastLevel) _level = _lastLevel;
    ChangeLevel();
}

void MenuManager::ChangeLevel() {
    SetLevelButtons();
    if (Text* text = _levelText.Get()) text->SetText("Level " + std::to_string(_level));
}

void MenuManager::SetLevelButtons() {
    // With only level 1 unlocked both buttons are faded, since 1 is neither 2 or more nor below
    // `_lastLevel`.
    SetPressable(_prewLevelBtn.Get(), _level >= 2);
    SetPressable(_nextLevelBtn.Get(), _level < _lastLevel);
}

// ---------------------------------------------------------------- oranges

void MenuManager::SetOrangeCount(int count) {
    // The sum has no floor at zero, so whoever spends must compare the price first, as BuyUpgrade
    // and UnlockCharacter do. With 120 oranges, a count of -50 saves 70.
    _orangeCount += count;
    DataFunctions::SaveData(Keys::Oranges, _orangeCount);
    UpdateOrangeCountText();
    Sfx("ButtonStart");
}

void MenuManager::UpdateOrangeCountText() {
    if (Text* text = _orangeCountText.Get()) text->SetText(std::to_string(_orangeCount));
}

void MenuManager::WatchVideoToGetCoins() {
    // Names the reward before the video is requested, so it is already in place when the video
    // pays out. The orange total is not touched here.
    GlobalVariables::rewardNo = GlobalVariables::RewardMenuOranges;
    Sfx("CharSelect");
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowRewardedAd();
}

// ---------------------------------------------------------------- credits and links

void MenuManager::OpenCloseCreditMenu() {
    Sfx("CharSelect");
    if (GameObject* credits = _credits.Get()) credits->SetActive(!credits->activeSelf());
}

void MenuManager::PrivacyURL() {
    if (Device* device = Device::Current()) device->OpenURL(device->settings().privacyAddress);
}

void MenuManager::TermsURL() {
    PrivacyURL();
}

void MenuManager::RateUs() {
    Sfx("ButtonStart");
    if (Device* device = Device::Current()) device->OpenURL("market://details?id=" + device->PackageId());
}

void MenuManager::MoreGames() {
    Sfx("ButtonStart");
    if (Device* device = Device::Current()) device->OpenURL(device->settings().developerPage);
}

// A missing star still takes its 0.2 s, which keeps the rhythm even; five entries take about 2 s
// in all, and the sequence runs once. The loops hold iterators into `stars` across the waits, so
// the list must not be resized meanwhile.
Routine MenuManager::RateUsAnimation() {
    for (const Ref<GameObject>& star : stars) {
        if (GameObject* s = star.Get()) s->SetActive(true);
        co_await RealSeconds(kStarSeconds);
    }
    for (const Ref<GameObject>& star : stars) {
        if (GameObject* s = star.Get()) s->SetActive(false);
        co_await RealSeconds(kStarSeconds);
    }
}

// ---------------------------------------------------------------- panels

void MenuManager::ShowPanels(bool main, bool heroes, bool levels) {
    // Hidden first, so the panel that opens is the one traced as opening.
    if (GameObject* p = mainMenu.Get(); p && !main) p->SetActive(false);
    if (GameObject* p = characterSelection.Get(); p && !heroes) p->SetActive(false);
    if (GameObject* p = levelSelection.Get(); p && !levels) p->SetActive(false);
    // Callers pass exactly one true, so one panel is left open.
    if (GameObject* p = mainMenu.Get(); p && main) p->SetActive(true);
    if (GameObject* p = characterSelection.Get(); p && heroes) p->SetActive(true);
    if (GameObject* p = levelSelection.Get(); p && levels) p->SetActive(true);
}

void MenuManager::OpenCharacterSelection() {
    // A flow value of 2 asks for an interstitial here as well as in PlayGame; a value of 1 does so
    // only in PlayGame.
    if (DirectPrefs::GetInt(Keys::InitFlow) == 2)
        if (AdComponent* ads = AdComponent::Instance()) ads->ShowInterstitialAd();
    ShowPanels(false, true, false);
    Sfx("ButtonStart");
}

void MenuManager::OpenLevelSelection() {
    ShowPanels(false, false, true);
    Sfx("ButtonStart");
}

// Going back retraces the way in by one panel: from the levels to the heroes, and from there to
// the main panel.
void MenuManager::LevelSelectionBack() {
    ShowPanels(false, true, false);
    Sfx("CharSelect");
}

void MenuManager::CharacterSelectionBack() {
    ShowPanels(true, false, false);
    Sfx("CharSelect");
}

void MenuManager::GenerateLevelSelection() {
    GameObject* content = levelSelectContent.Get();
    if (!content || !levelBtn) return;
    // Names count from 1 and `levelNo` from 0, so the first copy is "Level1" with `levelNo` 0.
    // Existing buttons are not cleared, so a second call would add a second set.
    for (int i = 0; i < totalLevels; ++i) {
        GameObject* copy = world()->Instantiate(*levelBtn, content->transform());
        copy->SetName("Level" + std::to_string(i + 1));
        copy->transform()->SetLocalScale({kLevelButtonScale, kLevelButtonScale, kLevelButtonScale});
        if (LevelBtn* button = copy->GetComponent<LevelBtn>()) {
            button->levelNo = i;
            button->SetLevelNo();
        }
    }
}

// ---------------------------------------------------------------- play

void MenuManager::PlayGame() {
    const int flow = DirectPrefs::GetInt(Keys::InitFlow);
    if (flow == 1 || flow == 2)
        if (AdComponent* ads = AdComponent::Instance()) ads->ShowInterstitialAd();
    Sfx("ButtonStart");
    // Takes the template and not the display copy, whose fighter is stopped and whose body is
    // kinematic. The cast turns a negative index into a huge one, so a single comparison covers
    // both ends.
    if (static_cast<size_t>(_characterInd) < _characters.size())
        GlobalVariables::_player = _characters[static_cast<size_t>(_characterInd)];
    // SetupGallery looks for this id to reopen the gallery on the same hero.
    if (PlayerControl* hero = _playerControl.Get())
        DataFunctions::SaveData(Keys::SelectedCharacterId, hero->_id);
    if (UIFader* fader = _uIfader.Get()) {
        fader->gameObject()->SetActive(true);
        fader->Fade(FADE::FadeOut, 0.3f, 0);
    }
    Schedule("loadLevel", kLoadLevelDelay, [this] { loadLevel(); });
}

void MenuManager::PlaySteppedLevel() {
    // Must be stored before the delayed loadLevel reads it; a level button's earlier choice is
    // overwritten.
    GlobalVariables::_level = _level;
    PlayGame();
}

void MenuManager::loadLevel() {
    const int level = GlobalVariables::LevelToPlay();
    // DrawLevelSceneOffset counts buttons from 0 and PlanLevel counts levels from 1, hence `level
    // - 1`: level 10 is button 9, the first one with a random street.
    const LevelScenePlan plan = PlanLevel(world()->project(), level, DrawLevelSceneOffset(level - 1));
    // Written back so that the loaded scene sees the level actually planned, even if 0 was stored.
    GlobalVariables::_level = plan.level;
    const std::vector<std::string>& scenes = world()->project().scenes;
    // The sign is tested before the cast, and the size before indexing: with 12 scenes, only 0 to
    // 11 reach the loading screen.
    if (plan.buildIndex >= 0 && static_cast<size_t>(plan.buildIndex) < scenes.size())
        ShowLoadingScreen(*world(), scenes[static_cast<size_t>(plan.buildIndex)]);
    else
        world()->LoadScene(plan.buildIndex);  // logs the index that is not in the build settings
}

}  // namespace ob

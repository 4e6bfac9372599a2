/*
 * Runs the main menu: it switches between screens, shows and saves the orange count, asks for ads
 * and starts the chosen level. The open methods go through Show, which turns everything off before
 * turning one screen on. The orange count lives in _orangeCount, loaded in Start, and the labels
 * are drawn from that field. Starting a level reads the saved button index, turns it into a scene
 * and a level number through PlanLevelScene, and loads the scene behind the loading screen where
 * it can.
 */
#include "game/menu/menu_handler_script.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/ui/ad_component.h"
#include "game/ui/loading_screen_script.h"

namespace ob {

namespace {
// Level buttons up to this index have a scene of their own.
constexpr int kLastOwnSceneButton = 8;
// The offsets from the menu of the scenes that play the later levels: 3..10.
constexpr int kRandomOffsetFirst = 3;
constexpr int kRandomOffsetEnd = 11;  // exclusive
// An interstitial when the saved "InitFlow" is one of the values given.
void InterstitialAtFlow(std::initializer_list<int> flows) {
    // Read at each call, so a value saved since the last one counts; a value that is not listed
    // shows no ad.
    const int flow = DirectPrefs::GetInt(Keys::InitFlow);
    for (int f : flows)
        if (f == flow) {
            if (AdComponent* ads = AdComponent::Instance()) ads->ShowInterstitialAd();
            return;
        }
}
}  // namespace

// With the menu at scene 2, button 0 gives level 1 in scene 3 and button 8 gives level 9 in scene
// 11, both ignoring randomOffset. Button 9 with offset 5 gives level 10 in scene 7.
LevelScenePlan PlanLevelScene(int levelButton, int menuBuildIndex, int randomOffset) {
    LevelScenePlan plan;
    plan.level = levelButton + 1;
    plan.buildIndex =
        levelButton <= kLastOwnSceneButton ? menuBuildIndex + levelButton + 1 : menuBuildIndex + randomOffset;
    return plan;
}

// For buttons up to 8 the returned offset is a filler that PlanLevelScene does not use.
int DrawLevelSceneOffset(int levelButton) {
    // The draw is made only for the levels that need it, so choosing one of the
    // first nine levels leaves the random sequence alone.
    return levelButton > kLastOwnSceneButton ? Random::Range(kRandomOffsetFirst, kRandomOffsetEnd)
                                             : kRandomOffsetFirst;
}

// Takes a 1-based level, hence the level - 1. The menu is looked up by scene name, with index 2 as
// the fallback, so the result does not depend on the scene that is active.
LevelScenePlan PlanLevel(const ProjectSettings& project, int level, int randomOffset) {
    constexpr int kUsualMenuIndex = 2;
    return PlanLevelScene(level - 1, project.SceneIndex(kMenuSceneName).value_or(kUsualMenuIndex),
                          randomOffset);
}

void MenuHandler_Script::Awake() {
    // Time runs normally in the menu even if the scale was left at 0 by a pause.
    Time::SetTimeScale(1);
    instance = this;
    // Filled here because Start calls _TurnOffScreens, which walks this list.
    Screens = {MainMenu_Screen, CarSelection_Screen, LevelSelection_Screen, Settings_Screen, Exit_Screen};
    if (GameObject* loading = LoadingScreen.Get()) loading->SetActive(false);
}

void MenuHandler_Script::Start() {
    _TurnOffScreens();
    _Open_MainMenu_Screen();
    // Loaded before UpdateCoins, which shows the field and does not read the saved value.
    _orangeCount = DataFunctions::GetIntData(Keys::Oranges);
    UpdateCoins();
}

void MenuHandler_Script::OnDestroy() {
    // Clears the reference only if no other menu has replaced it.
    if (instance.Get() == this) instance = nullptr;
}

void MenuHandler_Script::Show(const Ref<GameObject>& screen) {
    _TurnOffScreens();
    if (GameObject* o = screen.Get()) o->SetActive(true);
}

void MenuHandler_Script::_Open_MainMenu_Screen() {
    Show(MainMenu_Screen);
    // Has to come after Show, because _TurnOffScreens switches the preview off along with the
    // screens.
    if (GameObject* preview = Car_Preview.Get()) preview->SetActive(true);
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowBannerAdGP();
}

void MenuHandler_Script::_Open_CarSelection_Screen() {
    Show(CarSelection_Screen);
}

void MenuHandler_Script::_Open_LevelSelection_Screen() {
    Show(LevelSelection_Screen);
    InterstitialAtFlow({2});
}

void MenuHandler_Script::_ShowAdOnClick() {
    InterstitialAtFlow({1, 2});
}

void MenuHandler_Script::_Open_Settings_Screen() {
    Show(Settings_Screen);
}

void MenuHandler_Script::_TurnOffScreens() {
    for (const Ref<GameObject>& screen : Screens)
        if (GameObject* o = screen.Get()) o->SetActive(false);
    if (GameObject* preview = Car_Preview.Get()) preview->SetActive(false);
}

void MenuHandler_Script::ShowRewardAd() {
    // Set before the ad is requested, so the kind of reward is already in place when the ad ends.
    GlobalVariables::rewardNo = GlobalVariables::RewardMenuOranges;
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowRewardedAd();
    UpdateCoins();
}

void MenuHandler_Script::UpdateCoins() {
    const std::string shown = std::to_string(_orangeCount);
    for (const Ref<Text>& label : Coins_Text)
        if (Text* t = label.Get()) t->SetText(shown);
}

void MenuHandler_Script::SetOrangeCount(int count) {
    // The argument is added, not assigned: with 50 oranges, a count of 20 saves and shows 70, and
    // a negative count takes oranges away.
    _orangeCount += count;
    DataFunctions::SaveData(Keys::Oranges, _orangeCount);
    UpdateCoins();
}

void MenuHandler_Script::_StartGamePlay() {
    InterstitialAtFlow({1, 2});
    const int button = DirectPrefs::GetInt(Keys::CurrentLevelNo);
    // The active scene is the menu itself, so its index is the base that the level scenes are
    // counted from.
    const LevelScenePlan plan =
        PlanLevelScene(button, world()->activeSceneIndex(), DrawLevelSceneOffset(button));
    // The street loads behind the loading screen, so the player sees it coming.
    const std::vector<std::string>& scenes = world()->project().scenes;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (plan.buildIndex >= 0 && static_cast<size_t>(plan.buildIndex) < scenes.size())
        ShowLoadingScreen(*world(), scenes[static_cast<size_t>(plan.buildIndex)]);
    else
        world()->LoadScene(plan.buildIndex);  // logs the index that is not in the build settings
    // The level number travels separately, because levels above 9 share scenes and the scene index
    // alone cannot tell them apart.
    GlobalVariables::_level = plan.level;
}

void MenuHandler_Script::_RateUs() {
    // The market scheme opens the store page of this package on Android; without a current device
    // nothing happens.
    if (Device* device = Device::Current()) device->OpenURL("market://details?id=" + device->PackageId());
}

void MenuHandler_Script::_MoreGames() {
    if (Device* device = Device::Current()) device->OpenURL(device->settings().developerPage);
}

void MenuHandler_Script::_Quit() {
    Application::Quit();
}

}  // namespace ob

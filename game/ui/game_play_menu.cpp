/*
 * Switches the gameplay screens and carries out the choices made on them. Opening a screen follows
 * one pattern: return if it is open already, close the whole set, then activate the wanted index,
 * so the active flags of the panel objects are the record of what is up. Revives and doubling go
 * to the level driver, videos to the ad component. Restart and return to the menu share LoadScene
 * with its fade and background load, while the next level is loaded directly by build index.
 */
#include "game/ui/game_play_menu.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/audio/make_noise.h"
#include "game/control/player_control.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/level/game_play_manager.h"
#include "game/ui/ad_component.h"
#include "game/ui/hud_script.h"
#include "game/ui/ui_fader.h"

namespace ob {

namespace {
constexpr const char* kMenuScene = "MainMenu_Scene";
}  // namespace

void GamePlayMenu::Describe(ComponentDesc<GamePlayMenu>& d) {
    d.field("_uIfader", &GamePlayMenu::_uIfader)
        .field("_menus", &GamePlayMenu::_menus)
        .op("HUDMenu", &GamePlayMenu::HUDMenu)
        .op("PauseMenu", &GamePlayMenu::PauseMenu)
        .op("ReviveForOrange", &GamePlayMenu::ReviveForOrange)
        .op("WatchVideoToRevive", &GamePlayMenu::WatchVideoToRevive)
        .op("Revive", &GamePlayMenu::Revive)
        .op("WatchVideoToDoubleOrange", &GamePlayMenu::WatchVideoToDoubleOrange)
        .op("DoubleOrange", &GamePlayMenu::DoubleOrange)
        .op("GoToMenu", &GamePlayMenu::GoToMenu)
        .op("RestartLevel", &GamePlayMenu::RestartLevel)
        .op("NextLevel", &GamePlayMenu::NextLevel);
}

void GamePlayMenu::Awake() {
    // The time scale is global, so a scene entered from a stopped game would otherwise start
    // frozen.
    Time::SetTimeScale(1);
    if (UIFader* fader = _uIfader.Get()) {
        fader->gameObject()->SetActive(true);
        fader->Fade(FADE::FadeIn, 1, 0.3f);
    }
}

void GamePlayMenu::Update() {
    // Escape is tested first and wins when both keys arrive in one frame. Only Escape can close
    // the pause screen.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (MenuIsAlreadyOpen(kPause))
            HUDMenu();
        else
            PauseMenu();
    } else if (Input::GetKeyDown(KeyCode::FocusLost)) {
        // With the pause screen already up, PauseMenu leaves the panels alone, so losing the focus
        // twice does not resume the game.
        PauseMenu();
    }
}

bool GamePlayMenu::MenuIsAlreadyOpen(int ind) const {
    // An index outside the list, like an empty slot, counts as closed, and OpenMenu ignores it in
    // the same way. A scene with fewer panels therefore needs no special case.
    if (ind < 0 || ind >= static_cast<int>(_menus.size())) return false;
    const GameObject* m = _menus[static_cast<size_t>(ind)].Get();
    return m && m->activeSelf();
}

void GamePlayMenu::CloseAllMenus() {
    for (const Ref<GameObject>& m : _menus)
        if (GameObject* g = m.Get()) g->SetActive(false);
}

void GamePlayMenu::OpenMenu(int ind) {
    if (ind < 0 || ind >= static_cast<int>(_menus.size())) return;
    if (GameObject* g = _menus[static_cast<size_t>(ind)].Get()) g->SetActive(true);
}

void GamePlayMenu::PlaySfx(const char* name) const {
    if (const GamePlayManager* gm = _gamePlayManager.Get())
        if (MakeNoise* noise = gm->_makeNoise.Get()) noise->PlaySFX(name);
}

void GamePlayMenu::ShowLevelNumber() const {
    if (const GamePlayManager* gm = _gamePlayManager.Get())
        if (Text* t = gm->levelNoTxt.Get()) t->gameObject()->SetActive(true);
}

void GamePlayMenu::AskInterstitial() {
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowInterstitialAd();
}

void GamePlayMenu::HUDMenu() {
    // Without this return a repeated call during play would set the hero waiting for input again
    // in the middle of a fight.
    if (MenuIsAlreadyOpen(kHud)) return;
    PlaySfx("Pick");
    CloseAllMenus();
    OpenMenu(kHud);
    OpenMenu(kHudExtra);
    if (GamePlayManager* gm = _gamePlayManager.Get()) {
        if (HUDScript* hud = gm->_hUDScript.Get()) hud->ClearInfoTexts();
        if (PlayerControl* hero = gm->_playerControl.Get()) {
            // Comes before the flag is set: a timed reset still pending from earlier could
            // otherwise end the protection before the first input.
            hero->CancelInactiveInvoke();
            hero->_inactive = true;
            hero->_waitForInput = true;
        }
    }
    Time::SetTimeScale(1);
}

void GamePlayMenu::PauseMenu() {
    const GamePlayManager* gm = _gamePlayManager.Get();
    // On the game-over and level-complete screens the level is decided; a pause
    // there would hand its resume back to a fight that is over.
    const bool decided =
        (gm && gm->_gameOver) || MenuIsAlreadyOpen(kGameOver) || MenuIsAlreadyOpen(kLevelCompleted);
    if (!MenuIsAlreadyOpen(kPause) && !decided) {
        PlaySfx("Pick");
        CloseAllMenus();
        OpenMenu(kPause);
        // Update keeps running at time scale 0, which is how Escape can still be read to leave the
        // pause.
        Time::SetTimeScale(0);
        AskInterstitial();
    }
    ShowLevelNumber();
}

void GamePlayMenu::GameOverMenu() {
    if (MenuIsAlreadyOpen(kGameOver)) return;
    CloseAllMenus();
    OpenMenu(kGameOver);
}

void GamePlayMenu::LevelCompletedMenu() {
    if (MenuIsAlreadyOpen(kLevelCompleted)) return;
    CloseAllMenus();
    OpenMenu(kLevelCompleted);
}

void GamePlayMenu::ReviveForOrange() {
    GamePlayManager* gm = _gamePlayManager.Get();
    if (!gm) return;
    // The floor matters when the price exceeds the total: 30 oranges against a price of 40 leave
    // 0, not -10.
    gm->_totalOranges = std::max(0, gm->_totalOranges - gm->RevivePrice());
    // Saved before the revive, so the payment is already stored when play goes on.
    DataFunctions::SaveData(Keys::Oranges, gm->_totalOranges);
    gm->RevivePlayer();
}

void GamePlayMenu::WatchVideoToRevive() {
    GlobalVariables::rewardNo = GlobalVariables::RewardRevive;
    // The ad component pays nothing for a revive; the revive is this screen's,
    // once the video has run to its end.
    Ref<GamePlayMenu> self = this;
    if (AdComponent* ads = AdComponent::Instance())
        ads->ShowRewardedAd([self] {
            // The callback can run after this menu is gone with its scene. The captured Ref then
            // gives null, where a captured raw pointer would dangle.
            if (GamePlayMenu* menu = self.Get()) menu->Revive();
        });
}

void GamePlayMenu::Revive() {
    if (GamePlayManager* gm = _gamePlayManager.Get()) gm->RevivePlayer();
}

void GamePlayMenu::WatchVideoToDoubleOrange() {
    GlobalVariables::rewardNo = GlobalVariables::RewardDoubleOranges;
    // No callback is passed, unlike for the revive, so this screen does nothing itself when the
    // video ends.
    if (AdComponent* ads = AdComponent::Instance()) ads->ShowRewardedAd();
}

void GamePlayMenu::DoubleOrange() {
    if (GamePlayManager* gm = _gamePlayManager.Get()) gm->DoubleOranges();
}

void GamePlayMenu::GoToMenu() {
    if (Content::Exists(std::string("scenes/") + kMenuScene)) {
        LoadScene(kMenuScene);
        return;
    }
    Log::Warning(std::string("GoToMenu: this build has no scene \"") + kMenuScene +
                 "\"; the level starts again");
    RestartLevel();
}

void GamePlayMenu::RestartLevel() {
    RestartLevelExecute();
}

void GamePlayMenu::RestartLevelExecute() {
    // Loading the active scene by its own name is the whole restart; the fade and the interstitial
    // check come with LoadScene.
    LoadScene(world()->activeScene());
}

void GamePlayMenu::NextLevel() {
    // The same check stands in LoadAsync. The next level does not pass through that routine, so it
    // asks here.
    if (DirectPrefs::GetInt(Keys::InitFlow) == 2) AskInterstitial();
    NextLevelExecute();
}

int GamePlayMenu::NextLevelScene(int level, int activeIndex, int randomStreet) {
    // Level 9 with a draw of 4 gives street 7. Below level 9, active index 5 gives 6, the last
    // street 12 gives 13, which is out of range and wraps to 3, and an active scene before the
    // streets also gives 3.
    if (level >= 9) return kFirstLevelStreet + randomStreet;
    const int next = activeIndex + 1;
    return next >= kFirstLevelStreet && next < kFirstLevelStreet + kLevelStreets ? next : kFirstLevelStreet;
}

void GamePlayMenu::NextLevelExecute() {
    // A level never chosen (0) was played as level 1.
    const int level = GlobalVariables::LevelToPlay();
    // Drawn outside NextLevelScene, which keeps that function free of chance: the same arguments
    // give the same street.
    const int random = level >= 9 ? Random::Range(0, kRandomStreets) : 0;
    world()->LoadScene(NextLevelScene(level, world()->activeSceneIndex(), random));
    // Counts from the local value, not from the stored one: a level never chosen is stored as 0
    // but was played as 1, so the next is 2. The number goes on rising past the last street.
    GlobalVariables::_level = level + 1;
}

void GamePlayMenu::LoadScene(const std::string& name) {
    // Leaving from the pause screen arrives here with the scale at 0, so time is set running
    // before the routine and the fade start.
    Time::SetTimeScale(1);
    PlaySfx("Pick");
    StartRoutine(LoadAsync(name));
    if (UIFader* fader = _uIfader.Get()) {
        fader->gameObject()->SetActive(true);
        fader->Fade(FADE::FadeOut, 0.5f, 0.5f);
    }
}

// The name is taken by value because the routine outlives the call: GoToMenu passes a temporary
// string, and a reference to it would dangle after the first wait.
Routine GamePlayMenu::LoadAsync(std::string sceneName) {
    if (DirectPrefs::GetInt(Keys::InitFlow) == 2) AskInterstitial();
    std::shared_ptr<AsyncOperation> load = world()->LoadSceneAsync(sceneName);
    // Waiting here keeps the shared load operation held until it is done.
    while (!load->isDone)
        co_await NextFrame();
}

}  // namespace ob

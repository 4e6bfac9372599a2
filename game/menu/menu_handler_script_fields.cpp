/*
 * Binds string names to the members of MenuHandler_Script: its designer references become fields,
 * and its argument-free methods for screens, ads, play, store pages and quitting become operations
 * that a button can be bound to. The run-time members `instance`, `Screens` and `_orangeCount` are
 * left out, because set-up fills them.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_handler_script.h"

namespace ob {

void MenuHandler_Script::Describe(ComponentDesc<MenuHandler_Script>& d) {
    // Each string stands apart from the member pointer beside it, so renaming a member does not
    // rename its entry. SetOrangeCount takes an argument and is not an operation.
    d.field("MainMenu_Screen", &MenuHandler_Script::MainMenu_Screen)
        .field("CarSelection_Screen", &MenuHandler_Script::CarSelection_Screen)
        .field("LevelSelection_Screen", &MenuHandler_Script::LevelSelection_Screen)
        .field("Settings_Screen", &MenuHandler_Script::Settings_Screen)
        .field("Exit_Screen", &MenuHandler_Script::Exit_Screen)
        .field("Coins_Text", &MenuHandler_Script::Coins_Text)
        .field("Car_Preview", &MenuHandler_Script::Car_Preview)
        .field("LoadingScreen", &MenuHandler_Script::LoadingScreen)
        .op("_Open_MainMenu_Screen", &MenuHandler_Script::_Open_MainMenu_Screen)
        .op("_Open_CarSelection_Screen", &MenuHandler_Script::_Open_CarSelection_Screen)
        .op("_Open_LevelSelection_Screen", &MenuHandler_Script::_Open_LevelSelection_Screen)
        .op("_Open_Settings_Screen", &MenuHandler_Script::_Open_Settings_Screen)
        .op("ShowRewardAd", &MenuHandler_Script::ShowRewardAd)
        .op("_ShowAdOnClick", &MenuHandler_Script::_ShowAdOnClick)
        .op("_StartGamePlay", &MenuHandler_Script::_StartGamePlay)
        .op("_RateUs", &MenuHandler_Script::_RateUs)
        .op("_MoreGames", &MenuHandler_Script::_MoreGames)
        .op("_Quit", &MenuHandler_Script::_Quit);
}

}  // namespace ob

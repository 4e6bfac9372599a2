/*
 * Binds names to the designer-set members of MenuManager and to the operations its buttons call.
 * UpgradeUI is described as a record of its own, so the four stat rows of the hero gallery can
 * each be registered as one nested field. State that set-up or play computes, such as the orange
 * total, the stepped level, the display copies and the shown hero, is not registered.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/audio/make_noise.h"
#include "game/control/player_control.h"
#include "game/menu/menu_manager.h"
#include "game/ui/ui_fader.h"

namespace ob {

// MenuManager holds four of these by value, and each row gets its own set of the four references.
// The gallery code tests every one before use, so a row may leave some of them empty.
void UpgradeUI::Describe(RecordDesc<UpgradeUI>& d) {
    d.field("Value", &UpgradeUI::Value)
        .field("Price", &UpgradeUI::Price)
        .field("Bar", &UpgradeUI::Bar)
        .field("Btn", &UpgradeUI::Btn);
}

// Methods that take a step are reached through argument-free wrappers: PrevLevel and NextLevel
// stand for SelectLevel with -1 and 1, and the difficulty and hero steppers work the same way.
// loadLevel is not an operation, because PlayGame schedules it itself after starting the fade.
// UpgradePlayer is left out too: it charges whatever price it is given, and the four registered
// upgrade operations reach it through BuyUpgrade, which compares that price with the oranges
// first.
void MenuManager::Describe(ComponentDesc<MenuManager>& d) {
    d.field("_orangeCountText", &MenuManager::_orangeCountText)
        .field("_levelText", &MenuManager::_levelText)
        .field("_prewLevelBtn", &MenuManager::_prewLevelBtn)
        .field("_nextLevelBtn", &MenuManager::_nextLevelBtn)
        .field("_diffucultyText", &MenuManager::_diffucultyText)
        .field("_diffucultyColors", &MenuManager::_diffucultyColors)
        .field("_credits", &MenuManager::_credits)
        .field("_creditsInfoText", &MenuManager::_creditsInfoText)
        .field("_uIfader", &MenuManager::_uIfader)
        .field("mainMenu", &MenuManager::mainMenu)
        .field("characterSelection", &MenuManager::characterSelection)
        .field("levelSelection", &MenuManager::levelSelection)
        .field("levelSelectContent", &MenuManager::levelSelectContent)
        .field("stars", &MenuManager::stars)
        .field("totalLevels", &MenuManager::totalLevels)
        .field("levelBtn", &MenuManager::levelBtn)
        .field("_watchVideoBtn", &MenuManager::_watchVideoBtn)
        .field("_watchVideoText", &MenuManager::_watchVideoText)
        .field("_playersHolder", &MenuManager::_playersHolder)
        .field("_characters", &MenuManager::_characters)
        .field("_commingSoonText", &MenuManager::_commingSoonText)
        .field("_playBtn", &MenuManager::_playBtn)
        .field("_unlockBtn", &MenuManager::_unlockBtn)
        .field("_unlockPriceText", &MenuManager::_unlockPriceText)
        .field("_upgradePanel", &MenuManager::_upgradePanel)
        .field("_playerName", &MenuManager::_playerName)
        .field("_healthUI", &MenuManager::_healthUI)
        .field("_weaponTecniqueUI", &MenuManager::_weaponTecniqueUI)
        .field("_punchPowerUI", &MenuManager::_punchPowerUI)
        .field("_kickPowerUI", &MenuManager::_kickPowerUI)
        .field("_comboCount", &MenuManager::_comboCount)
        .op("PrevDifficulty", &MenuManager::PrevDifficulty)
        .op("NextDifficulty", &MenuManager::NextDifficulty)
        .op("PrevLevel", &MenuManager::PrevLevel)
        .op("NextLevel", &MenuManager::NextLevel)
        .op("WatchVideoToGetCoins", &MenuManager::WatchVideoToGetCoins)
        .op("OpenCloseCreditMenu", &MenuManager::OpenCloseCreditMenu)
        .op("PrivacyURL", &MenuManager::PrivacyURL)
        .op("TermsURL", &MenuManager::TermsURL)
        .op("RateUs", &MenuManager::RateUs)
        .op("MoreGames", &MenuManager::MoreGames)
        .op("OpenCharacterSelection", &MenuManager::OpenCharacterSelection)
        .op("OpenLevelSelection", &MenuManager::OpenLevelSelection)
        .op("LevelSelectionBack", &MenuManager::LevelSelectionBack)
        .op("CharacterSelectionBack", &MenuManager::CharacterSelectionBack)
        .op("PlayGame", &MenuManager::PlayGame)
        .op("PlaySteppedLevel", &MenuManager::PlaySteppedLevel)
        .op("PrevChar", &MenuManager::PrevChar)
        .op("NextChar", &MenuManager::NextChar)
        .op("UpgradeHealth", &MenuManager::UpgradeHealth)
        .op("UpgradeWeaponTecnique", &MenuManager::UpgradeWeaponTecnique)
        .op("UpgradePunchPower", &MenuManager::UpgradePunchPower)
        .op("UpgradeKickPower", &MenuManager::UpgradeKickPower)
        .op("UnlockCharacter", &MenuManager::UnlockCharacter);
}

}  // namespace ob

/*
 * Fills the level-complete panel and records the player's progress. CheckNextLevelExists saves the
 * unlocked level first and uses the number it gets back to choose between button and notice.
 * FillValues works separately from it, writing the counts and setting the state of the doubling
 * offer.
 */
#include "game/ui/level_completed_script.h"

#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/data/config.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "game/ui/ad_component.h"
#include "game/ui/game_over_script.h"

namespace ob {

void LevelCompletedScript::Describe(ComponentDesc<LevelCompletedScript>& d) {
    d.field("_collectedOrangesText", &LevelCompletedScript::_collectedOrangesText)
        .field("_videoBonusOrangesText", &LevelCompletedScript::_videoBonusOrangesText)
        .field("_totalOrangesCountText", &LevelCompletedScript::_totalOrangesCountText)
        .field("_doubleYourOrangeText", &LevelCompletedScript::_doubleYourOrangeText)
        .field("CommingSoonText", &LevelCompletedScript::CommingSoonText)
        .field("NextLevelBtn", &LevelCompletedScript::NextLevelBtn)
        .field("_doubleOrangeBtn", &LevelCompletedScript::_doubleOrangeBtn);
}

int LevelCompletedScript::UnlockNextLevel(int currentLevel) {
    const int next = currentLevel + 1;
    const std::string key = Keys::CityLevel(DataFunctions::GetIntData(Keys::Diffuculty));
    // With 7 saved, finishing level 3 gives next = 4 and writes nothing, while finishing level 7
    // saves 8.
    if (DataFunctions::GetIntData(key) < next) DataFunctions::SaveData(key, next);
    return next;
}

void LevelCompletedScript::CheckNextLevelExists(int currentLevel) {
    const int next = UnlockNextLevel(currentLevel);
    GameObject* soon = CommingSoonText.Get();
    GameObject* button = NextLevelBtn.Get();
    // Both are hidden first, so a panel used again doesn't keep the earlier choice beside the new
    // one.
    if (soon) soon->SetActive(false);
    if (button) button->SetActive(false);
    // The last level itself still gets the button: with a total of 50, finishing 49 shows it and
    // finishing 50 shows the notice.
    if (next > Config::CityTotalLevel) {
        if (soon) soon->SetActive(true);
    } else if (button) {
        button->SetActive(true);
    }
}

void LevelCompletedScript::FillValues(int collectedOranges, int videoBonusOranges, int totalOranges) {
    const AdComponent* ads = AdComponent::Instance();
    // Without an ad component the offer counts as unavailable, and the null test must come before
    // the readiness call.
    const bool offered = videoBonusOranges == 0 && ads && ads->RewardedAdReady();
    ShowOffer(_doubleOrangeBtn.Get(), offered, offered ? 1.0f : 0.5f);
    if (Text* t = _collectedOrangesText.Get()) t->SetText(std::to_string(collectedOranges));
    if (Text* t = _videoBonusOrangesText.Get()) t->SetText(std::to_string(videoBonusOranges));
    if (Text* t = _totalOrangesCountText.Get()) t->SetText(std::to_string(totalOranges));
    // Written whether or not the offer stands: 12 collected oranges read "+12" even at half
    // opacity.
    if (Text* t = _doubleYourOrangeText.Get()) {
        std::string offer = "+";  // built in steps: gcc 12 misreads "+" + std::string
        offer += std::to_string(collectedOranges);
        t->SetText(offer);
    }
}

}  // namespace ob

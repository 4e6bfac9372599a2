/*
 * Turns the figures of a lost run into panel texts and decides which revive offers can be pressed.
 * FillValues does it in one pass: it writes the taunt and the counts, then either hides the offer
 * half for a spent second chance and stops, or restores both halves and sets each button through
 * ShowOffer. Widgets that are not assigned are skipped one by one, so a panel with fewer texts
 * still fills.
 */
#include "game/ui/game_over_script.h"

#include <cstdio>

#include "engine/core/component_registry.h"
#include "engine/core/random.h"
#include "engine/ui/widgets.h"
#include "game/ui/ad_component.h"
#include "game/ui/color_effect_script.h"
#include "game/ui/text_effect.h"

namespace ob {

void GameOverScript::Describe(ComponentDesc<GameOverScript>& d) {
    d.field("_getupMessageText", &GameOverScript::_getupMessageText)
        .field("_levelCompletedPercentText", &GameOverScript::_levelCompletedPercentText)
        .field("_collectedOrangesText", &GameOverScript::_collectedOrangesText)
        .field("_totalOrangesCountText", &GameOverScript::_totalOrangesCountText)
        .field("_reviveForOrangeBtn", &GameOverScript::_reviveForOrangeBtn)
        .field("_reviveForOrangeCountText", &GameOverScript::_reviveForOrangeCountText)
        .field("_reviveForVideoBtn", &GameOverScript::_reviveForVideoBtn)
        .field("_leftSide", &GameOverScript::_leftSide)
        .field("_rightSide", &GameOverScript::_rightSide);
}

void ShowOffer(Button* button, bool offered, float opacity) {
    if (!button) return;
    button->interactable = offered;
    CanvasGroup* group = button->GetComponent<CanvasGroup>();
    // A group added here is found again by the next call, so a button gets at most one from this
    // function.
    if (!group) group = button->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = opacity;
}

const std::vector<std::string>& GameOverScript::TauntsFor(float percent) const {
    return percent > 15 ? GetupMessages : GetupMessagesEarly;
}

std::string GameOverScript::PercentText(float percent) {
    char buf[32];
    // The text is rounded but the taunt choice is not: 15.04 prints as "% 15.0" and still counts
    // as above 15, so it takes the normal list.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(percent));
    return std::string("% ") + buf;
}

void GameOverScript::FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed,
                                int reviveForOrangeCount) {
    const std::vector<std::string>& taunts = TauntsFor(percent);
    if (Text* t = _getupMessageText.Get(); t && !taunts.empty())
        t->SetText(taunts[static_cast<size_t>(Random::Range(0, static_cast<int>(taunts.size())))]);
    if (Text* t = _levelCompletedPercentText.Get()) t->SetText(PercentText(percent));
    if (Text* t = _collectedOrangesText.Get()) t->SetText(std::to_string(collectedOranges));
    if (Text* t = _totalOrangesCountText.Get()) t->SetText(std::to_string(totalOranges));

    // The texts above are filled in both cases; the buttons are not touched here, since their half
    // is hidden.
    if (secondChanceUsed) {
        if (GameObject* left = _leftSide.Get()) left->SetActive(false);
        if (RectTransform* right = _rightSide.Get()) right->anchoredPosition = {0, 0};
        return;
    }
    // Undoes the layout of the branch above, in case the same panel was shown that way before.
    if (GameObject* left = _leftSide.Get()) left->SetActive(true);
    if (RectTransform* right = _rightSide.Get()) right->anchoredPosition = {440, 0};
    if (Text* t = _reviveForOrangeCountText.Get())
        t->SetText("Revive for\n" + std::to_string(reviveForOrangeCount) + " Oranges");

    // With 120 oranges and a price of 60 the offer is affordable at opacity 1; with 40 it is not
    // and drops to 0.5.
    const ReviveOffer offer = ReviveOffer::For(totalOranges, reviveForOrangeCount);
    if (Button* b = _reviveForOrangeBtn.Get()) {
        ShowOffer(b, offer.affordable, offer.opacity);
        if (b->transform()->childCount() > 0) {
            GameObject* first = b->transform()->children()[0]->gameObject();
            // The flag is set both ways, so a cycle stopped for an unaffordable offer runs again
            // once the total covers the price.
            if (auto* glow = first->GetComponent<ImageEffectt>()) glow->SetEnabled(offer.affordable);
            if (auto* glow = first->GetComponent<TextEffect>()) glow->SetEnabled(offer.affordable);
        }
    }
    const AdComponent* ads = AdComponent::Instance();
    // Readiness is read once per fill, so a video that becomes ready later does not change the
    // button from here.
    const bool video = ads && ads->RewardedAdReady();
    ShowOffer(_reviveForVideoBtn.Get(), video, video ? 1.0f : 0.5f);
}

}  // namespace ob

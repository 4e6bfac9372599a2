#pragma once
// The game-over panel: a taunt picked by how far the hero got, the level's
// progress, the oranges, and the revive offers (for oranges, and for a rewarded
// video when the ad component has one ready). The level driver fills it once
// per game over (FillValues); the panel's buttons call GamePlayMenu.
//
// The revive offer exists once per level: after a revive the left half (the
// offers) is hidden and the right half moves to the centre.

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;
class Button;
class RectTransform;

// What the revive-for-oranges button shows: affordable when the total covers the price.
struct ReviveOffer {
    bool affordable = false;
    float opacity = 0.5f;
    static ReviveOffer For(int totalOranges, int price) {
        const bool ok = totalOranges >= price;
        return {ok, ok ? 1.0f : 0.5f};
    }
};

class GameOverScript : public Component {
  public:
    static void Describe(ComponentDesc<GameOverScript>& d);

    // Filled when the component is constructed (the game's own words).
    std::vector<std::string> GetupMessages{"Stand Up And FIGHT!",
                                           "Giving Up That Easy?",
                                           "HEY! Gang Is Still There!",
                                           "Can't Reach To BOSS?",
                                           "Get Up! You Have More To Fight.",
                                           "Hey! Give Yourself Up To This!",
                                           "Hey! Beat Them. They Are Not Real!"};
    std::vector<std::string> GetupMessagesEarly{"Wow! That Was Quick!", "Is That All You Got!",
                                                "Do You Know You Can Punch?",
                                                "Why Don't You Kick Next Time!"};

    // ---- designer fields
    Ref<Text> _getupMessageText;
    Ref<Text> _levelCompletedPercentText;
    Ref<Text> _collectedOrangesText;
    Ref<Text> _totalOrangesCountText;
    // Pays oranges to revive; carries a CanvasGroup (its opacity) and, on its
    // first child, an attention effect (an ImageEffectt or TextEffect colour
    // cycle, running only while the offer is affordable).
    Ref<Button> _reviveForOrangeBtn;
    Ref<Text> _reviveForOrangeCountText;
    // The video revive: offered (interactable, opacity 1) only while the ad
    // component has a rewarded video ready; otherwise shown at half opacity.
    Ref<Button> _reviveForVideoBtn;
    Ref<GameObject> _leftSide;
    Ref<RectTransform> _rightSide;

    // The taunt list for a progress percent: the normal list above 15 %, the
    // early one at 15 % or less.
    const std::vector<std::string>& TauntsFor(float percent) const;
    // "% " and the percent with one decimal ("% 15.0").
    static std::string PercentText(float percent);

    // Called by the level driver at game over (see the class comment).
    void FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed,
                    int reviveForOrangeCount);
};

// Shows a button as offered (interactable, full opacity) or as unavailable (not
// interactable, half opacity), through the CanvasGroup on its object.
void ShowOffer(Button* button, bool offered, float opacity);

}  // namespace ob

#pragma once
// The hero screen: one hero look at a time on the stand. The player steps left
// and right through the list (it does not wrap), and either takes an owned look
// (showing it selects it, saved as "CurrentCarNo") or buys a locked one with
// oranges. Look i is owned when "Character<i>" is 1; look 0 always is.
// MaterialChanger_ dresses the hero of the level scenes in the saved look.

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;

// One entry of the hero screen's list.
struct CarsSpecification {
    static void Describe(RecordDesc<CarsSpecification>& d);  // charactor_selection_script_fields.cpp
    std::string CarName;
    int CarPrice = 0;          // oranges
    bool IsUnlocked = false;   // a designer note; ownership is the saved "Character<i>"
    Ref<GameObject> CarModel;  // shown on the stand
};

// What a purchase does with `coins` oranges for a look costing `price`.
struct LookPurchase {
    bool bought = false;
    int coinsAfter = 0;
};
constexpr LookPurchase PlanLookPurchase(int coins, int price) {
    if (coins < price) return {false, coins};
    return {true, coins - price};
}

class CharactorSelection_Script : public Component {
  public:
    static void Describe(
        ComponentDesc<CharactorSelection_Script>& d);  // charactor_selection_script_fields.cpp

    // The live hero screen; null once it is destroyed.
    static inline Ref<CharactorSelection_Script> instance;

    // ---- designer fields
    std::vector<CarsSpecification> Cars;
    TransformRef SpawnPoint;  // the stand
    Ref<Text> CarName_Text;
    Ref<Text> CarPrice_Text;
    Ref<GameObject> Buy_btn;
    Ref<GameObject> Next_btn;
    Ref<GameObject> Price_Tag;  // it and its parent are shown for locked looks
    Ref<GameObject> Not_Enough_Coins;
    int Index = 0;

    // Created and started: `instance` = this; Start also hides Not_Enough_Coins.
    void Awake() override;
    void Start() override;
    // Every time the screen opens: "Character0" = 1, then ShowCurrentCar.
    void OnEnable() override;
    void OnDestroy() override;

    // One step back or on; nothing happens at the ends of the list.
    void Left();
    void Right();
    // Shows the look at Index (the argument is not used): its model on the stand,
    // its name, and for an owned look the continue button (and the look saved as
    // "CurrentCarNo"), for a locked one the price tag and the buy button.
    void ShowCurrentCar(int i = 0);
    void TurnOff_AllCars();
    // Buys the shown look when the saved oranges cover its price; otherwise shows
    // Not_Enough_Coins. Either way the screen is shown again.
    void Buy();
    void Turnoff();  // hides Not_Enough_Coins

  private:
    void HideShownModel();
    void ShowCurrent() { ShowCurrentCar(Index); }
};

}  // namespace ob

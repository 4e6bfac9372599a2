/*
 * Drives the character selection screen: browsing, showing price or ownership, and buying. Index
 * is the shared state; Left, Right and Buy act on it and then call ShowCurrent to refresh the
 * display. Ownership is kept in the preferences as one number per character, 1 for owned and 0 for
 * not, while the coins spent are the stored oranges. Landing on an owned character also saves it
 * as the current choice.
 */
#include "game/menu/charactor_selection_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "game/menu/menu_handler_script.h"

namespace ob {

namespace {
void SetShown(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}
}  // namespace

void CharactorSelection_Script::Awake() {
    instance = this;
}

void CharactorSelection_Script::Start() {
    instance = this;
    SetShown(Not_Enough_Coins, false);
}

void CharactorSelection_Script::OnEnable() {
    // Character 0 is marked as owned each time the screen opens, so the player has at least one to
    // use.
    DirectPrefs::SetInt(Keys::CharacterSelection(0), 1);
    ShowCurrent();
}

void CharactorSelection_Script::OnDestroy() {
    // Clears the shared pointer only if it still refers to this object, so a newer screen that has
    // registered itself is kept.
    if (instance.Get() == this) instance = nullptr;
}

void CharactorSelection_Script::TurnOff_AllCars() {
    for (const CarsSpecification& car : Cars)
        SetShown(car.CarModel, false);
}

// Works from Index, so it has to run before Index moves; afterwards it would hide the wrong model.
void CharactorSelection_Script::HideShownModel() {
    if (Index >= 0 && static_cast<size_t>(Index) < Cars.size())
        SetShown(Cars[static_cast<size_t>(Index)].CarModel, false);
}

// The argument is ignored and Index decides. If Index is out of range, all models end up hidden
// and the labels and buttons keep their state.
void CharactorSelection_Script::ShowCurrentCar(int) {
    TurnOff_AllCars();
    if (Index < 0 || static_cast<size_t>(Index) >= Cars.size()) return;
    const CarsSpecification& car = Cars[static_cast<size_t>(Index)];
    if (GameObject* model = car.CarModel.Get()) {
        model->SetActive(true);
        if (Transform* stand = SpawnPoint.Get()) model->transform()->SetPosition(stand->position());
    }
    GameObject* tag = Price_Tag.Get();
    // A price tag at the root has no parent, and then there is no holder to switch.
    GameObject* tagHolder =
        tag && tag->transform()->parent() ? tag->transform()->parent()->gameObject() : nullptr;
    const int owned = DirectPrefs::GetInt(Keys::CharacterSelection(Index));
    if (owned == 1) {
        if (tag) tag->SetActive(false);
        if (tagHolder) tagHolder->SetActive(false);
        SetShown(Next_btn, true);
        SetShown(Buy_btn, false);
        // Browsing is enough to select: no separate confirmation is needed for this save.
        DirectPrefs::SetInt(Keys::CurrentCarNo, Index);
    } else if (owned == 0) {
        if (tagHolder) tagHolder->SetActive(true);
        if (tag) tag->SetActive(true);
        SetShown(Next_btn, false);
        SetShown(Buy_btn, true);
        if (Text* price = CarPrice_Text.Get()) price->SetText(std::to_string(car.CarPrice));
    }
    if (Text* name = CarName_Text.Get()) name->SetText(car.CarName);
}

void CharactorSelection_Script::Left() {
    if (Index <= 0) return;
    HideShownModel();
    --Index;
    Log::Info("Index: " + std::to_string(Index));
    ShowCurrent();
}

void CharactorSelection_Script::Right() {
    // The size is made signed before subtracting: an empty list gives -1 and returns here, where
    // an unsigned 0 - 1 would wrap to a huge number.
    if (Index >= static_cast<int>(Cars.size()) - 1) return;
    HideShownModel();
    ++Index;
    Log::Info("Index: " + std::to_string(Index));
    ShowCurrent();
}

void CharactorSelection_Script::Buy() {
    if (Index < 0 || static_cast<size_t>(Index) >= Cars.size()) return;
    // The balance comes from storage, not from the menu's own _orangeCount, which is a copy
    // refreshed below.
    const int coins = DataFunctions::GetIntData(Keys::Oranges);
    Log::Info("MyCoins: " + std::to_string(coins));
    const LookPurchase plan = PlanLookPurchase(coins, Cars[static_cast<size_t>(Index)].CarPrice);
    if (!plan.bought) {
        Log::Info("Not Enough Coins");
        SetShown(Not_Enough_Coins, true);
    } else {
        DataFunctions::SaveData(Keys::Oranges, plan.coinsAfter);
        // The menu may be absent; the purchase is stored either way and just the on-screen count
        // is skipped.
        if (MenuHandler_Script* menu = MenuHandler_Script::instance.Get()) {
            menu->_orangeCount = plan.coinsAfter;
            menu->UpdateCoins();
        }
        DirectPrefs::SetInt(Keys::CharacterSelection(Index), 1);
        Log::Info("Congratulation");
    }
    // Runs after the ownership flag is written, so the refresh can read the new state.
    ShowCurrent();
}

// Dismisses the notice that a failed purchase brings up.
void CharactorSelection_Script::Turnoff() {
    SetShown(Not_Enough_Coins, false);
}

}  // namespace ob

/*
 * Registers by name the designer fields of the hero screen and of one entry of its list, together
 * with the four methods that can be reached by name. The strings are spelled exactly like the
 * members, and the static `instance` is not among them.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/menu/charactor_selection_script.h"

namespace ob {

// The Cars field registered below is a vector of these records, so each of its entries is
// described by these four names.
void CarsSpecification::Describe(RecordDesc<CarsSpecification>& d) {
    d.field("CarName", &CarsSpecification::CarName)
        .field("CarPrice", &CarsSpecification::CarPrice)
        .field("IsUnlocked", &CarsSpecification::IsUnlocked)
        .field("CarModel", &CarsSpecification::CarModel);
}

void CharactorSelection_Script::Describe(ComponentDesc<CharactorSelection_Script>& d) {
    d.field("Cars", &CharactorSelection_Script::Cars)
        .field("SpawnPoint", &CharactorSelection_Script::SpawnPoint)
        .field("CarName_Text", &CharactorSelection_Script::CarName_Text)
        .field("CarPrice_Text", &CharactorSelection_Script::CarPrice_Text)
        .field("Buy_btn", &CharactorSelection_Script::Buy_btn)
        .field("Next_btn", &CharactorSelection_Script::Next_btn)
        .field("Price_Tag", &CharactorSelection_Script::Price_Tag)
        .field("Not_Enough_Coins", &CharactorSelection_Script::Not_Enough_Coins)
        .field("Index", &CharactorSelection_Script::Index)
        .op("Left", &CharactorSelection_Script::Left)
        .op("Right", &CharactorSelection_Script::Right)
        .op("Buy", &CharactorSelection_Script::Buy)
        .op("Turnoff", &CharactorSelection_Script::Turnoff);
}

}  // namespace ob

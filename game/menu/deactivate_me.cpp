#include "game/menu/deactivate_me.h"

#include "engine/core/component_registry.h"

namespace ob {

// The name "DAME" ties the methods together: OnEnable schedules under it, OnDisable cancels by it,
// so both strings must stay equal.
void DeactivateMe::Describe(ComponentDesc<DeactivateMe>& d) {
    d.field("LifeTime", &DeactivateMe::LifeTime).op("DAME", &DeactivateMe::DAME);
}

void DeactivateMe::OnEnable() {
    Schedule("DAME", LifeTime, [this] { DAME(); });
}

void DeactivateMe::OnDisable() {
    Cancel("DAME");
}

void DeactivateMe::DAME() {
    gameObject()->SetActive(false);
}

}  // namespace ob

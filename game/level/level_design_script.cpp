/*
 * Gives an enemy one body out of several: Awake hides them all, then the first OnEnable shows a
 * random one.
 */
#include "game/level/level_design_script.h"

#include "engine/core/random.h"

namespace ob {

void RandomEnemy::Awake() {
    for (const Ref<GameObject>& mesh : characterMesh)
        if (GameObject* o = mesh.Get()) o->SetActive(false);
}

void RandomEnemy::OnEnable() {
    // Later activations keep the body already picked.
    if (chosen_ || characterMesh.empty()) return;
    chosen_ = true;
    int pick = Random::Range(0, static_cast<int>(characterMesh.size()));
    if (GameObject* o = characterMesh[static_cast<size_t>(pick)].Get()) o->SetActive(true);
}

}  // namespace ob

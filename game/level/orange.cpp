/*
 * Runs an orange from its drop to its collection. Spawn switches it on, throws it and starts a
 * one-second timer; Update holds it inside the play area from the first frame, and once the timer
 * has set _pickable it also measures the distance to the hero. Collection hands the orange to the
 * level driver and then switches it off.
 */
#include "game/level/orange.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/control/player_control.h"
#include "game/data/config.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

void Orange::Awake() {
    _gamePlayManager = world()->FindObjectOfType<GamePlayManager>();
    // The effect is optional: with fewer than two children there is none, and collection works
    // without it.
    if (transform()->childCount() > 1) _pickUpEffect = transform()->GetChild(1)->gameObject();
    if (GameObject* effect = _pickUpEffect.Get()) effect->SetActive(false);
    _myRigidBody = GetComponent<Rigidbody>();
}

void Orange::Spawn(Vec3 position) {
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    const float push = Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
    const float a = Random::Range(-0.2f, 0.2f);
    const float b = Random::Range(-0.4f, 0.4f);
    // Upward force dominates: 1.5 parts up against at most 0.2 along x and 0.4 along z.
    if (Rigidbody* body = _myRigidBody.Get()) body->AddForce({a * push, 1.5f * push, b * push});
    Schedule("SetPickable", 1, [this] { SetPickable(); });
}

void Orange::Update() {
    GamePlayManager* gm = _gamePlayManager.Get();
    if (!gm) return;
    const Vec3 before = transform()->position();
    const Vec3 p = gm->KeepInPlayArea(before, 0);
    // The position is written back only when clamping moved it.
    if (!(p == before)) transform()->SetPosition(p);
    if (!_pickable) return;
    GameObject* hero = gm->containObject.Get();
    if (!hero || !hero->activeInHierarchy()) return;
    if ((hero->transform()->position() - p).Length() >= _pickUpRange) return;
    if (GameObject* effect = _pickUpEffect.Get()) {
        // Detached first, since a child would vanish with the orange when it is switched off
        // below.
        effect->transform()->SetParent(nullptr);
        effect->SetActive(true);
    }
    gm->PickOrange(this);
    gameObject()->SetActive(false);
}

}  // namespace ob

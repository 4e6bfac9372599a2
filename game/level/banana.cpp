/*
 * Runs a banana from its throw to its being eaten. Awake lists it with the driver, Spawn throws it
 * and starts the timer that makes it pickable, and Update then looks for an eater each frame. The
 * driver gives the health and unlists the banana, after which Eaten hides it.
 */
#include "game/level/banana.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/control/enemy_control.h"
#include "game/data/config.h"
#include "game/level/game_play_manager.h"

namespace ob {

void Banana::Awake() {
    GamePlayManager* gm = world()->FindObjectOfType<GamePlayManager>();
    _gamePlayManager = gm;
    if (transform()->childCount() > 1) _pickUpEffect = transform()->GetChild(1)->gameObject();
    if (GameObject* effect = _pickUpEffect.Get()) effect->SetActive(false);
    _myRigidBody = GetComponent<Rigidbody>();
    if (gm) gm->BananaSpawned(transform());
}

void Banana::OnDestroy() {
    // An eaten banana was already unlisted by the driver's pick call; removing it again finds
    // nothing.
    if (GamePlayManager* gm = _gamePlayManager.Get()) gm->BananaGone(transform());
}

void Banana::Spawn(Vec3 position, int direction) {
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    const float push = Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
    const float a = Random::Range(-0.2f, 0.2f);
    // With direction -1 the forward factor lies between -0.4 and -0.2.
    const float b = Random::Range(0.2f, 0.4f) * static_cast<float>(direction);
    if (Rigidbody* body = _myRigidBody.Get()) body->AddForce({a * push, 1.5f * push, b * push});
    Schedule("SetPickable", 1, [this] { SetPickable(); });
}

void Banana::Eaten() {
    if (GameObject* effect = _pickUpEffect.Get()) {
        // Detached first, because a child of an inactive object would not show.
        effect->transform()->SetParent(nullptr);
        effect->SetActive(true);
    }
    gameObject()->SetActive(false);
}

void Banana::Update() {
    GamePlayManager* gm = _gamePlayManager.Get();
    if (!gm) return;
    const Vec3 before = transform()->position();
    const Vec3 p = gm->KeepInPlayArea(before, 1);
    // Written back only when the clamp moved it, so a banana inside the area is left to its body.
    if (!(p == before)) transform()->SetPosition(p);
    if (!_pickable) return;
    // The hero first: when the hero and an enemy reach it in the same frame,
    // the hero eats it.
    if (GameObject* hero = gm->containObject.Get();
        hero && hero->activeInHierarchy() && (hero->transform()->position() - p).Length() < _pickUpRange) {
        gm->PickBanana(_healthPercent, transform());
        Eaten();
        return;
    }
    for (const Ref<EnemyControl>& ref : gm->_activeEnemies) {
        EnemyControl* enemy = ref.Get();
        if (!enemy || !enemy->_canPickBanana || !enemy->gameObject()->activeInHierarchy()) continue;
        if ((enemy->transform()->position() - p).Length() >= _pickUpRange) continue;
        // With the default 25 percent an enemy is given 6.25.
        gm->EnemyPickedBanana(enemy, _healthPercent * 0.25f, transform());
        Eaten();
        return;
    }
}

}  // namespace ob

#pragma once
// An orange pickup: pooled inactive by the level driver at set-up, dropped by a
// defeated enemy (Spawn), pickable one second later, collected when the hero
// walks within _pickUpRange.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class GamePlayManager;
class Rigidbody;

class Orange : public Component {
  public:
    // The designer fields the content loader reads (orange_fields.cpp).
    static void Describe(ComponentDesc<Orange>& d);

    Ref<GamePlayManager> _gamePlayManager;  // found at creation
    float _pickUpRange = 1.5f;
    Ref<GameObject> _pickUpEffect;  // the second child: shown and left behind when collected
    Ref<Rigidbody> _myRigidBody;
    bool _pickable = false;
    int _orangeCount = 0;  // how many oranges it is worth

    // Creation: the driver, the effect (hidden) and the body.
    void Awake() override;
    // Every frame while active: kept inside the play area's depth (and in a
    // special-boss level its bounds); collected once pickable and near the hero.
    void Update() override;
    // Switched on at `position`, thrown up with a random sideways push; pickable
    // after 1 s of scaled time.
    void Spawn(Vec3 position);
    void SetPickable() { _pickable = true; }
};

}  // namespace ob

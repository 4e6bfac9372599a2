#pragma once
// A banana pickup: created by a breaking prop (the resource "Banana"), listed
// in the level driver's _bananaTransform at once, thrown forward (Spawn),
// eatable one second later. The hero eats it when within _pickUpRange and gets
// the full _healthPercent of its maximum health back; otherwise the first enemy
// allowed to eat bananas (_canPickBanana), in the order of the driver's
// _activeEnemies, that is within range eats it for a quarter of that.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class GamePlayManager;
class Rigidbody;

class Banana : public Component {
  public:
    // The designer fields the content loader reads (banana_fields.cpp).
    static void Describe(ComponentDesc<Banana>& d);

    Ref<GamePlayManager> _gamePlayManager;  // found at creation
    float _healthPercent = 25;              // health restored, percent of the eater's maximum
    float _pickUpRange = 1.2f;
    Ref<GameObject> _pickUpEffect;  // the second child: shown and left behind when eaten
    Ref<Rigidbody> _myRigidBody;
    bool _pickable = false;

    // Creation: the driver, the effect (hidden), the body, and the driver's
    // banana list.
    void Awake() override;
    // Every frame while active: kept inside the play area (a special-boss
    // level's bounds drawn in by 1); eaten once pickable (see the class comment).
    void Update() override;
    // Unlisted from the driver if it was never eaten.
    void OnDestroy() override;
    // Switched on at `position`, thrown up and forward along `direction`;
    // eatable after 1 s of scaled time.
    void Spawn(Vec3 position, int direction);
    void SetPickable() { _pickable = true; }

  private:
    void Eaten();
};

}  // namespace ob

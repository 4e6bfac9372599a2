#pragma once
// A hand weapon lying in the street, held by a fighter or flying after a throw
// (bat, wrench, crowbar, hammer, mallet, knife, gun: Config::WeaponNames).
//
// The weapon object carries Weapons, a Rigidbody, a collider on the layer
// "Item" (which touches the street but never a fighter) and a Flicker. Its first
// child is the model; `_broken`, when set, is a separate child shown once the
// weapon breaks.
//
//  - free: it shines, stays inside the level's depth limits and is listed in the
//    level driver's _availableWeapons, where fighters look for it;
//  - held (_picked): the fighter's hand carries it (character_weapon.cpp), its
//    body kinematic, its look the default one;
//  - thrown: it flies under physics and hunts every frame for the fighters and
//    props its box sweeps over, striking each at most once per throw; after the
//    first hit it stops hunting; on touching the street it lies free again, or,
//    with no throws left, blinks away.
//
// Hooks: Awake (creation: the body, the Flicker, the broken model hidden, the
// shine unless it was created in a hand), Start (once before its first Update:
// onto the level driver's two lists), Update (every frame while free: the depth
// clamp), OnCollisionEnter (after the physics step: landing).

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/fighter/fighter_data.h"

namespace ob {

class Rigidbody;
class Collider;
class Flicker;
class GamePlayManager;

// A look of the weapon's renderers: whether they shine as a pickable item.
struct WeaponMaterial {
    bool shine = false;
    static void Describe(RecordDesc<WeaponMaterial>& d);
};

class Weapons : public Component {
  public:
    // The designer fields the content loader reads (weapons_fields.cpp).
    static void Describe(ComponentDesc<Weapons>& d);

    // ---- designer
    bool _enemyCantPick = false;  // enemies never walk to it
    float _damage = 0;            // a blow's base damage (× the holder's weapon technique)
    float _throwDamage = 0;       // a throw's base damage (× technique, doubled when powered up)
    float _currentDamage = 0;     // what the next hit does
    float _pickUpRange = 1;
    bool _seeRange = false;             // no effect
    Hand _animationHand = Hand::Right;  // the hand its clips were made for, or Both
    int _useCount = 0;                  // landed blows left
    WeaponMaterial _defaultMaterail{false};
    WeaponMaterial _shiningMaterial{true};
    Ref<GameObject> _broken;  // optional broken model, shown when the uses run out
    std::vector<AttackO> _weaponAttacks;
    Vec2 _throwForce{};             // push of a throw: x forward, y up
    bool _instantHide = false;      // vanishes at once when a throw hits something
    float _throwCount = 1;          // throws left
    AttackO _throwAttack;           // CollSize: the flying box; the rest: the reaction
    Ref<GameObject> _attackEffect;  // optional effect restarted at each blow
    std::string _hitSound;
    std::string _breakSound;
    std::string _dropSound;

    // ---- run time
    Transform* _myTransform = nullptr;
    Ref<Rigidbody> _myRigidBody;
    Ref<Flicker> _flickerEffect;
    Ref<GamePlayManager> _gamePlayManager;
    bool _throwed = false;       // a throw is in flight until it touches the street
    bool _throwedCheck = false;  // the throw still hunts for targets
    int _throwDirection = 1;
    uint32_t HitLayerMask = 0;  // the thrower's hit mask
    Hand holdedHand = Hand::Right;
    bool _picked = false;
    bool _enemyWantsToPick = false;
    std::vector<Ref<Collider>> _hitBefore;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Contacts with the layer "Environment" only: the hunt ends; above 4 units per
    // second of relative speed the drop sound plays; a throw in flight lands.
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

    void DefaultMaterial();
    void ShiningMaterial();
    // Hides the model and shows the broken one.
    void BrokeWeapon();
    bool Broken() const;
    // Lets the weapon fly along `direction` (+1 or -1), hitting what `hitLayerMask`
    // holds. A target already in the box at release (point-blank) gets a weapon
    // that drops almost straight onto it; otherwise _throwForce pushes it.
    void Throw(int direction, uint32_t hitLayerMask);
    // Started by Throw: waits 0.01 s, then every frame (routine phase) runs
    // Check4Hit while the throw hunts.
    Routine ThrowCheck4Hit();
    void Check4Hit();
    // The colliders on HitLayerMask in the unrotated box centred on the weapon,
    // half extents (1.5, size.y, size.x / 2) along (depth, height, street).
    std::vector<Collider*> DrawHitBox(Vec2 size) const;
    // Stops the body, then pushes it (0, force.y, force.x × direction) and spins it
    // about its vertical axis, each × the fixed step × Config::FORCE_MULTIPLYER.
    void AddForce(Vec2 force, float direction);

  private:
    void SetLook(const WeaponMaterial& look);
    // Through the level's sound player, when there is one.
    void PlaySound(const std::string& name) const;
    void Land();
    Transform* model() const;
};

// Which hand a fighter takes a weapon into, by the weapon's own hands and what
// the fighter already holds (the pick-up's placement rule).
struct WeaponPlacement {
    bool allowed = false;
    Hand hand = Hand::Right;
    float pickHand = 1;  // the animator's "PickHand": -1 left, 0 both, 1 right
};
// `held` lists the hands of the weapons already held (at most two).
WeaponPlacement PlaceWeapon(Hand weaponHands, const std::vector<Hand>& held);

// A swing made with a weapon: a copy of one of its attacks, mirrored (the mirror
// flag inverted and the struck side swapped) when it is held in the other hand
// than its clips were made for.
AttackO WeaponSwing(const AttackO& source, Hand holdedHand, Hand animationHand);

}  // namespace ob

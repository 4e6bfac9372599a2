#pragma once
// A street prop that breaks: crates, barrels, box stacks, trash cans, and the
// supply crates the level drops from the sky.
//
// The prop object carries BreakableObj, a Rigidbody (kinematic while it stands
// or is carried) and a collider on the layer "DestroyableObject". Its first
// child is the intact model; its second child holds the broken pieces and a
// Flicker, and is moved under the level driver at creation so the pieces
// outlive the prop.
//
//  - standing: a fighter's blow, a fighter jumping, falling or flung into it,
//    a thrown weapon or a thrown prop breaks it;
//  - carried (_lifted, on the layer "Item"): blows and probes do not find it;
//    the carrier throws it (Throw) or lets it fall when struck (Drop);
//  - flying (_throwed, _throwedCheck): it hunts every frame for the fighters and
//    props its box sweeps over; the first that counts breaks it, hurting every
//    fighter of that sweep; touching the street breaks it as well;
//  - dropped (_throwed): it breaks when it reaches the street;
//  - broken: the pieces lie on the ground below, the break sound plays, the
//    pieces blink away after 1 s, the oranges, maybe a banana and maybe a
//    weapon pop out, and the prop switches off.
//
// Hooks: Awake (creation: the level driver, the kinematic body, the models),
// OnCollisionEnter (after the physics step: contacts with the environment end
// the hunt and break a thrown or dropped prop).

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

class BreakableObj : public Component {
  public:
    // The designer fields the content loader reads (breakable_obj_fields.cpp).
    static void Describe(ComponentDesc<BreakableObj>& d);

    // ---- designer
    std::string _breakSound;
    AnimationO _liftAnimation;           // the lifter's lifting clip
    AnimationO _liftOwerWriteAnimation;  // the lifter's idle while carrying it
    AttackO _throwAttack;                // CollSize: the flying box; the rest: the reaction it causes
    float _throwDamage = 0;              // base damage of a throw (× the thrower's weapon technique)
    float _currentDamage = 0;            // what the next hit does
    Vec2 _throwForce{2, 0.5f};           // push of a throw: x forward, y up
    int _orangeCount = 0;                // oranges inside (the level driver draws 0..4 at set-up)
    float _spawnBananaChance = 0;        // percent
    float _bananaHealthPercent = 0;      // 0 or less keeps the banana's own value
    std::vector<int> _spawnWeapons;      // weapon numbers it may let out
    float _spawnChance = 100;            // percent that one of them comes out

    // ---- run time
    Ref<GameObject> _breakeGfx;  // the broken pieces (second child, moved under the level driver)
    Ref<GamePlayManager> _gamePlayManager;
    Ref<Flicker> _flicker;
    bool _lifted = false;
    bool _throwed = false;
    bool _throwedCheck = false;
    int _throwDirection = 1;
    uint32_t HitLayerMask = 0;
    std::vector<Ref<Collider>> _hitBefore;
    Ref<Rigidbody> _myRigidBody;
    int EnvironmentLayer = 0;

    void Awake() override;
    // Contacts with the layer "Environment" only: the hunt ends and a thrown or
    // dropped prop breaks.
    void OnCollisionEnter(const Collision& collision) override;

    // Breaks the prop (see the class comment); `direction` (+1 or -1) is where
    // a banana or a weapon it lets out jumps to. A prop already broken ignores it.
    void Breake(int direction);
    // Lets the prop fly along `direction`, hitting what `hitLayerMask` holds:
    // the carrier's throw and the level's supply crates.
    void Throw(int direction, uint32_t hitLayerMask);
    // The carrier lets go: it falls a little forward and breaks on landing,
    // hunting nothing.
    void Drop(int direction);
    // Started by Throw: waits 0.01 s, then every frame (routine phase) runs
    // Check4Hit while the throw hunts.
    Routine ThrowCheck4Hit();
    void Check4Hit();
    // The colliders on HitLayerMask in the unrotated box centred on the prop,
    // half extents (1.5, size.y, size.x / 2) along (depth, height, street).
    std::vector<Collider*> DrawHitBox(Vec2 size) const;
    // Stops the body, then pushes it (0, force.y, force.x × direction) and spins
    // it about its vertical axis, each × the fixed step × Config::FORCE_MULTIPLYER.
    void AddForce(Vec2 force, float direction);

    bool Broken() const { return broken_; }

  private:
    void LetOut(Vec3 at, int direction);
    bool broken_ = false;
};

}  // namespace ob

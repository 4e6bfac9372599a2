#pragma once
// The brain of every enemy and boss, beside CharacterControl on the enemy's
// object. It drives the fighter through the same operations the hero's input
// uses: it notices the hero within its see distance, walks to its stop
// distance beside the hero, attacks at its frequencies (in percent) between
// randomised combat locks, and answers the hero's blows and grabs (guard,
// escape, a counter after a dodge).
//
// Life of an enemy:
//  - created (inactive, by the level driver or placed in the scene), its stats
//    written, _playerCharacterControl set; SetValues() then InitProc();
//  - TickProc every frame from the fighter's per-frame step;
//  - Seed() again whenever the fighter returns to IDLE after being busy;
//  - the named calls "CombatUnLock", "JumpingAttack", "DefenceOff" and
//    "Attack" (scaled time; they wait while the game is paused).
//
// The weapon and banana branches read the level driver's lists of weapons on
// the ground and bananas lying in the street.

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class CharacterControl;
class Weapons;

class EnemyControl : public Component {
  public:
    // The designer fields the content loader reads (enemy_control_fields.cpp).
    static void Describe(ComponentDesc<EnemyControl>& d);

    // ---- designer and level-driver fields
    bool _boss = false;
    float _health = 10;
    float _punchPower = 2;
    float _kickPower = 2;
    float _weaponTecnique = 0.5f;
    std::string _name;          // display name; empty: a random one by gender at set-up
    bool _seeSawRange = false;  // no effect
    float _seeDistance = 5;     // the enemy notices the hero nearer than this
    Vec2 _combatRate{1, 3};     // combat lock time range in seconds
    int _attackFreq = 50;       // percent, rolled every frame: may attack
    int _grabFreq = 10;         // percent: a close-range attack is a grab
    int _defenceFreq = 10;      // percent, inclusive: block a blow of the hero
    int _eskivFreq = 10;        // percent: dodge a face or jump attack
    int _avoidGrabFreq = 10;    // percent, inclusive: break free of the hero's first grabs
    int _jumpAttackFreq = 0;    // percent, inclusive: a jump attack at middle range
    bool _canPickWeapon = false;
    bool _canLift = false;
    bool _canAttackWhilePlayerInAir = false;
    bool _canPickBanana = false;

    // ---- run time
    Vec3 destinationPos{};
    float _stopDistance = 1;
    float _moveSpeed = 0;
    bool _combatLock = false;
    bool _iSaw = false;
    bool _jumpingAtackInProgress = false;
    Ref<Weapons> _gonnaPickWeapon;
    bool _dontMove = false;
    int _orangeCount = 0;
    std::vector<int> _orangeCounts;
    Ref<CharacterControl> _characterControl;
    Ref<CharacterControl> _playerCharacterControl;  // set before InitProc
    std::vector<Ref<Weapons>> _canPickableWeapons;

    // Set-up routine: finds the fighter, runs its set-up, then Seed(). Without a
    // CharacterControl the log says so and nothing runs.
    void InitProc();
    // Copies the stats into the fighter (the hero's formulas).
    void SetValues();
    // New stop distance and speed, and a fresh combat lock.
    void Seed();
    void CombatLock();
    void CombatUnLock();
    // The per-frame routine (see the class comment).
    void TickProc();
    // True when the enemy must not start an attack now (consumes one roll).
    bool CantCombo();
    // Acts at middle or close range; true when it acted (no walking this frame).
    bool Combat();
    // The jump attack, 0.25 s after the jump.
    void JumpingAttack();
    // Faces the hero and walks toward the destination.
    void Movement();
    // Picks the nearest free weapon nearer than the hero (with _canPickWeapon).
    void WeaponChecker();
    // The hero's blow is about to land: block it with the inclusive _defenceFreq.
    void Defence();
    void DefenceOff();
    // The hero grabs: break free with the inclusive _avoidGrabFreq.
    void AvoidGrab();
    // Block or strike back at once, even chance.
    void AvoidGrabbing();
    // A counter-attack 0.2 .. 0.5 s after a dodge.
    void AttackAfterEskiv();
    void Attack();
    void CancelJumpingAttackInvoke();

  private:
    void RaiseGuard();
    void PunchOrKick();
};

}  // namespace ob

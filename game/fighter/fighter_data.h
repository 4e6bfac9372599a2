#pragma once
// What a fighter is made of, apart from its code: the state enumeration, the
// small enumerations, the animation and attack records, and the three designer
// data assets (attack sets, reaction sets, grab sets).
//
// The assets are content files loaded once by path and shared read-only by every
// fighter that references them:
//
//   auto chain = Assets::Load<AttackSet>("anim/fighter/sets/Punches");  // reads
//   content/anim/fighter/sets/Punches.json
//
// The one exception is GrabSet::_comboInd, the position in a grab chain: it lives
// in the shared asset, so two fighters using the same grab set share it.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/describe.h"
#include "engine/core/math.h"

namespace ob {

class AnimClip;

// The fighter state. Exactly one value is current in CharacterControl::_state.
enum class AnimStates : int32_t {
    IDLE = 0,          // standing or walking, free to act
    JUMP = 1,          // jump launched
    AIR = 2,           // airborne without a jump (walked off a ledge)
    HIT = 3,           // playing a hit reaction
    KNOCKINGDOWN = 4,  // flying or falling after a knock-down hit
    KNOCKDOWN = 5,     // lying on the ground
    STANDINGUP = 6,    // getting up
    ATTACK = 7,        // performing an attack, a weapon use or a throw
    JUMPATTACK = 8,    // performing a jump attack
    PICK = 9,          // picking up a weapon
    GRAB = 10,         // holding a grabbed opponent
    GRABBED = 11,      // held by an opponent
    DEFENCE = 12,      // guarding
    DEATH = 13,        // dead
    LIFT = 14,         // lifting a breakable object
    POWERINGUP = 15,   // playing the power-up animation
    ROLEFIGHT = 16,    // in a role-fight move (set only by the animator's ChangeState hook)
    LONGKICKS = 17,    // in a long-kick move (set only by the animator's ChangeState hook)
};

// Is `state` one of `set`? The fighter's gates read as a list of states.
inline bool StateIn(AnimStates state, std::initializer_list<AnimStates> set) {
    for (AnimStates s : set)
        if (state == s) return true;
    return false;
}

// Where an attack lands; selects the victim's reaction family. JumpAttack also
// selects the jump-attack hit loop.
enum class AttackType : int32_t {
    FaceAttack = 0,
    BoddyAttack = 1,
    LegAttack = 2,
    GroundAttack = 3,
    JumpAttack = 4
};

// Which side of the victim's body a blow comes from.
enum class AttackDirection : int32_t { Left = 0, Right = 1 };

// Which hand holds a weapon, or which hand a weapon's animations were made for.
enum class Hand : int32_t { Left = 0, Right = 1, Both = 2 };

// The fighter's gender. A female fighter's voice sounds carry the prefix "F".
enum class cinsiyet : int32_t { Male = 0, Female = 1 };

template <>
struct EnumTraits<AnimStates> {
    static constexpr const char* names[] = {
        "IDLE",       "JUMP",   "AIR",        "HIT",        "KNOCKINGDOWN", "KNOCKDOWN",
        "STANDINGUP", "ATTACK", "JUMPATTACK", "PICK",       "GRAB",         "GRABBED",
        "DEFENCE",    "DEATH",  "LIFT",       "POWERINGUP", "ROLEFIGHT",    "LONGKICKS"};
};
template <>
struct EnumTraits<AttackType> {
    static constexpr const char* names[] = {"FaceAttack", "BoddyAttack", "LegAttack", "GroundAttack",
                                            "JumpAttack"};
};
template <>
struct EnumTraits<AttackDirection> {
    static constexpr const char* names[] = {"Left", "Right"};
};
template <>
struct EnumTraits<Hand> {
    static constexpr const char* names[] = {"Left", "Right", "Both"};
};
template <>
struct EnumTraits<cinsiyet> {
    static constexpr const char* names[] = {"Male", "Female"};
};

// One animation as a fighter plays it.
struct AnimationO {
    std::shared_ptr<const AnimClip> _animation;
    float _animationSpeed = 1;  // playback speed factor (1 = as authored)
    bool _mirrorAnimation = false;

    static void Describe(RecordDesc<AnimationO>& d);
};

// One attack.
struct AttackO {
    AnimationO Attack;  // the attacker's animation
    AttackType _attackType = AttackType::FaceAttack;
    AttackDirection _attackDirection = AttackDirection::Left;
    float _hitPosition = 0;  // height above the victim's model origin where hit and guard effects appear
    bool _poweredAttack = false;
    bool _knockDown = false;
    Vec2 CollSize{};  // hit box: x = reach along the street in front of the attacker, y = half height
    std::vector<AnimationO> _customReactions;  // when not empty the victim plays one of these instead

    static void Describe(RecordDesc<AttackO>& d);
};

// A designer asset: a chain (combo style) or a pool of attacks.
struct AttackSet {
    bool _comboStyle = false;  // true: the attack at the fighter's combo index; false: a random one
    std::vector<AttackO> _attacks;

    static void Describe(RecordDesc<AttackSet>& d);
};

// A designer asset: eighteen pools of reactions; one animation is drawn at random
// from the pool that fits the hit.
struct ReactionSet {
    std::vector<AnimationO> _leftFaceWeak, _rightFaceWeak, _leftFaceHeavy, _rightFaceHeavy;
    std::vector<AnimationO> _leftBodyWeak, _rightBodyWeak, _leftBodyHeavy, _rightBodyHeavy;
    std::vector<AnimationO> _leftLegWeak, _rightLegWeak, _leftLegHeavy, _rightLegHeavy;
    std::vector<AnimationO> _ground;                          // hit while lying down
    std::vector<AnimationO> _leftFaceEskiv, _rightFaceEskiv;  // dodges
    std::vector<AnimationO> _diesGround;                      // dying while down or falling
    std::vector<AnimationO> _diesStandingUp;                  // dying while getting up
    std::vector<AnimationO> _diesStand;                       // dying on the feet

    static void Describe(RecordDesc<ReactionSet>& d);
};

// One step of a grab chain: a move of the grabber and the held fighter's reaction.
struct GrabAnimations {
    std::shared_ptr<const AnimClip> Attack;
    std::shared_ptr<const AnimClip> AttackIdle;  // none keeps the previous hold loop
    std::shared_ptr<const AnimClip> Reaction;
    std::shared_ptr<const AnimClip> ReactionIdle;  // none keeps the previous loop
    float _animSpeed = 1;
    float _hitPosition = 0;

    static void Describe(RecordDesc<GrabAnimations>& d);
};

// A designer asset: a grab chain.
struct GrabSet {
    float _grapPosition = 0;  // how far in front of the grabber the held fighter is held
    float _releaseTime = 0;   // seconds between two steps before the held fighter breaks free
    std::vector<GrabAnimations> _grabbCombos;
    GrabAnimations _escape;
    // The position in _grabbCombos. Shared by every fighter using this set, and the
    // one field of a shared asset that play changes (hence mutable).
    mutable int _comboInd = 0;

    static void Describe(RecordDesc<GrabSet>& d);
};

// The three designer assets load from content/<path>.json, strictly, as records.
template <>
struct AssetLoader<AttackSet> {
    static std::shared_ptr<AttackSet> Load(const std::string& path);
};
template <>
struct AssetLoader<ReactionSet> {
    static std::shared_ptr<ReactionSet> Load(const std::string& path);
};
template <>
struct AssetLoader<GrabSet> {
    static std::shared_ptr<GrabSet> Load(const std::string& path);
};

}  // namespace ob

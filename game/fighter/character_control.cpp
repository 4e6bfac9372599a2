// The fighter's set-up, its per-frame steps, health, pushes, animation operations,
// effects and sounds. Walking, turning, jumping and contacts are in
// character_movement.cpp.
#include "game/fighter/character_control.h"

#include "engine/anim/animator_component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/audio/game_sounds.h"
#include "game/audio/make_noise.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/data/config.h"
#include "game/fighter/animation_events.h"
#include "game/fighter/flicker.h"
#include "game/level/cam_shake.h"
#include "game/level/game_play_manager.h"
#include "game/ui/hud_script.h"

namespace ob {

namespace {

// The layer of that name in the project settings; a missing one is an authoring
// error of the project, reported once per fighter set-up.
int LayerNamed(const World& world, std::string_view name, const std::string& who) {
    if (auto index = world.project().LayerIndex(name)) return *index;
    Log::Error(who + ": the project has no layer \"" + std::string(name) + "\"");
    return -1;
}

GameObject* CreateEffect(World& world, std::string_view resource, const std::string& who) {
    PrefabRef prefab = Resources::Load(std::string(resource));
    // A missing resource leaves the caller's slot empty; RestartEffect ignores an empty slot, so
    // the fighter still works without that effect.
    if (!prefab) {
        Log::Error(who + ": no resource \"" + std::string(resource) + "\"");
        return nullptr;
    }
    return world.Instantiate(*prefab, Vec3{}, Quat::Identity());
}

}  // namespace

bool CharacterControl::IsHero() const {
    // True only once InitProc has stored the player control; before that a hero also answers
    // false.
    return static_cast<bool>(_playerControl);
}

Animator* CharacterControl::animator() const {
    return _animator.Get();
}

Transform* CharacterControl::modelNode() const {
    return _animatorTransform.Get();
}

PhysicsSystem* CharacterControl::physics() const {
    return PhysicsSystem::Of(world());
}

// ---------------------------------------------------------------- set-up

void CharacterControl::InitProc() {
    // The order of the steps matters: the player's values are computed before the damages that use
    // them, and EnemyLayer is set before the hit mask is built from it.
    World& w = *world();
    const std::string& who = gameObject()->name();

    // 1. Root and body.
    _myTransform = transform();
    _myRigidbody = GetComponent<Rigidbody>();

    // 2. Animator, with this fighter's own override table, and the model node.
    if (Animator* a = gameObject()->GetComponentInChildren<Animator>()) {
        // SetAnimationState swaps clips by slot name, so the table must belong to this fighter
        // alone.
        a->ResetOverrides();
        _animator = a;
        _animatorTransform = a->transform();
    } else {
        Log::Error(who + ": CharacterControl found no Animator on the fighter or below it");
    }

    // 3. The animation events below and the blink-out on the object.
    _animationEvents = gameObject()->GetComponentInChildren<AnimationEvents>(true);
    if (!_animationEvents)
        Log::Error(who + ": CharacterControl found no AnimationEvents on the fighter or below it");
    _flicker = GetComponent<Flicker>();

    // 4. The blob shadow lives at the scene root, so it neither turns nor moves
    //    with the fighter.
    if (GameObject* shadow = CreateEffect(w, "Shadow", who)) {
        shadow->transform()->SetParent(nullptr);
        _ShadowTransform = shadow;
    }

    // 5. Effects, hidden until used.
    struct EffectSlot {
        const char* resource;
        Ref<GameObject>* field;
    };
    for (EffectSlot e :
         {EffectSlot{"HitEffect", &HitEffect}, EffectSlot{"DefendEffect", &DefendEffect},
          EffectSlot{"DustEffectJump", &DustEffectJump}, EffectSlot{"DustEffectLand", &DustEffectLand}}) {
        GameObject* effect = CreateEffect(w, e.resource, who);
        // RestartEffect switches the object on when it is needed; left active, the effect would
        // show at the origin where it was created.
        if (effect) effect->SetActive(false);
        *e.field = effect;
    }
    if (GameObject* custom = _customHitEffect.Get()) custom->SetActive(false);

    // 6. Voice prefix.
    _femalePrefix = _cinsiyet == cinsiyet::Female ? std::string(kFemaleVoicePrefix) : std::string();

    PlayerControl* player = GetComponent<PlayerControl>();
    if (!player) {
        // 7. An enemy: its opponent is the hero, and it starts facing -z.
        EnemyLayer = LayerNamed(w, "Player", who);
        _enemyControl = GetComponent<EnemyControl>();
        if (EnemyControl* enemy = _enemyControl.Get()) {
            // A name set beforehand is kept; only an empty one is filled from the list that fits
            // the fighter.
            if (enemy->_name.empty()) {
                const auto& names = _cinsiyet == cinsiyet::Female ? Config::FemaleNames : Config::MaleNames;
                enemy->_name =
                    std::string(names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))]);
            }
        } else {
            Log::Error(who + ": an enemy fighter without an EnemyControl");
        }
        // _rot and _direction describe the same facing and must agree: 180 goes with -1, 0 with 1.
        _rot = 180;
        _direction = -1;
    } else {
        // 8. The hero.
        EnemyLayer = LayerNamed(w, "Enemy", who);
        _playerControl = player;
        // This has to run first, as the health, powers and weapon technique below are read from
        // the player afterwards.
        player->SetValues();
        _maximumHealth = _currentHealth = player->_healthU;
        // With punch and kick powers of 30, a punch does 10, a kick 15 and a grab their average,
        // 12.5.
        _punchDamage = player->_punchPowerU / 3;
        _kickDamage = player->_kickPowerU * 0.5f;
        _grabDamage = (_punchDamage + _kickDamage) * 0.5f;
        _weaponDamageMuliplyer = player->_weaponTecniqueU;
        // Power-up glow in both hands.
        struct HandSlot {
            TransformRef holder;
            Ref<GameObject>* field;
            const char* name;
        };
        for (HandSlot h : {HandSlot{LeftHandWeaponHolder, &powerUpEffectLeft, "LeftHandWeaponHolder"},
                           HandSlot{RightHandWeaponHolder, &powerUpEffectRight, "RightHandWeaponHolder"}}) {
            Transform* holder = h.holder.Get();
            if (!holder) {
                // One missing hand is logged and skipped, and the other still gets its glow.
                Log::Error(who + ": the hero has no " + h.name);
                continue;
            }
            GameObject* effect = CreateEffect(w, "PowerUpEffect", who);
            if (!effect) continue;
            effect->transform()->SetParent(holder, false);
            effect->transform()->SetLocalPosition({});
            // The glow is sized from the holder's own scale: a holder at 20 gives 1, one at 10
            // gives 0.5.
            float scale = holder->localScale().x / 20;
            effect->transform()->SetLocalScale({scale, scale, scale});
            effect->SetActive(false);
            *h.field = effect;
        }
        _direction = 1;
        _rot = 0;
    }

    // 9. Layers of the hit test.
    DestroyableObjectLayer = LayerNamed(w, "DestroyableObject", who);
    EnvironmentLayer = LayerNamed(w, "Environment", who);
    // The mask holds props and the opponent's layer only, so the hit box query leaves out the
    // layer of the fighter's own side.
    HitLayerMask = LayerBit(DestroyableObjectLayer) | LayerBit(EnemyLayer);

    // 10. Starting weapons.
    AlreadyHasWeapon();
}

void CharacterControl::Start() {
    // Must come before SetLocomotionAnimationStates, which multiplies the idle and walk speeds by
    // it.
    _powerUpSpeedMultiplyer = 1;
    if (Animator* a = gameObject()->GetComponentInChildren<Animator>()) {
        // The reset drops the clips set so far, so idle and walk are assigned again after it.
        a->ResetOverrides();
        _animator = a;
        _animatorTransform = a->transform();
    }
    SetLocomotionAnimationStates();
}

// ---------------------------------------------------------------- per-frame steps

void CharacterControl::Update() {
    // This stops the whole frame step, the player's or enemy's own tick included.
    if (_dontRun) return;
    // An action lock can only outlive its action while one of these states lasts.
    if (_state != AnimStates::ATTACK && _state != AnimStates::PICK && _state != AnimStates::LIFT) {
        // An attack cut short by a hit may never reach its AttackLock event; without this the
        // fighter could not attack again. Dropping _backAttack also cancels the turn that was
        // waiting for that event.
        _attackLock = false;
        _backAttack = false;
    }
    SetAnimFloat("GroundDist", DistanceToGround());
    CheckWeaponInRange();
    GrabCheck();
    // The root takes over the animation's movement before the shadow and footing steps, so both
    // work with this frame's position.
    TransferRootMotion();
    PlaceShadow();
    KeepFooting();
    // The control ticks last, so its decisions rest on the values refreshed above. A fighter with
    // a player control never ticks an enemy control.
    if (PlayerControl* player = _playerControl.Get())
        player->TickProc();
    else if (EnemyControl* enemy = _enemyControl.Get())
        enemy->TickProc();
}

void CharacterControl::TransferRootMotion() {
    Transform* model = modelNode();
    if (!model) return;
    const Vec3 offset = model->localPosition();
    if (offset == Vec3{}) return;
    // The offset is zeroed once it has been read; otherwise the same offset would be added to the
    // root again on the next frame. An offset of (0.1, 0, 0.3) passes on (0, 0, 0.3), and the 0.1
    // is discarded.
    model->SetLocalPosition({});
    // Along the street and up only: animations never carry a fighter in depth.
    transform()->Translate({0, offset.y, offset.z});
}

// ---------------------------------------------------------------- state and health

void CharacterControl::ToIDLE() {
    if (_dontRun) return;
    // A ToIdle event from a clip that was interrupted must not end a jump, a fall, a hold or
    // death. These states also return before the health check, so a held fighter with no health
    // left does not start to die here.
    switch (_state) {
        case AnimStates::IDLE:
        case AnimStates::JUMP:
        case AnimStates::KNOCKINGDOWN:
        case AnimStates::GRABBED:
        case AnimStates::DEATH:
            return;
        default:
            break;
    }
    // Death on the feet begins here, when the fighter would return to idle, not in SetHealth,
    // which only changes the number.
    if (_currentHealth <= 0) {
        const ReactionSet* reactions = _reactions.get();
        if (reactions && !reactions->_diesStand.empty()) {
            const int pick = Random::Range(0, static_cast<int>(reactions->_diesStand.size()));
            SetAnimationState("Die", reactions->_diesStand[static_cast<size_t>(pick)]);
        } else {
            Log::Error(gameObject()->name() + ": the reaction set has no _diesStand animation");
        }
        // Set even when no death animation was found, so the fighter still counts as dead and
        // later calls return early.
        SetAnimBool("Death", true);
        _state = AnimStates::DEATH;
        return;
    }
    _iamGrabbed = false;
    _state = AnimStates::IDLE;
    // These are bools, which stay set until cleared, unlike triggers; leaving them on would keep
    // the animator in the fall or jump attack.
    SetAnimBool("KnockingDown", false);
    SetAnimBool("JumpAttacking", false);
    // An enemy that was busy decides afresh: new stop distance, speed and lock.
    if (EnemyControl* enemy = _enemyControl.Get(); enemy && enemy->_dontMove) {
        enemy->_dontMove = false;
        enemy->Seed();
    }
}

void CharacterControl::SetHealth(float delta) {
    // Negative deltas hurt and positive ones heal, held to 0 .. _maximumHealth: with a maximum of
    // 100 and 30 left, -50 gives 0 and +90 gives 100.
    float health = _currentHealth + delta;
    if (health < 0) health = 0;
    if (health > _maximumHealth) health = _maximumHealth;
    _currentHealth = health;
    // Every change of an enemy's health, heals included, is a hit of the combo counter.
    if (_enemyControl)
        if (HUDScript* hud = world()->FindObjectOfType<HUDScript>()) hud->HitTextEffect(_direction);
    SetUIHealth();
}

void CharacterControl::SetUIHealth() {
    // The gameplay scene's HUD; a scene without one shows nothing.
    HUDScript* hud = world()->FindObjectOfType<HUDScript>();
    // The health itself is already stored by this point, so a scene without a HUD loses only the
    // display.
    if (!hud) return;
    if (_playerControl)
        hud->ChangePlayerHealth(_maximumHealth, _currentHealth);
    else if (EnemyControl* enemy = _enemyControl.Get())
        hud->ChangeEnemyStatus(_maximumHealth, _currentHealth, enemy->_name, gameObject());
}

void CharacterControl::AddForce(Vec2 force) {
    Rigidbody* body = _myRigidbody.Get();
    if (!body) return;
    // The old velocity is cleared so that a push has the same strength whether the fighter was
    // standing, running or already flying.
    body->SetVelocity({});
    const float k = Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
    // force.x acts along the street in the direction of the last blow, and depth gets nothing: {2,
    // 1} with direction -1 becomes {0, k, -2k}.
    body->AddForce({0, force.y * k, force.x * static_cast<float>(_attackDirection) * k}, ForceMode::Force);
}

void CharacterControl::CancelStandUpInvoke() {
    Cancel("StandUp");
}

// ---------------------------------------------------------------- animation operations

void CharacterControl::SetAnimationState(const std::string& slot, const AnimationO& anim) {
    Animator* a = animator();
    if (!a) return;
    // The slot name is the prefix of the animator parameters: "Attack" sets "AttackSpeed" and
    // "AttackMirror", replaces the clip "Attack" and fires the trigger "Attack". The trigger comes
    // last, so the state is entered with its new clip and speed.
    a->SetFloat(slot + "Speed", anim._animationSpeed * _powerUpSpeedMultiplyer);
    a->SetBool(slot + "Mirror", anim._mirrorAnimation);
    a->SetOverride(slot, anim._animation);
    a->SetTrigger(slot);
}

void CharacterControl::SetLocomotionAnimationStates() {
    Animator* a = animator();
    if (!a) return;
    // No trigger is fired, since only the contents of the two slots change. The multiplier is read
    // at the time of the call, so a later change of it needs another call to reach these speeds.
    a->SetFloat("IdleSpeed", _idle._animationSpeed * _powerUpSpeedMultiplyer);
    a->SetBool("IdleMirror", _idle._mirrorAnimation);
    a->SetOverride("Idle", _idle._animation);
    a->SetFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
    a->SetBool("WalkMirror", _walk._mirrorAnimation);
    a->SetOverride("Walk", _walk._animation);
}

void CharacterControl::SetAnimTrigger(std::string_view name) {
    if (Animator* a = animator()) a->SetTrigger(std::string(name));
}

void CharacterControl::SetAnimBool(std::string_view name, bool value) {
    if (Animator* a = animator()) a->SetBool(std::string(name), value);
}

void CharacterControl::SetAnimFloat(std::string_view name, float value) {
    if (Animator* a = animator()) a->SetFloat(std::string(name), value);
}

void CharacterControl::ResetTriggers() {
    // A trigger stays pending until a transition uses it, so one left from an interrupted action
    // could start that action later. "Death" and "KnockingDown" are not touched here.
    Animator* a = animator();
    if (!a) return;
    for (const char* trigger : {"Attack", "Reaction", "Die", "PickUp", "Lift", "KnockDown", "Throw"})
        a->ResetTrigger(trigger);
    a->SetBool("JumpAttacking", false);
    a->SetBool("Jump", false);
}

// ---------------------------------------------------------------- effects and sound

void CharacterControl::RestartEffect(const Ref<GameObject>& effect, Vec3 position) {
    GameObject* e = effect.Get();
    if (!e) return;
    // The position is set before the effect is switched on, so it does not start at its old place.
    // Switching it off first matters when it is still active from the last use, as SetActive(true)
    // alone would then change nothing.
    e->transform()->SetPosition(position);
    e->SetActive(false);
    e->SetActive(true);
}

void CharacterControl::ShowDustEffectLand() {
    Transform* model = modelNode();
    // The dust appears under the model, or at the root if the fighter has no model node.
    RestartEffect(DustEffectLand, model ? model->position() : transform()->position());
}

void CharacterControl::ShowDustEffectJump() {
    Transform* model = modelNode();
    RestartEffect(DustEffectJump, model ? model->position() : transform()->position());
}

void CharacterControl::PlaySound(const std::string& name) const {
    // Without a manager or its MakeNoise the sound is silently skipped.
    if (GamePlayManager* gm = _gamePlayManager.Get())
        if (MakeNoise* noise = gm->_makeNoise.Get()) noise->PlaySFX(name);
}

void CharacterControl::PlayVoice(std::string_view name) const {
    // Only voices get the prefix, which is empty unless the fighter is female; shared sounds such
    // as "GunShot" go straight to PlaySound.
    PlaySound(_femalePrefix + std::string(name));
}

void CharacterControl::ShakeCamera(float scale) const {
    // The routine is started on the CamShake rather than on the fighter, so the shake is not tied
    // to the fighter's own routines.
    if (GamePlayManager* gm = _gamePlayManager.Get())
        if (CamShake* shake = gm->_camShake.Get()) shake->StartRoutine(shake->DoShake(scale));
}

}  // namespace ob

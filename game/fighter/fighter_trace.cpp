/*
 * Finds changes in fighters by polling. At the end of each frame EndFrame compares the state and
 * health of each CharacterControl with the copy in seen_, reports what differs and then overwrites
 * the copy, so changes that cancel out within a frame leave no event. The constructor registers
 * the object with the world and the destructor removes it, so the world must outlive it. StateHash
 * and HeroHealth are static and need no instance.
 */
#include "game/fighter/fighter_trace.h"

#include <cstring>

#include "engine/core/describe.h"
#include "engine/core/trace.h"
#include "game/fighter/character_control.h"

namespace ob {

namespace {
// Index in the high half, generation in the low: index 5, generation 2 gives 0x0000000500000002.
// An object that reuses an index under a new generation therefore gets its own entry in seen_.
uint64_t Key(const GameObject* o) {
    ObjectId id = o->Id();
    return (uint64_t(id.index) << 32) | id.generation;
}
// FNV-1a over raw bytes: the same floats give the same hash on every run.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        // The XOR must come before the multiply; that order is what makes this the 1a variant. h
        // carries over between calls, so the order of Mix calls is part of the result.
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
}
}  // namespace

FighterTrace::FighterTrace(World& world) : world_(world) {
    world.AddSystem(this);
}
FighterTrace::~FighterTrace() {
    world_.RemoveSystem(this);
}

uint64_t FighterTrace::StateHash(World& world) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (CharacterControl* c : world.FindObjectsOfType<CharacterControl>(true)) {
        Vec3 p = c->transform()->position();
        int state = static_cast<int>(c->_state);
        Mix(h, c->name().data(), c->name().size());
        // Bytes are hashed, not values, so 0.0 and -0.0 count as different.
        Mix(h, &p, sizeof p);
        Mix(h, &state, sizeof state);
        Mix(h, &c->_currentHealth, sizeof c->_currentHealth);
    }
    return h;
}

std::optional<float> FighterTrace::HeroHealth(World& world) {
    for (CharacterControl* c : world.FindObjectsOfType<CharacterControl>(true))
        if (c->IsHero()) return c->_currentHealth;
    return std::nullopt;
}

void FighterTrace::EndFrame(World& world) {
    const bool tracing = Trace::Enabled();
    for (CharacterControl* c : world.FindObjectsOfType<CharacterControl>(true)) {
        GameObject* o = c->gameObject();
        int state = static_cast<int>(c->_state);
        // try_emplace leaves an existing entry alone. A fresh one starts with the current values,
        // so a fighter's first frame reports no change.
        auto [it, fresh] = seen_.try_emplace(Key(o), Seen{state, c->_currentHealth});
        Seen& s = it->second;
        // The hero's fighting stats as the level set them up (its upgrades included).
        if (tracing && fresh && c->IsHero())
            Trace::Event("hero")
                .Str("fighter", o->name())
                .Int("id", o->Id().index)
                .Num("max", c->_maximumHealth)
                .Num("punch", c->_punchDamage)
                .Num("kick", c->_kickDamage)
                .Num("weapon", c->_weaponDamageMuliplyer);
        // Counts the change into DEATH, not the state itself, so a body lying dead for many frames
        // adds one. A fighter already dead when first seen is not counted.
        if (!fresh && s.state != state && c->_state == AnimStates::DEATH && !c->IsHero()) ++enemiesDefeated_;
        if (tracing && !fresh && s.state != state) {
            Trace::Event("state")
                .Str("fighter", o->name())
                .Int("id", o->Id().index)
                .Str("from", EnumName(static_cast<AnimStates>(s.state)))
                .Str("to", EnumName(c->_state));
            if (c->_state == AnimStates::DEATH)
                Trace::Event("death").Str("fighter", o->name()).Int("id", o->Id().index);
        }
        if (tracing && !fresh && s.health != c->_currentHealth) {
            Trace::Event("health")
                .Str("fighter", o->name())
                .Int("id", o->Id().index)
                .Num("max", c->_maximumHealth)
                .Num("current", c->_currentHealth)
                .Num("change", c->_currentHealth - s.health);
        }
        // Must follow the comparisons above, and runs without tracing too, since the defeat count
        // needs the previous state.
        s = {state, c->_currentHealth};
    }
    if (tracing && world.time().frameCount % 60 == 0) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(StateHash(world)));
        Trace::Event("hash").Str("fighters", hex);
    }
}

}  // namespace ob

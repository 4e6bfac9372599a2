#pragma once
// What the trace tells about fighters: every change of a fighter's state
// ("state", with the old and new state names), of its health ("health", with
// maximum, current and change) and its death ("death"), seen at the end of each
// frame; the hero's fighting stats when it is first seen ("hero": maximum
// health, punch and kick damage, weapon multiplier, upgrades included); and once a second a "hash" of every
// fighter's position, state and health, so two runs that part ways are found at the first differing second.
// It also counts the enemies that died (for the run's summary), trace or not.

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/core/world.h"

namespace ob {

class FighterTrace : public WorldSystem {
  public:
    explicit FighterTrace(World& world);
    ~FighterTrace() override;
    void EndFrame(World& world) override;
    // The hash of the fighters as they are now (also used by tests).
    static uint64_t StateHash(World& world);
    int enemiesDefeated() const { return enemiesDefeated_; }
    // The hero's health now, if there is a hero.
    static std::optional<float> HeroHealth(World& world);

  private:
    struct Seen {
        int state;
        float health;
    };
    World& world_;
    std::unordered_map<uint64_t, Seen> seen_;
    int enemiesDefeated_ = 0;
};

}  // namespace ob

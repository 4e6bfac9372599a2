#pragma once
// The outside-world services a run starts once, in the background: each service
// adds a starter, and the first InitializeAsync starts them one per frame at the
// end of the frame (phase 8, EndFrame), so the start-up scenes never wait for
// them. A starter reports a failure by throwing; the failure is logged once,
// "game services: NAME did not start: REASON", and the run goes on without it.
// Later InitializeAsync calls change nothing: the services start once per run.
//
//   GameServices services;                 // a world system, added by the runtime
//   world.AddSystem(&services);
//   services.Add("device", [&](const std::string& environment) { ... throw on failure; });
//   GameServices::Current()->InitializeAsync("production");  // from the initialiser component
//
// Starters run on the main thread. `environment` names the deployment the
// services talk to ("production" unless the scene says otherwise).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/device/settings.h"

namespace ob {

class GameServices : public WorldSystem {
  public:
    using Starter = std::function<void(const std::string& environment)>;
    enum class State { Waiting, Starting, Done };

    GameServices();
    ~GameServices() override;  // clears Current() if it points here
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    void Add(std::string name, Starter start);
    void InitializeAsync(const std::string& environment);
    void EndFrame(World&) override;

    State state() const { return state_; }
    const std::string& environment() const { return environment_; }
    // The services that started and those that failed, in the order they ran.
    const std::vector<std::string>& started() const { return started_; }
    const std::vector<std::string>& failed() const { return failed_; }

    static GameServices* Current() { return current_; }
    static void SetCurrent(GameServices* services) { current_ = services; }

  private:
    struct Service {
        std::string name;
        Starter start;
    };
    std::vector<Service> services_;
    size_t next_ = 0;
    State state_ = State::Waiting;
    std::string environment_;
    std::vector<std::string> started_, failed_;
    static inline GameServices* current_ = nullptr;
};

// The device's own start: the product settings must name a package id and
// https addresses the opener accepts (an empty address is a service the product
// does without). Throws std::runtime_error naming the first bad setting, never
// its value.
void CheckProductSettings(const ProductSettings& settings);

}  // namespace ob

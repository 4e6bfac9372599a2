// Named calls and routines.
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ob {
namespace {

using test::WorldFixture;

struct Owner : Component {};

class CoreTiming : public WorldFixture {
  protected:
    Owner* owner = world.CreateObject("owner")->AddComponent<Owner>();
    std::vector<std::string> log;
};

// [Core][NamedCalls] Scheduling a name again replaces the pending call.
TEST_F(CoreTiming, RescheduledCallReplacesThePendingOne) {
    owner->Schedule("Hit", 0.5f, [&] { log.push_back("first"); });
    Simulate(0.25);
    owner->Schedule("Hit", 0.5f, [&] { log.push_back("second"); });
    Simulate(0.4);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(owner->IsScheduled("Hit"));
    Simulate(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
    EXPECT_FALSE(owner->IsScheduled("Hit"));
}

// [Core][NamedCalls] Calls count scaled time: at time scale 0 they wait.
TEST_F(CoreTiming, NamedCallsWaitWhilePaused) {
    owner->Schedule("Go", 0.1f, [&] { log.push_back("go"); });
    world.SetTimeScale(0);
    Simulate(1.0);
    EXPECT_TRUE(log.empty());
    world.SetTimeScale(1);
    Simulate(0.2);
    EXPECT_EQ(log.size(), 1u);
}

// [Core][NamedCalls] Calls keep running while their object is inactive, and die with it.
TEST_F(CoreTiming, NamedCallsRunWhileInactiveAndDieWithTheObject) {
    owner->Schedule("Wake", 0.1f, [&] { log.push_back("wake"); });
    owner->gameObject()->SetActive(false);
    Simulate(0.2);
    EXPECT_EQ(log.size(), 1u);
    owner->Schedule("Late", 0.1f, [&] { log.push_back("late"); });
    world.Destroy(owner->gameObject());
    Simulate(0.3);
    EXPECT_EQ(log.size(), 1u);
}

// [Core][NamedCalls] Cancel, CancelAll and repeating calls.
TEST_F(CoreTiming, CancelAndRepeat) {
    int ticks = 0;
    owner->ScheduleRepeating("Tick", 0.1f, 0.2f, [&] { ++ticks; });
    owner->Schedule("Gone", 0.05f, [&] { log.push_back("gone"); });
    owner->Cancel("Gone");
    Simulate(0.55);  // 0.1, 0.3, 0.5
    EXPECT_EQ(ticks, 3);
    owner->CancelAll();
    Simulate(1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(log.empty());
}

Routine Waits(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await Seconds(0.5);
    log->push_back("scaled");
    co_await RealSeconds(0.5);
    log->push_back("real");
    co_await NextFrame();
    log->push_back("frame");
}

// [Core][Routines] Real-time waits finish during a pause; scaled waits do not.
TEST_F(CoreTiming, RealTimeWaitsFinishDuringAPause) {
    owner->StartRoutine(Waits(&log));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    Simulate(0.6);
    EXPECT_EQ(log.back(), "scaled");
    world.SetTimeScale(0);
    Simulate(0.6);
    EXPECT_EQ(log.back(), "frame");
}

// [Core][Routines] Deactivating the object stops its routines; so does StopRoutine.
TEST_F(CoreTiming, DeactivationStopsRoutines) {
    owner->StartRoutine(Waits(&log));
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    Simulate(2);
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    log.clear();
    RoutineHandle h = owner->StartRoutine(Waits(&log));
    owner->StopRoutine(h);
    Simulate(2);
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    EXPECT_EQ(world.routines().Count(), 0u);
}

// [Core][Routines] Until checks once a frame; a routine may await another; a routine may
// destroy its own object.
TEST_F(CoreTiming, UntilAwaitAndSelfDestroy) {
    bool flag = false;
    RoutineHandle first = owner->StartRoutine([](bool* f, std::vector<std::string>* l) -> Routine {
        co_await Until([f] { return *f; });
        l->push_back("until");
    }(&flag, &log));
    owner->StartRoutine([](RoutineHandle other, std::vector<std::string>* l, Owner* self) -> Routine {
        co_await other;
        l->push_back("after");
        self->world()->Destroy(self->gameObject());
        co_await NextFrame();
        l->push_back("never");
    }(first, &log, owner));
    Step(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"until", "after"}));
}

}  // namespace
}  // namespace ob

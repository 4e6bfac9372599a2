#pragma once
// Runs the routines of every component. Internal to the world; components use
// Component::StartRoutine and friends.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace ob {

class RoutineRunner {
  public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Starts a routine owned by `owner`, running it to its first wait now.
    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over (phase 5). Routines started while
    // this runs wait for the next frame.
    void ResumeDue(double scaledNow, double realNow, int64_t frame);
    size_t Count() const;

  private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
        // A copy of the wait's kind and clock value, so the frame loop need not
        // touch coroutine frames that are not due.
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        double waitUntil = 0;
    };
    bool Ready(const Entry& e, double scaledNow, double realNow, int64_t frame) const;
    // Entries are only appended while routines run, so an index stays valid.
    void Resume(size_t index);
    void Sweep();
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // >0 while a routine body runs: destroying frames is deferred
};

}  // namespace ob

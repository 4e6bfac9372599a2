/*
 * Starts coroutines, resumes those whose wait is over and destroys the finished ones. A co_await
 * writes a RoutineWait into the promise and suspends; ResumeDue later hands each entry to Ready,
 * which judges that wait, and Resume runs the body on to its next wait. Stopping only marks an
 * entry, and Sweep frees it once no body is on the stack. Ids grow with each start, and entries_
 * stays in id order.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine_runner.h"
#include "engine/core/world.h"

namespace ob {

// The exception ends here: the coroutine goes on to its final suspend, so Resume sees done() and
// marks the entry stopped like a normal finish. Anything awaiting it then continues.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

namespace routine_detail {
double ScaledClock() {
    return World::Current() ? World::Current()->time().time : 0;
}
double RealClock() {
    return World::Current() ? World::Current()->time().unscaledTime : 0;
}
int64_t FrameCount() {
    return World::Current() ? World::Current()->time().frameCount : 0;
}
}  // namespace routine_detail

bool AwaitRoutine::await_ready() const {
    World* w = World::Current();
    // True means no suspension, so awaiting a routine that has already ended carries straight on.
    return !w || !w->routines().IsRunning(other);
}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineRunner::Start(ObjectId owner, Routine routine) {
    // Release hands over the frame, so the Routine parameter's destructor no longer destroys it;
    // from here the entry owns it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner, h});
    // Run to the first wait now. The vector may grow while it runs (nested
    // starts), so find the entry again by id afterwards.
    Resume(entries_.size() - 1);
    Sweep();
    return {id};
}

void RoutineRunner::Resume(size_t index) {
    // The handle is copied out because a nested start can reallocate entries_ during resume. For
    // the same reason the entry is looked up again by index afterwards.
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    ++depth_;
    h.resume();  // may start or stop anything, including this routine
    --depth_;
    Entry& e = entries_[index];
    e.running = false;
    if (h.done()) {
        e.stopped = true;
    } else {
        e.waitKind = h.promise().wait.kind;
        e.waitUntil = h.promise().wait.until;
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    // Ids start at 1, so a default handle matches nothing. A routine that stops itself still runs
    // on to its next suspension.
    for (Entry& e : entries_)
        if (e.id == handle.id) e.stopped = true;
    Sweep();
}

void RoutineRunner::StopAll(ObjectId owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const Entry& e : entries_)
        if (e.id == handle.id) return !e.stopped;
    return false;
}

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.stopped) ++n;
    return n;
}

bool RoutineRunner::Ready(const Entry& e, double scaledNow, double realNow, int64_t frame) const {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::ScaledTime:
            // The small tolerance keeps rounding in the summed clock from costing an extra frame.
            return scaledNow >= w.until - 1e-9;
        case RoutineWait::Kind::RealTime:
            return realNow >= w.until - 1e-9;
        case RoutineWait::Kind::NextFrame:
            return frame > w.frame;
        case RoutineWait::Kind::Until:
            return w.predicate && w.predicate();
        case RoutineWait::Kind::Routine:
            // If the awaited routine sits earlier in entries_ and finishes in this pass, the
            // waiter resumes in the same pass; if it sits later, the waiter resumes on the next
            // one.
            return !IsRunning(RoutineHandle{w.routine});
    }
    return true;
}

void RoutineRunner::ResumeDue(double scaledNow, double realNow, int64_t frame) {
    const uint64_t limit = nextId_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Breaking is enough, as all entries after this one have higher ids.
        if (entries_[i].id >= limit) break;  // started during this pass: next frame
        if (entries_[i].stopped || entries_[i].running) continue;
        if (!Ready(entries_[i], scaledNow, realNow, frame)) continue;
        // A routine whose owner no longer resolves is dropped without running its body again.
        if (!ObjectTable::Resolve(entries_[i].owner)) {
            entries_[i].stopped = true;
            continue;
        }
        Resume(i);
    }
    Sweep();
}

void RoutineRunner::Sweep() {
    // Destroying a frame or shifting entries now could pull them from under a Resume further up
    // the stack.
    if (depth_ > 0) return;  // a routine body is on the stack; sweep later
    bool any = false;
    for (const Entry& e : entries_)
        any |= e.stopped && !e.running;
    if (!any) return;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped && !e.running) {
            e.handle.destroy();
            continue;
        }
        // Compacts in place and keeps the order: with A, a stopped B and C, C moves to slot 1 and
        // the resize leaves 2.
        if (out != i) entries_[out] = entries_[i];
        ++out;
    }
    entries_.resize(out);
}

}  // namespace ob

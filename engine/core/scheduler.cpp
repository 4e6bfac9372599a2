/*
 * Holds delayed calls in three linked containers: byKey_ finds a call's sequence number, calls_
 * owns the call, and queue_ orders the numbers by due time. The first two change together, while
 * queue_ is never searched: cancelling leaves its entry behind, and RunDue discards it when the
 * number is missing from calls_. Sequence numbers are not reused, so a stale entry cannot match a
 * newer call.
 */
#include "engine/core/scheduler.h"

#include "engine/core/handle.h"

namespace ob {

void Scheduler::Schedule(ObjectId owner, const std::string& name, double due, double interval,
                         std::function<void()> fn) {
    // The generation keeps a new object in a reused slot from sharing keys with the old one.
    Key key{owner.index, owner.generation, name};
    auto it = byKey_.find(key);
    if (it != byKey_.end()) calls_.erase(it->second);  // replaced: its queue entry goes stale
    uint64_t seq = nextSeq_++;
    calls_.emplace(seq, Call{owner, name, due, interval, seq, std::move(fn)});
    byKey_[key] = seq;
    queue_.push({due, seq});
}

void Scheduler::Cancel(ObjectId owner, const std::string& name) {
    auto it = byKey_.find(Key{owner.index, owner.generation, name});
    if (it == byKey_.end()) return;
    calls_.erase(it->second);
    byKey_.erase(it);
}

void Scheduler::CancelAll(ObjectId owner) {
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        if (it->first.index == owner.index && it->first.generation == owner.generation) {
            calls_.erase(it->second);
            it = byKey_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Scheduler::IsScheduled(ObjectId owner, const std::string& name) const {
    return byKey_.count(Key{owner.index, owner.generation, name}) != 0;
}

void Scheduler::RunDue(double now) {
    const uint64_t limit = nextSeq_;  // calls scheduled from here on wait a frame
    std::vector<QueueEntry> deferred;
    while (!queue_.empty() && queue_.top().due <= now) {
        QueueEntry entry = queue_.top();
        queue_.pop();
        auto it = calls_.find(entry.seq);
        if (it == calls_.end()) continue;  // cancelled or replaced
        if (entry.seq >= limit) {
            deferred.push_back(entry);
            continue;
        }
        // The call is moved out and unregistered before it runs, so its function can schedule the
        // same name again or cancel others without disturbing what is executing.
        Call call = std::move(it->second);
        calls_.erase(it);
        Key key{call.owner.index, call.owner.generation, call.name};
        byKey_.erase(key);
        if (!ObjectTable::Resolve(call.owner)) continue;  // owner gone
        if (call.interval > 0) {
            // Re-arm before running so the call may cancel itself.
            uint64_t seq = nextSeq_++;
            // Counting from the due time avoids drift: due 1.0 with interval 0.5, run at 1.2,
            // comes next at 1.5. Had now been 1.7, that repeat would be deferred, so a repeating
            // call runs at most once per pass however late it is.
            double next = call.due + call.interval;
            calls_.emplace(seq, Call{call.owner, call.name, next, call.interval, seq, call.fn});
            byKey_[key] = seq;
            if (next <= now)
                deferred.push_back({next, seq});
            else
                queue_.push({next, seq});
        }
        call.fn();
    }
    // Pushed back only after the loop, since an entry already due would otherwise be popped again
    // and the loop would not end.
    for (const QueueEntry& e : deferred)
        queue_.push(e);
}

}  // namespace ob

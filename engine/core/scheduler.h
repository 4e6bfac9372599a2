#pragma once
// Named calls: one pending call per (component, name). Internal to the world;
// components use Component::Schedule and friends.

#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"

namespace ob {

class Scheduler {
  public:
    void Schedule(ObjectId owner, const std::string& name, double due, double interval,
                  std::function<void()> fn);
    void Cancel(ObjectId owner, const std::string& name);
    void CancelAll(ObjectId owner);
    bool IsScheduled(ObjectId owner, const std::string& name) const;
    // Runs every call due at or before `now` (scaled clock), in due order then
    // scheduling order. Calls scheduled while running wait for the next frame
    // even if already due.
    void RunDue(double now);
    size_t PendingCount() const { return calls_.size(); }

  private:
    struct Key {
        uint32_t index, generation;
        std::string name;
        bool operator==(const Key& o) const {
            return index == o.index && generation == o.generation && name == o.name;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (size_t(k.index) * 0x9E3779B97F4A7C15ull) ^
                   k.generation;
        }
    };
    struct Call {
        ObjectId owner;
        std::string name;
        double due;
        double interval;  // <= 0: one shot
        uint64_t seq;
        std::function<void()> fn;
    };
    struct QueueEntry {
        double due;
        uint64_t seq;
        bool operator>(const QueueEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::unordered_map<Key, uint64_t, KeyHash> byKey_;  // -> seq of the live call
    std::unordered_map<uint64_t, Call> calls_;          // live calls by seq
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<QueueEntry>>
        queue_;  // may hold stale seqs
    uint64_t nextSeq_ = 1;
};

}  // namespace ob

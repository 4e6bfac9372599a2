/*
 * Add reuses the most recently freed slot or appends one; Remove clears it and lists it as free.
 * Both step the generation, so a slot reads 1 when live, 2 when freed, 3 when reused.
 */
#include "engine/core/handle.h"

namespace ob {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used
    return slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectTable::Add(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = object;
    // Wrapping past the maximum skips 0, the null generation.
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void ObjectTable::Remove(ObjectId id) {
    auto& slots = Slots();
    // A second Remove with the same id stops here, so one slot is not listed as free twice.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // stale handles now miss
    FreeList().push_back(id.index);
}

size_t ObjectTable::LiveCount() {
    size_t n = 0;
    for (const Slot& s : Slots())
        if (s.object) ++n;
    return n;
}

}  // namespace ob

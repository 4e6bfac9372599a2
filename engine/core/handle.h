#pragma once
// Generation-checked handles. Every GameObject and Component owns a slot in one
// process-wide table; a handle stores the slot index and the generation it was
// made for. Destroying the object bumps the slot's generation, so every handle to
// it reads as null from then on, and a reused slot never revives an old handle.
// Keep handles, never raw pointers, across frames.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ob {

class Object;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return generation == 0; }
};

// The table behind every handle. Not thread-safe: everything runs on the main thread.
class ObjectTable {
  public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Resolve(ObjectId id) {
        auto& s = Slots();
        if (id.generation == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// Base of GameObject and Component: owns the table slot.
class Object {
  public:
    Object() : id_(ObjectTable::Add(this)) {}
    virtual ~Object() { ObjectTable::Remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ObjectId Id() const { return id_; }

  private:
    ObjectId id_;
};

// A handle to a T (GameObject or a Component type). Reads as null once the
// object is destroyed (after the end of the frame in which Destroy was called:
// until then the object is still there, flagged as being destroyed).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace ob

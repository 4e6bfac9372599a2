#pragma once
// Markers for objects that must outlive their scene: when the object is created
// (Awake) it is kept across every later scene load for the rest of the run. The
// two behave the same; which objects carry which is the scene designer's choice.
// A marker on a child keeps the whole tree it belongs to (its root).

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class DoNotDestroy : public Component {
  public:
    static void Describe(ComponentDesc<DoNotDestroy>& d);  // keep_alive_fields.cpp
    void Awake() override;
};

class DontDestroyCP : public Component {
  public:
    static void Describe(ComponentDesc<DontDestroyCP>& d);
    void Awake() override;
};

}  // namespace ob

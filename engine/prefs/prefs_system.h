#pragma once
// Makes preference changes durable: at the end of every frame that changed a
// value (phase 8, after destroys and scene loads), the current store is flushed.
// The game also flushes once more at exit.

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace ob {

class PrefsFlusher : public WorldSystem {
  public:
    void EndFrame(World&) override {
        if (Prefs* p = Prefs::Current(); p && p->Dirty()) p->Flush();
    }
};

}  // namespace ob

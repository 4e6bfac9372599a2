// Which sound names content may list: the game's effects with their takes, and
// its tracks.
#include "game/audio/audio_clips.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(AudioClipsNames, ContentNamesAnEffectATakeOfItOrATrack) {
    struct Case {
        const char* name;
        bool known;
    };
    for (const Case& c : {Case{"HeavyHit", true}, Case{"HeavyHit#2", true}, Case{"HeavyHit#3", true},
                          Case{"FHurt#3", true}, Case{"Game", true}, Case{"PowerUp", true},
                          // Takes are "#2" and "#3" only; tracks have none.
                          Case{"HeavyHit#1", false}, Case{"HeavyHit#4", false}, Case{"HeavyHit#", false},
                          Case{"HeavyHit#22", false}, Case{"Game#2", false},
                          // Only voices have a female version; names are exact.
                          Case{"FPick", false}, Case{"heavyhit", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoundName(c.name).Known(), c.known);
    }
}

}  // namespace
}  // namespace ob

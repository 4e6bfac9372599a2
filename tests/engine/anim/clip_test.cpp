// Clips: sampling timed poses, root keys and curves, and strict loading.

#include "engine/anim/clip.h"

#include "anim_fixture.h"

namespace ob::test {
namespace {

using Clip = AnimTest;

// [Clip] Between two keys the pose follows the later key's ease (slerped); a
// clip that does not loop holds its ends, a looping one wraps from its last key
// back to its first.
TEST_F(Clip, SamplesBetweenKeysWithEasesAndWraps) {
    struct Case {
        const char* ease;
        float at;   // seconds, between keys at 0.2 (Bow10) and 0.6 (Bow70)
        float bow;  // expected spine bow
    };
    const Case cases[] = {
        {"linear", 0.4f, 40}, {"linear", 0.3f, 25},     {"in", 0.4f, 25},   {"out", 0.4f, 55},
        {"inOut", 0.4f, 40},  {"inOut", 0.3f, 19.375f}, {"step", 0.5f, 10}, {"step", 0.6f, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ease) + " at " + std::to_string(c.at));
        auto clip = MakeClip(std::string(R"({"name": "C", "poses": "p", "length": 1,
            "keys": [{"t": 0.2, "pose": "Bow10"}, {"t": 0.6, "pose": "Bow70", "ease": ")") +
                             c.ease + R"("}]})");
        Pose p;
        clip->SamplePose(c.at, p);
        EXPECT_NEAR(p[Bone::Spine].ToEuler().x, c.bow, 0.01f);
    }
    auto held = MakeClip(R"({"name": "H", "poses": "p", "length": 1,
        "keys": [{"t": 0.2, "pose": "Bow10"}, {"t": 0.6, "pose": "Bow70"}]})");
    auto looped = MakeClip(R"({"name": "L", "poses": "p", "length": 1, "loop": true,
        "keys": [{"t": 0.2, "pose": "Bow10"}, {"t": 0.6, "pose": "Bow70"}]})");
    struct Wrap {
        float at, heldBow, loopBow;
    };
    // The looping clip goes 70 -> 10 over 0.6 s .. 1.2 s (= 0.2 s of the next loop).
    for (const Wrap& w : {Wrap{0, 10, 30}, Wrap{0.9f, 70, 40}, Wrap{1, 70, 30}, Wrap{0.1f, 10, 20}}) {
        SCOPED_TRACE(w.at);
        Pose p;
        held->SamplePose(w.at, p);
        EXPECT_NEAR(p[Bone::Spine].ToEuler().x, w.heldBow, 0.01f);
        looped->SamplePose(w.at, p);
        EXPECT_NEAR(p[Bone::Spine].ToEuler().x, w.loopBow, 0.01f);
    }
}

// [Clip] Root keys and curves interpolate linearly and hold beyond their ends;
// events are kept in time order, same-time events in file order.
TEST_F(Clip, RootKeysCurvesAndEventOrder) {
    auto clip = MakeClip(R"({"name": "C", "poses": "p", "length": 2, "keys": [{"t": 0, "pose": "Rest"}],
        "rootMotion": [{"t": 0.5, "z": 1}, {"t": 1.5, "z": 3, "y": 1}],
        "curves": {"Lean": [[0.5, 2], [1, 4]]},
        "events": [{"t": 1, "function": "B"}, {"t": 0.5, "function": "A", "float": 0.5},
                   {"t": 1, "function": "C", "string": "x"}]})");
    EXPECT_EQ(clip->RootAt(0), (Vec3{0, 0, 1}));
    EXPECT_EQ(clip->RootAt(1), (Vec3{0, 0.5f, 2}));
    EXPECT_EQ(clip->RootAt(2), (Vec3{0, 1, 3}));
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].Evaluate(0), 2);
    EXPECT_EQ(clip->curves[0].Evaluate(0.75f), 3);
    EXPECT_EQ(clip->curves[0].Evaluate(2), 4);
    std::vector<std::string> order;
    for (const AnimEvent& e : clip->events)
        order.push_back(e.function);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(clip->events[0].arg.kind, EventArg::Kind::Float);
    EXPECT_EQ(clip->events[2].arg.text, "x");
}

// [Clip][Loading] A broken clip names the JSON path and the reason.
TEST_F(Clip, BrokenClipsAreRejected) {
    const std::string head = R"({"name": "C", "poses": "p", "length": 1, )";
    struct Case {
        std::string json;
        const char* error;
    };
    const Case cases[] = {
        {head + R"("keys": []})", "clip.json: /keys: a clip needs at least one pose key"},
        {head + R"("keys": [{"t": 0, "pose": "Sit"}]})", "clip.json: /keys/0/pose: unknown pose \"Sit\""},
        {head + R"("keys": [{"t": 0.5, "pose": "Rest"}, {"t": 0.5, "pose": "Bow10"}]})",
         "clip.json: /keys/1/t: pose keys must be in strictly increasing time"},
        {head + R"("keys": [{"t": 1.5, "pose": "Rest"}]})", "clip.json: /keys/0/t: time outside the clip"},
        {head + R"("keys": [{"t": 0, "pose": "Rest", "ease": "bounce"}]})",
         "clip.json: /keys/0/ease: unknown ease"},
        {head +
             R"("keys": [{"t": 0, "pose": "Rest"}], "events": [{"t": 0, "function": "F", "string": "a", "float": 1}]})",
         "clip.json: /events/0: an event carries a string or a float, not both"},
        {head + R"("keys": [{"t": 0, "pose": "Rest"}], "events": [{"t": "soon", "function": "F"}]})",
         "clip.json: /events/0/t: expected a number, got a string"},
        {head + R"("keys": [{"t": 0, "pose": "Rest"}], "rootMotion": [{"t": 0, "x": 1}]})",
         "clip.json: /rootMotion/0/x: unknown key"},
        {head + R"("keys": [{"t": 0, "pose": "Rest"}], "curves": {"A": [[0.5, 1], [0.2, 0]]}})",
         "clip.json: /curves/A/1/0: curve keys must be in strictly increasing time"},
        {R"({"name": "C", "poses": "p", "length": 0, "keys": [{"t": 0, "pose": "Rest"}]})",
         "clip.json: /length: a clip's length must be above 0"},
        {R"({"poses": "p", "length": 1, "keys": [{"t": 0, "pose": "Rest"}]})",
         "clip.json: /: missing key \"name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            MakeClip(c.json);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace ob::test

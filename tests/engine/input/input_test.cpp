// The combined input the game reads each frame: held keys, their edges and the axes.

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "input_fixture.h"

namespace ob::test {
namespace {

using InputEdges = InputWorld;

// [Input][Edges] The usage example: a key held for three frames reads pressed in
// the first of them only, held in all three, and released in the one frame after.
TEST_F(InputEdges, PressedAndReleasedLastExactlyOneFrame) {
    struct Expect {
        const char* when;
        bool hold;
        bool held, pressed, released;
    };
    const Expect frames[] = {
        {"before", false, false, false, false}, {"press", true, true, true, false},
        {"hold 1", true, true, false, false},   {"hold 2", true, true, false, false},
        {"release", false, false, false, true}, {"after", false, false, false, false},
    };
    for (const Expect& e : frames) {
        SCOPED_TRACE(e.when);
        if (e.hold) {
            script.Hold(KeyCode::Z);
        } else {
            script.Release(KeyCode::Z);
        }
        auto seen = StepAndRead(KeyCode::Z);
        EXPECT_EQ(seen.held, e.held);
        EXPECT_EQ(seen.pressed, e.pressed);
        EXPECT_EQ(seen.released, e.released);
    }
}

// [Input][Edges] Edges are frame-wide: every component updating in the frame
// sees the same answer, and fixed steps or time scale 0 do not change it.
TEST_F(InputEdges, EveryReaderOfAFrameSeesTheSameEdge) {
    struct Reader : Component {
        std::vector<int>* log;
        void FixedUpdate() override { log->push_back(Input::GetKeyDown(KeyCode::Space) ? 1 : 0); }
        void Update() override { log->push_back(Input::GetKeyDown(KeyCode::Space) ? 1 : 0); }
    };
    std::vector<int> log;
    for (int i = 0; i < 2; ++i)
        world.CreateObject("reader")->AddComponent<Reader>()->log = &log;
    Step();  // readers start
    log.clear();
    script.Press(KeyCode::Space);
    world.RunFrame(0.05);  // with the 1/60 s left over: three fixed steps in this frame
    EXPECT_EQ(log, std::vector<int>(3 * 2 + 2, 1));
    world.SetTimeScale(0);
    Step();  // Space let go
    log.clear();
    script.Press(KeyCode::Space);
    Step(2);  // paused: no fixed steps, Update still reads input
    EXPECT_EQ(log, (std::vector<int>{1, 1, 0, 0}));
}

// [Input][Axes] Axis values arrive as the source gave them: no smoothing, no dead
// zone, by name or by enum; out-of-range values are clamped and NaN reads 0.
TEST_F(InputEdges, AxesComeThroughRaw) {
    struct Case {
        float given, read;
    };
    const Case cases[] = {{0.2f, 0.2f}, {-0.19f, -0.19f}, {1.0f, 1.0f},         {0.0f, 0.0f},
                          {3.0f, 1.0f}, {-7.0f, -1.0f},   {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        script.SetAxis(Axis::LeftRight, c.given);
        script.SetAxis(Axis::UpDown, -c.given);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Keyboard Left-Right"), c.read);
        EXPECT_EQ(Input::GetAxisRaw("Keyboard Up-Down"), c.read == 0 ? 0.0f : -c.read);
        EXPECT_EQ(Input::GetAxisRaw(Axis::LeftRight), c.read);
    }
}

// [Input][Sources] Two sources combine: a key is held while either holds it (so
// handing it from one to the other is no new press), and each axis takes the
// value of larger magnitude, the earlier source on a tie.
TEST_F(InputEdges, TwoSourcesCombine) {
    ScriptedInput second;
    input.AddSource(&second);
    script.Hold(KeyCode::V);
    EXPECT_TRUE(StepAndRead(KeyCode::V).pressed);
    second.Hold(KeyCode::V);
    script.Release(KeyCode::V);
    auto handOver = StepAndRead(KeyCode::V);
    EXPECT_TRUE(handOver.held);
    EXPECT_FALSE(handOver.pressed);
    EXPECT_FALSE(handOver.released);
    second.Release(KeyCode::V);
    EXPECT_TRUE(StepAndRead(KeyCode::V).released);

    struct Case {
        float first, second, read;
    };
    const Case cases[] = {{0.3f, -0.8f, -0.8f}, {0.9f, 0.1f, 0.9f}, {0.5f, -0.5f, 0.5f}, {0, 0.2f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " with " + std::to_string(c.second));
        script.SetAxis(Axis::UpDown, c.first);
        second.SetAxis(Axis::UpDown, c.second);
        Step();
        EXPECT_EQ(Input::GetAxisRaw(Axis::UpDown), c.read);
    }
}

// [Input][Sources] A source removed while it holds a key: the key reads released
// in the next frame, like a key let go.
TEST_F(InputEdges, RemovedSourceReleasesItsKeys) {
    script.Hold(KeyCode::Left);
    script.SetAxis(Axis::LeftRight, -1);
    Step();
    input.RemoveSource(&script);
    auto seen = StepAndRead(KeyCode::Left);
    EXPECT_TRUE(seen.released);
    EXPECT_EQ(Input::GetAxisRaw(Axis::LeftRight), 0);
    EXPECT_EQ(input.sourceCount(), 0u);
}

// [Input][Axes] An axis name that is not set up reads 0 and is logged once.
TEST_F(InputEdges, UnknownAxisNameReadsZeroAndIsLoggedOnce) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    script.SetAxis(Axis::LeftRight, 1);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    Log::SetSink(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Input axis \"Horizontal\" is not set up"}));
}

// [Input][Facade] The statics read the current world's system; a world without
// one reads nothing, and a system gone leaves its world reading nothing.
TEST(InputFacade, ReadsTheCurrentWorldsSystemOnly) {
    World world;
    {
        InputSystem input(world);
        ScriptedInput script;
        input.AddSource(&script);
        script.Hold(KeyCode::P);
        world.RunFrame(kFrame);
        EXPECT_TRUE(Input::GetKey(KeyCode::P));
        {
            World other;  // current while alive, and has no input
            EXPECT_FALSE(Input::GetKey(KeyCode::P));
        }
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
        input.RemoveSource(&script);
    }
    EXPECT_FALSE(Input::GetKey(KeyCode::P));
    world.RunFrame(kFrame);  // the world runs on without its input system
    EXPECT_EQ(InputSystem::Of(&world), nullptr);
}

}  // namespace
}  // namespace ob::test

// Scenes, templates, designer fields and their errors.
#include "engine/core/templates.h"

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

// Feeds JSON scenes and templates through the loader and checks the objects that come out, or the
// error text when they can't be built. A test component with one field of each kind is registered
// by name, so the files can set numbers, enums, references, lists and nested records on it. The
// fixture sets the content root, project settings and registration before a test loads anything,
// because a component type the registry doesn't know is an error. The component's Awake writes to
// a log owned by the fixture through a shared static pointer, which is how tests see wake order.
enum class Mode { Slow, Fast };

struct Move {
    int damage = 0;
    std::string name;
    // Gives the JSON keys of the nested record, so a "move" object is read field by field into
    // this struct.
    static void Describe(RecordDesc<Move>& d) { d.field("damage", &Move::damage).field("name", &Move::name); }
};

struct Probe : Component {
    std::string label;
    float speed = 1;
    bool persist = false;
    Mode mode = Mode::Slow;
    TransformRef target;
    Ref<GameObject> friendObject;
    Ref<Probe> probeRef;
    std::vector<Vec3> points;
    Move move;
    // Shared by every Probe and null outside a test, in which case Awake records nothing.
    static inline std::vector<std::string>* log = nullptr;
    void Awake() override {
        // The label comes from the file, so a correct entry such as "stage.Awake" also proves that
        // fields are set before Awake runs.
        if (log) log->push_back(label + ".Awake");
        if (persist) world()->DontDestroyOnLoad(gameObject());
    }
};

}  // namespace

// A specialization must sit in a namespace that encloses its template, so the unnamed namespace
// closes above and reopens below.
template <>
struct EnumTraits<Mode> {
    // Names stand in enumerator order: index 0 is Slow, index 1 is Fast. A new enumerator needs
    // its name at the same position.
    static constexpr const char* names[] = {"Slow", "Fast"};
};

namespace {

class CoreContent : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Content::SetRoot(OB_TEST_DATA_DIR "/content");
        world.SetProject(ProjectSettings::Load(OB_TEST_DATA_DIR "/content/project.json"));
        Register<Probe>("Probe")
            .field("label", &Probe::label)
            .field("speed", &Probe::speed)
            .field("persist", &Probe::persist)
            .field("mode", &Probe::mode)
            .field("target", &Probe::target)
            .field("friend", &Probe::friendObject)
            .field("probeRef", &Probe::probeRef)
            .field("points", &Probe::points)
            .field("move", &Probe::move);
        Probe::log = &log;
    }
    void TearDown() override {
        // The log dies with the fixture, so the static pointer is cleared before it can dangle
        // into the next test.
        Probe::log = nullptr;
        WorldFixture::TearDown();
    }
    std::vector<std::string> log;
};

// [Content][Scene] A scene builds its objects with fields, references, nested templates,
// layers and tags; Awake runs once every reference is set.
TEST_F(CoreContent, SceneBuildsWithFieldsAndReferences) {
    world.LoadSceneNow("First");
    GameObject* stage = world.Find("Stage");
    ASSERT_NE(stage, nullptr);
    auto* p = stage->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->mode, Mode::Fast);
    EXPECT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->move.damage, 3);
    EXPECT_EQ(p->move.name, "jab");
    EXPECT_EQ(p->target->gameObject()->name(), "Hand");
    // The target is inactive and still resolves, so references reach objects that world.Find would
    // skip.
    EXPECT_FALSE(p->target->gameObject()->activeSelf());
    EXPECT_EQ(p->friendObject->name(), "Keeper");
    EXPECT_EQ(stage->tag(), "Player");
    EXPECT_EQ(stage->layer(), 9);
    EXPECT_EQ(stage->transform()->position(), Vec3(0, 1, 2));
    Transform* box = stage->transform()->Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject()->layer(), 10);
    // The nested template's own reference resolves to its own child.
    EXPECT_EQ(box->gameObject()->GetComponent<Probe>()->target->gameObject()->name(), "Lid");
    // Comparing the whole list checks the order and also that no Probe woke twice.
    EXPECT_EQ(log, (std::vector<std::string>{"keeper.Awake", "stage.Awake", "crate.Awake"}));
    EXPECT_EQ(world.activeScene(), "First");
}

// [Content][Scene] Loading another scene keeps the persistent objects and resets the time scale.
TEST_F(CoreContent, PersistentObjectSurvivesALoad) {
    world.LoadSceneNow("First");
    // A value other than the default 1, so the reset is visible after the load.
    world.SetTimeScale(0);
    world.LoadScene(1);
    EXPECT_NE(world.Find("Stage"), nullptr);  // takes effect at the end of the frame
    Step();
    EXPECT_EQ(world.Find("Stage"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_NE(world.Find("Other"), nullptr);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(world.activeSceneIndex(), 1);
}

// [Content][Scene] A background load reports progress up to 0.9 and activates only when allowed.
TEST_F(CoreContent, BackgroundLoadHoldsAtNinetyPercent) {
    world.LoadSceneNow("Second");
    auto op = world.LoadSceneAsync("First");
    // Set before the first Step, so no frame can activate the scene early.
    op->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Equal values are allowed because progress stays put once it reaches the hold.
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(world.Find("Other"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.Find("Other"), nullptr);
    EXPECT_NE(world.Find("Stage"), nullptr);
}

// [Content][Templates] Instantiate builds a copy at a pose; Resources::Load finds named templates.
TEST_F(CoreContent, InstantiateAndResources) {
    auto crate = Assets::Load<Prefab>("templates/Crate");
    GameObject* a = world.Instantiate(*crate, {1, 0, 4}, Quat::Identity());
    GameObject* b = world.Instantiate(*crate);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->position(), Vec3(1, 0, 4));
    // Each copy must point at its own Lid, not at the template's or the other copy's.
    EXPECT_EQ(a->GetComponent<Probe>()->target->gameObject(), a->transform()->Find("Lid")->gameObject());
    EXPECT_EQ(b->GetComponent<Probe>()->target->gameObject(), b->transform()->Find("Lid")->gameObject());
    EXPECT_NE(Resources::Load("items/3Crowbar"), nullptr);
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    Log::SetQuiet(true);
    // A missing resource gives null and one logged message, whereas Assets::Load throws for a
    // missing file. The sink still receives the message in quiet mode.
    EXPECT_EQ(Resources::Load("items/9Nothing"), nullptr);
    // The sink holds a reference to the local vector, so it is removed before the test returns.
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(warnings.size(), 1u);
}

// [Content][Errors] Every kind of content error names the file, the JSON path and the reason.
TEST_F(CoreContent, ErrorsNameFilePathAndReason) {
    struct Case {
        const char* file;
        // Matched as a substring, so an entry may give just the start or a telling part of the
        // message.
        const char* expected;
    } cases[] = {
        {"bad/unknown_type", "bad/unknown_type.json: /components/0: unknown component type \"Nope\""},
        {"bad/unknown_field", "bad/unknown_field.json: /components/0/sped: unknown field \"sped\" of Probe"},
        {"bad/wrong_type", "bad/wrong_type.json: /components/0/speed: expected a number, got a string"},
        {"bad/dangling", "bad/dangling.json: /components/0/target: dangling reference \"Missing\""},
        {"bad/bad_enum",
         "bad/bad_enum.json: /components/0/mode: unknown value \"Slowest\" (expected one of Slow, Fast)"},
        {"bad/bad_layer", "bad/bad_layer.json: /layer: unknown layer \"Nowhere\""},
        {"bad/missing_component", "bad/missing_component.json: /components/0/probeRef: \"Child\" has no"},
        {"bad/truncated", "bad/truncated.json: not valid JSON"},
        {"bad/absent", "bad/absent.json: file not found"},
        {"bad/cycle_self", "template cycle: bad/cycle_self \u2192 bad/cycle_self"},
        {"bad/cycle_a", "template cycle: bad/cycle_a \u2192 bad/cycle_b \u2192 bad/cycle_a"},
        {"bad/absolute_prefab", "/etc/passwd.json: an absolute path"},
        {"bad/leaving_prefab", "a path that leaves content/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            Assets::Load<Prefab>(c.file);
            // Reached when nothing was thrown; it records a failure without ending the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "loaded without an error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// [Content][Limits] Nesting and size beyond the limits fail with a message
// (about 3,000 nested children used to overflow the stack).
TEST_F(CoreContent, DeepOrHugeDocumentsFailWithAMessage) {
    // Builds a chain of levels + 1 objects: nested(1) is a parent holding one leaf. Each level
    // adds an object and an array, so JSON nesting is 2 * levels + 1.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += R"({"name": "n", "children": [)";
        text += R"({"name": "leaf"})";
        for (int i = 0; i < levels; ++i)
            text += "]}";
        return text;
    };
    // Returns the error text, or an empty string when the text parses. It works from memory;
    // "deep.json" is just the name used in messages.
    auto failure = [&](const std::string& text) -> std::string {
        try {
            Prefab::Parse(ParseJson(text, "deep.json"), "deep.json", world.project());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(failure(nested(Prefab::kMaxDepth - 1)), "");
    // With the limit at 64 this is 129 JSON levels, under the reader's 256, so the template check
    // is the one that answers.
    EXPECT_NE(failure(nested(Prefab::kMaxDepth)).find("children nest deeper than 64 levels"),
              std::string::npos);
    // About 6,001 JSON levels, so the reader refuses the text before any template is built.
    EXPECT_NE(failure(nested(3000)).find("deep.json: nested deeper than 256 levels"), std::string::npos);
    // 1e999 is beyond the range of a double, and the reader rejects it instead of passing on
    // infinity.
    EXPECT_NE(failure(R"({"name": "n", "position": [1e999, 0, 0]})").find("deep.json: not valid JSON"),
              std::string::npos);

    std::string wide = R"({"objects": [)";
    // The <= writes one object more than the limit, 5001 for a limit of 5000. The comma goes
    // before each object except the first.
    for (int i = 0; i <= Prefab::kMaxObjects; ++i)
        wide += std::string(i ? "," : "") + R"({"name": "o"})";
    wide += "]}";
    EXPECT_NE(failure(wide).find("more than 5000 objects in one file"), std::string::npos);
}

// [Content][Errors] An unknown scene name fails clearly.
TEST_F(CoreContent, UnknownSceneFails) {
    // Called between frames, so the exception reaches the caller directly.
    EXPECT_THROW(world.LoadSceneNow("Nowhere"), ContentError);
}

}  // namespace
}  // namespace ob

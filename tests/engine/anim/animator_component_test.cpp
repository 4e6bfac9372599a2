// The Animator on game objects: bone nodes, events to receivers, hooks that find
// their animator, root motion into the model node, attachments in a hand.
#include "engine/anim/animator_component.h"

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/templates.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

struct StepListener : Component, AnimationEventReceiver {
    static inline std::vector<std::string>* log = nullptr;
    void OnAnimationEvent(std::string_view function, const EventArg& arg) override {
        if (log) log->push_back(std::string(function) + ":" + arg.text);
    }
};

// Notes which object's animator entered a state.
struct Mark : StateHook {
    std::string label;
    static inline std::vector<std::string>* log = nullptr;
    void OnStateEnter(const HookContext& ctx) override {
        Animator* a = Animator::From(ctx);
        if (log) log->push_back("enter " + label + " on " + (a ? a->name() : std::string("?")));
    }
};

class AnimatorComponent : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Content::SetRoot(OB_TEST_DATA_DIR "/content");
        Assets::Clear();
        world.SetProject(ProjectSettings::Load(OB_TEST_DATA_DIR "/content/project.json"));
        RegisterAnimationComponents();
        Register<StepListener>("StepListener");
        AnimationAssets::Hooks().Register("Mark", [](const Json& args) {
            auto m = std::make_unique<Mark>();
            m->label = args.value("label", "");
            return m;
        });
        StepListener::log = &log;
        Mark::log = &log;
    }
    void TearDown() override {
        WorldFixture::TearDown();
        StepListener::log = nullptr;
        Mark::log = nullptr;
        Assets::Clear();
    }
    AnimationSystem animation{world};
    std::vector<std::string> log;
};

// [Animator][Component] A template's animator builds its skeleton, wakes its hooks with
// itself as the owner, fires events to receivers, moves the model by root motion,
// and carries an attachment in the hand.
TEST_F(AnimatorComponent, TemplateAnimatesItsModel) {
    auto walker = Assets::Load<Prefab>("templates/Walker");
    GameObject* root = world.Instantiate(*walker);
    Transform* model = root->transform()->Find("Model");
    auto* animator = model->gameObject()->GetComponent<Animator>();
    ASSERT_NE(animator->Bone(Bone::RightHandWeaponHolder), nullptr);
    Transform* sword = model->FindDeep("Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->parent(), animator->Bone(Bone::RightHandWeaponHolder));

    Step();
    EXPECT_EQ(log, std::vector<std::string>{"enter still on Model"});
    Vec3 handAtRest = animator->Bone(Bone::RightHand)->position();
    animator->SetBool("Go", true);
    Simulate(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"enter still on Model", "enter walking on Model", "Step:left"}));
    // The stroll moves 1 unit along the street per loop; the model node took it.
    EXPECT_NEAR(model->localPosition().z, 1.0f, 0.05f);
    // Half way through the stroll the arm reaches forward, and the sword goes with the hand.
    Simulate(0.5);
    Vec3 hand = animator->Bone(Bone::RightHand)->position() - model->position();
    EXPECT_GT(hand.z, handAtRest.z - model->position().z + 0.3f);
    EXPECT_NEAR(Distance(sword->position(), animator->Bone(Bone::RightHandWeaponHolder)->position()), 0,
                1e-4);
}

}  // namespace
}  // namespace ob

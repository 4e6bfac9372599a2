// Physics through components: bodies follow their objects, contacts reach the
// objects' components after the step.
#include "engine/physics/physics_components.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ob {
namespace {

// Records contact callbacks and checks their contract as it records: an exit
// only after an enter with the same object.
struct ContactRecorder : Component {
    std::vector<std::string> log;
    std::vector<Ref<GameObject>> touching;
    void OnCollisionEnter(const Collision& c) override {
        ASSERT_TRUE(c.other);
        log.push_back("enter " + c.other->name() + " layer " + std::to_string(c.otherLayer));
        touching.push_back(c.other);
        lastSpeed = c.relativeSpeed;
    }
    void OnCollisionExit(const Collision& c) override {
        auto it = std::find(touching.begin(), touching.end(), c.other);
        ASSERT_NE(it, touching.end()) << "exit without an enter";
        touching.erase(it);
        log.push_back("exit " + (c.other ? c.other->name() : std::string("?")));
    }
    float lastSpeed = 0;
};

class PhysicsComponents : public test::WorldFixture {
  protected:
    PhysicsComponents() {
        ProjectSettings p;
        p.layers[8] = "Player";
        p.layers[11] = "Environment";
        world.SetProject(p);
        physics = std::make_unique<PhysicsSystem>(world);
        ground = world.CreateObject("Ground");
        ground->SetLayer(11);
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    }
    void TearDown() override {
        WorldFixture::TearDown();
        physics.reset();
    }
    GameObject* Crate(Vec3 at) {
        GameObject* o = world.CreateObject("Crate");
        o->SetLayer(8);
        o->transform()->SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = 4;
        rb->freezeRotation = true;
        o->AddComponent<BoxCollider>();
        return o;
    }
    std::unique_ptr<PhysicsSystem> physics;
    GameObject* ground;
};

// [Physics][Components] A crate dropped on the ground falls, lands with one enter, and
// leaves it with one exit when code lifts it.
TEST_F(PhysicsComponents, DroppedCrateEntersAndExitsOnce) {
    GameObject* crate = Crate({0, 2, 0});
    auto* rec = crate->AddComponent<ContactRecorder>();
    auto* groundRec = ground->AddComponent<ContactRecorder>();
    Simulate(2);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(rec->log, std::vector<std::string>{"enter Ground layer 11"});
    EXPECT_EQ(groundRec->log, std::vector<std::string>{"enter Crate layer 8"});
    EXPECT_GT(rec->lastSpeed, 4.0f);             // about sqrt(2 g 1.5)
    crate->transform()->SetPosition({0, 5, 0});  // teleport before the next step
    Step(2);
    EXPECT_EQ(rec->log.back(), "exit Ground");
}

// [Physics][Components] A push of strength 4 in force mode changes a 4 kg body's velocity
// by 4 x 0.02 x 13000 x 0.02 / 4 over one step.
TEST_F(PhysicsComponents, ForcePushChangesVelocityOverOneStep) {
    GameObject* crate = Crate({0, 0.5f, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Step(3);
    rb->AddForce({0, 0, 4 * 0.02f * 13000}, ForceMode::Force);
    EXPECT_EQ(rb->velocity().z, 0);
    world.RunFrame(0.02);
    EXPECT_NEAR(rb->velocity().z, 4 * 0.02f * 13000 * 0.02f / 4, 0.01f);
}

// [Physics][Components] Queries answer with colliders; an inactive object has no body.
TEST_F(PhysicsComponents, QueriesAndInactiveObjects) {
    GameObject* crate = Crate({0, 0.5f, 3});
    Step();
    auto found = physics->OverlapBox({0, 0.5f, 3}, {0.6f, 0.6f, 0.6f}, Quat::Identity(), LayerBit(8));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), crate);
    auto hit = physics->Raycast({0, 5, 0}, {0, -1, 0}, 10, LayerBit(11));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, ground);
    EXPECT_NEAR(hit->distance, 5, 1e-3);
    crate->SetActive(false);
    Step();
    EXPECT_TRUE(physics->OverlapBox({0, 0.5f, 3}, {0.6f, 0.6f, 0.6f}, Quat::Identity(), LayerBit(8)).empty());
}

// [Physics][Components] Between steps a query finds bodies where code put them:
// a body moved with its parent, a body whose layer changed, and not a body whose
// object was only read.
TEST_F(PhysicsComponents, QueriesSeeWhatCodeMovedSinceTheStep) {
    GameObject* holder = world.CreateObject("Holder");
    GameObject* crate = Crate({0, 0.5f, 3});
    Step();
    crate->transform()->SetParent(holder->transform());
    crate->GetComponent<Rigidbody>()->SetKinematic(true);
    Step();
    const Vec3 half{0.4f, 0.4f, 0.4f};
    auto at = [&](Vec3 p, int layer) {
        return physics->OverlapBox(p, half, Quat::Identity(), LayerBit(layer));
    };
    const Vec3 start = crate->transform()->position();
    ASSERT_EQ(at(start, 8).size(), 1u);

    holder->transform()->SetPosition({0, 0, 5});  // carries the crate 5 along z
    (void)crate->transform()->position();         // a read is no move
    EXPECT_TRUE(at(start, 8).empty());
    EXPECT_EQ(at(start + Vec3{0, 0, 5}, 8).size(), 1u);

    crate->SetLayer(11);
    EXPECT_TRUE(at(start + Vec3{0, 0, 5}, 8).empty());
    auto found = at(start + Vec3{0, 0, 5}, 11);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), crate);
}

// [Physics][Components] The copy of the bodies holds the same bodies at the same
// poses, and stepping it leaves the scene's bodies where they were.
TEST_F(PhysicsComponents, CopyOfTheBodiesStepsOnItsOwn) {
    GameObject* crate = Crate({0, 3, 0});
    Step();
    const Vec3 before = crate->transform()->position();
    std::unique_ptr<PhysicsWorld> copy = physics->CopyBodies();
    ASSERT_EQ(copy->BodyCount(), physics->physics().BodyCount());
    auto hit = copy->Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerBit(8));
    ASSERT_TRUE(hit);
    const BodyId twin = hit->body;
    EXPECT_EQ(copy->User(twin), physics->physics().User(crate->GetComponent<Rigidbody>()->body()));
    EXPECT_EQ(copy->Position(twin), before);
    EXPECT_EQ(copy->Velocity(twin), crate->GetComponent<Rigidbody>()->velocity());
    for (int i = 0; i < 10; ++i)
        copy->Step(0.02f);
    EXPECT_LT(copy->Position(twin).y, before.y);
    EXPECT_EQ(crate->transform()->position(), before);
}

}  // namespace
}  // namespace ob

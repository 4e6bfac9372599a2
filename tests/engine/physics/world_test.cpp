// Bodies, forces and determinism of the physics world.

#include <cstring>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace ob::test {
namespace {

using PhysicsBodies = PhysicsScene;

// [Physics][Forces] Each force mode changes velocity by its own rule over one
// step: a push of strength 4 in force mode (4 x 0.02 x 13000) on a 4 kg fighter
// gives 5.2 m/s; the push is used up by that step; velocity set to zero just
// before the push does not cancel it.
TEST_F(PhysicsBodies, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        const char* what;
        ForceMode mode;
        float value;
        float expectedDv;
    };
    const float push = 4 * kStep * kForceMultiplyer;
    const Case cases[] = {
        {"force: push of strength 4", ForceMode::Force, push, push * kStep / 4},
        {"impulse", ForceMode::Impulse, 10, 10.0f / 4},
        {"velocity change", ForceMode::VelocityChange, 3, 3},
        {"acceleration", ForceMode::Acceleration, 50, 50 * kStep},
    };
    EXPECT_NEAR(cases[0].expectedDv, 5.2f, 1e-5f);
    for (const Case& c : cases) {
        for (bool gravity : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (gravity ? ", with gravity" : ", no gravity"));
            PhysicsWorld w(StreetLayers());
            BodyDesc d;
            d.mass = 4;
            d.useGravity = gravity;
            d.lockRotX = d.lockRotY = d.lockRotZ = true;
            d.colliders = {Capsule(0.3f, 1.8f, {0, 0.9f, 0})};
            d.position = {0, 10, 0};
            BodyId f = w.CreateBody(d);
            w.SetVelocity(f, {0, -7, 1});
            w.SetVelocity(f, {});
            w.AddForce(f, {0, c.value, 0}, c.mode);
            EXPECT_EQ(w.Velocity(f), Vec3{}) << "applied by the step, not before";
            w.Step(kStep);
            const float g = gravity ? -9.81f * kStep : 0.0f;
            EXPECT_NEAR(w.Velocity(f).y, c.expectedDv + g, 1e-4f);
            w.Step(kStep);
            EXPECT_NEAR(w.Velocity(f).y, c.expectedDv + 2 * g, 1e-4f) << "used up by one step";
        }
    }
}

// [Physics][Forces] Torques follow the same modes about the centre of mass;
// locked rotation axes never turn, even when the body is struck off centre.
TEST_F(PhysicsBodies, RotationLocksHoldAgainstTorquesAndOffCentreHits) {
    PhysicsWorld w(StreetLayers(), {0, 0, 0});
    BodyDesc d;
    d.colliders = {Sphere(0.5f)};
    d.angularDamping = 0;
    d.mass = 2;
    BodyId free = w.CreateBody(d);
    d.position = {5, 0, 0};
    d.lockRotX = d.lockRotY = d.lockRotZ = true;
    BodyId locked = w.CreateBody(d);
    d.position = {10, 0, 0};
    d.lockRotX = d.lockRotZ = false;  // may only turn about x and z
    BodyId yawLocked = w.CreateBody(d);
    for (BodyId id : {free, locked, yawLocked})
        w.AddTorque(id, {1, 2, 3}, ForceMode::VelocityChange);
    w.Step(kStep);
    EXPECT_NEAR(w.AngularVelocity(free).y, 2, 1e-5f);
    EXPECT_EQ(w.AngularVelocity(locked), Vec3{});
    EXPECT_NEAR(w.AngularVelocity(yawLocked).x, 1, 1e-5f);
    EXPECT_EQ(w.AngularVelocity(yawLocked).y, 0);
    EXPECT_NEAR(w.AngularVelocity(yawLocked).z, 3, 1e-5f);

    // A fighter struck high on one side by a flying crate slides but stays upright.
    Ground();
    BodyId hero = Fighter("hero", {0, 0, 0});
    BodyId crate = Crate("crate", {0.35f, 1.3f, -3});
    world.SetUseGravity(crate, false);
    world.AddForce(crate, {0, 0, 12}, ForceMode::VelocityChange);
    Simulate(60);
    EXPECT_GT(world.Position(hero).z, 0.05f);
    Quat r = world.Rotation(hero);
    EXPECT_EQ(r, Quat{});
    EXPECT_GE(recorder.log.size(), 2u);
}

// [Physics][Bodies] A capsule's height is tip to tip and the body's origin stays
// where the record put it, whatever its collider's centre: a fighter whose
// capsule is centred 0.9 up rests with its feet (origin) on the ground.
TEST_F(PhysicsBodies, BodiesRestOnTheirColliderNotTheirOrigin) {
    Ground();
    BodyId hero = Fighter("hero", {0, 1, 0});
    BodyDesc stack;  // two boxes, one over the other, origin at the bottom
    stack.colliders = {Box({1, 1, 1}, {0, 0.5f, 0}), Box({1, 1, 1}, {0, 1.5f, 0})};
    stack.position = {3, 0.5f, 0};
    BodyId tower = Spawn("tower", stack);
    Simulate(120);
    EXPECT_NEAR(world.Position(hero).y, 0, 0.02f);
    EXPECT_NEAR(world.Position(tower).y, 0, 0.02f);
    EXPECT_NEAR(world.Position(tower).x, 3, 0.02f);
    // A teleport reads back exactly (the centre of mass offset is not rounded in).
    world.SetPose(hero, {0.1f, 0.3f, 0.7f}, {});
    EXPECT_EQ(world.Position(hero), (Vec3{0.1f, 0.3f, 0.7f}));
    const Quat turned = Quat::Euler({0, 90, 0}).Normalized();
    world.SetPose(tower, {1, 2, 3}, turned);
    EXPECT_EQ(world.Position(tower), (Vec3{1, 2, 3}));
    EXPECT_EQ(world.Rotation(tower), turned);
    // After a step it is where the step put its collider.
    world.SetUseGravity(tower, false);
    Simulate(1);
    EXPECT_NEAR(Distance(world.Position(tower), {1, 2, 3}), 0, 1e-5f);
    EXPECT_NEAR(std::fabs(Dot(world.Rotation(tower), turned)), 1, 1e-5f);
}

// [Physics][Bodies] A kinematic body holds still under gravity and pushes what it
// is teleported into; made dynamic again it starts at rest and falls.
TEST_F(PhysicsBodies, KinematicBodiesMoveOnlyWhenPlaced) {
    Ground();
    BodyDesc d;
    d.kinematic = true;
    d.layer = kItem;
    d.colliders = {Box({0.4f, 0.4f, 1.2f})};
    d.position = {0, 2, 0};
    BodyId weapon = Spawn("weapon", d);
    BodyId crate = Crate("crate", {0, 0, 2});
    Simulate(30);
    EXPECT_EQ(world.Position(weapon), (Vec3{0, 2, 0}));
    EXPECT_EQ(world.Velocity(weapon), Vec3{});
    world.AddForce(weapon, {0, 100, 0});
    world.SetVelocity(weapon, {0, 5, 0});
    Simulate(10);
    EXPECT_EQ(world.Position(weapon), (Vec3{0, 2, 0}));

    world.SetPose(weapon, {0, 0.3f, 1.2f}, {});  // 10 cm into the crate's side
    Simulate(10);
    EXPECT_GT(world.Position(crate).z, 2.05f);

    world.SetKinematic(weapon, false);
    EXPECT_FALSE(world.IsKinematic(weapon));
    EXPECT_EQ(world.Velocity(weapon), Vec3{});
    world.SetPose(weapon, {0, 2, -3}, {});
    Simulate(100);
    EXPECT_NEAR(world.Position(weapon).y, 0.2f, 0.03f);
}

// [Physics][Bodies] A disabled body is out of the simulation and of every query;
// its contacts end and start again when it comes back.
TEST_F(PhysicsBodies, DisabledBodiesLeaveTheSimulation) {
    Ground();
    BodyId crate = Crate("crate", {0, 0, 0});
    Simulate(20);
    world.SetEnabled(crate, false);
    Vec3 held = world.Position(crate);
    world.AddForce(crate, {0, 0, 50}, ForceMode::VelocityChange);
    Simulate(20);
    EXPECT_EQ(world.Position(crate), held);
    EXPECT_TRUE(world.OverlapBox({0, 0.3f, 0}, {1, 1, 1}, {}, LayerBit(kDestroyable)).empty());
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, LayerBit(kDestroyable)));
    world.SetEnabled(crate, true);
    Simulate(5);
    EXPECT_EQ(recorder.Sequence(),
              (std::vector<std::string>{"Begin ground/crate", "End ground/crate", "Begin ground/crate"}));
    EXPECT_NEAR(world.Position(crate).z, 0, 1e-4f) << "the push given while disabled was dropped";
}

// [Physics][Bodies] Ids go stale when their body is destroyed, and a reused slot
// never answers to an old id; calls with stale ids do nothing.
TEST_F(PhysicsBodies, StaleIdsStayStaleAfterTheirSlotIsReused) {
    BodyId first = Crate("first", {0, 5, 0});
    world.DestroyBody(first);
    EXPECT_FALSE(world.Valid(first));
    BodyId second = Crate("second", {0, 7, 0});
    EXPECT_EQ(second.index, first.index);
    EXPECT_TRUE(world.Valid(second));
    EXPECT_FALSE(world.Valid(first));
    world.SetPose(first, {9, 9, 9}, {});
    world.DestroyBody(first);
    EXPECT_TRUE(world.Valid(second));
    EXPECT_EQ(world.Position(second), (Vec3{0, 7, 0}));
    EXPECT_EQ(world.Position(first), Vec3{});
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_FALSE(world.Valid(BodyId{}));
}

// [Physics][Bodies] Records that would corrupt the simulation are refused with a
// reason in the log; a mass that would divide by zero is raised with a warning.
TEST_F(PhysicsBodies, BadRecordsAreRefusedWithAReason) {
    std::vector<std::pair<LogLevel, std::string>> logged;
    Log::SetQuiet(true);
    Log::SetSink([&](LogLevel level, std::string_view m) { logged.emplace_back(level, std::string(m)); });
    struct Case {
        const char* what;
        BodyDesc desc;
        const char* reason;
    };
    auto with = [](auto change) {
        BodyDesc d;
        d.colliders = {Box({1, 1, 1})};
        change(d);
        return d;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"layer 32", with([](BodyDesc& d) { d.layer = 32; }), "outside 0..31"},
        {"negative layer", with([](BodyDesc& d) { d.layer = -1; }), "outside 0..31"},
        {"negative box", with([](BodyDesc& d) { d.colliders[0].size.y = -1; }), "negative"},
        {"flat sphere", with([](BodyDesc& d) { d.colliders = {Sphere(0)}; }), "radius"},
        {"nan position", with([nan](BodyDesc& d) { d.position.x = nan; }), "not finite"},
        {"mixed trigger", with([](BodyDesc& d) {
             d.colliders.push_back(Sphere(1));
             d.colliders[1].trigger = true;
         }),
         "mixes trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        EXPECT_TRUE(world.CreateBody(c.desc).IsNull());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].first, LogLevel::Error);
        EXPECT_NE(logged[0].second.find(c.reason), std::string::npos) << logged[0].second;
    }
    logged.clear();
    BodyId weightless = world.CreateBody(with([](BodyDesc& d) { d.mass = 0; }));
    EXPECT_TRUE(world.Valid(weightless));
    EXPECT_GT(world.Mass(weightless), 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, LogLevel::Warning);
    world.AddForce(weightless, {0, 1, 0}, ForceMode::Impulse);
    world.Step(kStep);
    EXPECT_TRUE(std::isfinite(world.Velocity(weightless).y));
    logged.clear();
    world.SetLayer(weightless, 40);
    EXPECT_EQ(world.Layer(weightless), 0);
    EXPECT_EQ(logged.size(), 1u);
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
}

// [Physics][Determinism] The same drop-and-push scene, built and run twice in two
// worlds, ends with bit-identical poses and the same contact events after 600 steps.
TEST(PhysicsDeterminism, SameCallsGiveBitIdenticalPoses) {
    auto run = [](std::vector<float>& poses, std::vector<ContactEvent>& events) {
        PhysicsWorld w(StreetLayers());
        BodyDesc g;
        g.isStatic = true;
        g.layer = kEnvironment;
        g.colliders = {Box({20, 1, 100})};
        g.position = {0, -0.5f, 0};
        w.CreateBody(g);
        std::vector<BodyId> bodies;
        for (int i = 0; i < 12; ++i) {
            BodyDesc d;
            d.position = {0.1f * static_cast<float>(i % 3), 1.0f + 0.7f * static_cast<float>(i),
                          0.2f * static_cast<float>(i)};
            d.rotation = Quat::Euler({static_cast<float>(i) * 13, static_cast<float>(i) * 7, 0});
            if (i % 3 == 0) {
                d.layer = kEnemy;
                d.mass = 4;
                d.lockRotX = d.lockRotY = d.lockRotZ = true;
                d.colliders = {Capsule(0.3f, 1.8f, {0, 0.9f, 0})};
            } else {
                d.layer = kDestroyable;
                d.colliders = {Box({0.6f, 0.5f, 0.8f}, {0, 0.25f, 0})};
                d.colliders[0].bounciness = 0.3f;
            }
            bodies.push_back(w.CreateBody(d));
        }
        for (int step = 0; step < 600; ++step) {
            if (step % 50 == 10) {
                for (size_t i = 0; i < bodies.size(); ++i) {
                    float side = i % 2 ? 1.0f : -1.0f;
                    w.AddForce(bodies[i],
                               {0, 3 * kStep * kForceMultiplyer, side * 2 * kStep * kForceMultiplyer});
                    w.AddTorque(bodies[i], {0, side * 20 * kStep * kForceMultiplyer, 0});
                }
            }
            if (step == 300) w.SetPose(bodies[4], {0, 4, 1}, Quat::Euler({30, 0, 0}));
            w.Step(kStep);
            events.insert(events.end(), w.Contacts().begin(), w.Contacts().end());
        }
        for (BodyId id : bodies) {
            Vec3 p = w.Position(id);
            Quat q = w.Rotation(id);
            Vec3 v = w.Velocity(id);
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z});
        }
    };
    std::vector<float> first, second;
    std::vector<ContactEvent> firstEvents, secondEvents;
    run(first, firstEvents);
    run(second, secondEvents);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    ASSERT_EQ(firstEvents.size(), secondEvents.size());
    EXPECT_GT(firstEvents.size(), 12u);
    for (size_t i = 0; i < firstEvents.size(); ++i) {
        EXPECT_EQ(firstEvents[i].kind, secondEvents[i].kind);
        EXPECT_EQ(firstEvents[i].a, secondEvents[i].a);
        EXPECT_EQ(firstEvents[i].b, secondEvents[i].b);
        EXPECT_EQ(std::memcmp(&firstEvents[i].relativeSpeed, &secondEvents[i].relativeSpeed, sizeof(float)),
                  0);
    }
}

}  // namespace
}  // namespace ob::test

// Rays and overlap boxes, as fighters, weapons and props use them.

#include <algorithm>
#include <functional>

#include "physics_fixture.h"

namespace ob::test {
namespace {

using PhysicsQueries = PhysicsScene;

// [Physics][Raycast] The fighter's ground ray: cast down from 0.2 above its feet
// on the environment layer only, it reads 0.2 on flat ground and nothing over a
// gap with no street within 10 units; what stands on other layers is ignored.
TEST_F(PhysicsQueries, GroundRayReadsTheStreetAndMissesAGap) {
    BodyId left = Ground("left", 0, -20, 0);
    Ground("right", 0, 3, 20);
    Ground("deep floor", -12, -20, 20);  // more than 10 below the ray
    Crate("crate", {0, 0, -2});
    Simulate(30);
    const uint32_t environment = LayerBit(kEnvironment);

    std::optional<RayHit> onGround = world.Raycast({0, 0.2f, -5}, {0, -1, 0}, 10, environment);
    ASSERT_TRUE(onGround);
    EXPECT_NEAR(onGround->distance, 0.2f, 1e-4f);
    EXPECT_NEAR(onGround->point.y, 0, 1e-4f);
    EXPECT_NEAR(onGround->normal.y, 1, 1e-4f);
    EXPECT_EQ(onGround->body, left);

    EXPECT_FALSE(world.Raycast({0, 0.2f, 1.5f}, {0, -1, 0}, 10, environment)) << "over the gap";
    EXPECT_TRUE(world.Raycast({0, 0.2f, 1.5f}, {0, -1, 0}, 13, environment))
        << "the deep floor, farther away";

    // Over the crate: the environment mask looks through it, a full mask stops on its top.
    std::optional<RayHit> throughCrate = world.Raycast({0, 2, -2}, {0, -1, 0}, 10, environment);
    ASSERT_TRUE(throughCrate);
    EXPECT_NEAR(throughCrate->distance, 2, 1e-3f);
    std::optional<RayHit> onCrate = world.Raycast({0, 2, -2}, {0, -1, 0}, 10, kAllLayers);
    ASSERT_TRUE(onCrate);
    EXPECT_NEAR(onCrate->distance, 1.4f, 0.01f);

    // A hit box sunk into the street finds the street.
    EXPECT_EQ(world.OverlapBox({0, 0, -5}, {0.5f, 0.5f, 0.5f}, {}, environment), (std::vector<BodyId>{left}));
    EXPECT_TRUE(world.OverlapBox({0, 0.6f, -5}, {0.5f, 0.5f, 0.5f}, {}, environment).empty());

    // A ray that starts inside a collider does not hit it; nothing comes of a
    // zero direction or length.
    EXPECT_FALSE(world.Raycast({0, 0.3f, -2}, {0, 0, 1}, 0.2f, kAllLayers));
    EXPECT_FALSE(world.Raycast({0, 1, -5}, {0, 0, 0}, 10, kAllLayers));
    EXPECT_FALSE(world.Raycast({0, 1, -5}, {0, -1, 0}, 0, kAllLayers));
    // The direction need not be unit length; distances are in world units.
    std::optional<RayHit> scaled = world.Raycast({0, 1, -5}, {0, -4, 0}, 10, environment);
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(scaled->distance, 1, 1e-4f);
}

// [Physics][OverlapBox] A hit box finds only bodies on its mask, each once (a
// compound body too), in creation order, even when a newer body reuses an older
// one's slot.
TEST_F(PhysicsQueries, OverlapBoxReturnsMaskedLayersInCreationOrder) {
    PhysicsWorld w(StreetLayers(), {0, 0, 0});
    auto make = [&](int layer, Vec3 at) {
        BodyDesc d;
        d.layer = layer;
        d.colliders = {Box({0.5f, 0.5f, 0.5f}), Sphere(0.3f, {0, 0.5f, 0})};
        d.position = at;
        return w.CreateBody(d);
    };
    BodyId e1 = make(kEnemy, {0, 1, 2});
    BodyId doomed = make(kEnemy, {0, 1, 1});
    BodyId crate = make(kDestroyable, {0, 1, 1.5f});
    BodyId hero = make(kPlayer, {0, 1, 0.5f});
    BodyId item = make(kItem, {0, 1, 1.2f});
    BodyId e2 = make(kEnemy, {0, 1, 0.8f});
    w.DestroyBody(doomed);
    BodyId e3 = make(kEnemy, {0, 1, 1.1f});
    ASSERT_EQ(e3.index, doomed.index);
    BodyId far = make(kEnemy, {0, 1, 6});

    // The hero's hit box: length 2 forward from z 0.5, 1 up.
    const uint32_t hitMask = LayerBit(kEnemy) | LayerBit(kDestroyable);
    std::vector<BodyId> found = w.OverlapBox({0, 1, 1.5f}, {0.5f, 0.5f, 1.0f}, {}, hitMask);
    EXPECT_EQ(found, (std::vector<BodyId>{e1, crate, e2, e3}));
    EXPECT_EQ(w.OverlapBox({0, 1, 1.5f}, {0.5f, 0.5f, 1.0f}, {}, LayerBit(kPlayer)),
              (std::vector<BodyId>{hero}));
    EXPECT_TRUE(w.OverlapBox({0, 1, 1.5f}, {0.5f, 0.5f, 1.0f}, {}, 0).empty());
    (void)item;
    (void)far;
}

// [Physics][OverlapBox] The test is exact, not by bounds: a ball whose bounds
// reach into the box's corner is not found until the ball itself does; a
// rotated box is tested as rotated; triggers are found unless excluded.
TEST_F(PhysicsQueries, OverlapBoxTestsShapesNotBounds) {
    PhysicsWorld w(StreetLayers(), {0, 0, 0});
    BodyDesc ball;
    ball.colliders = {Sphere(1)};
    ball.position = {0, 0, 0};
    BodyId b = w.CreateBody(ball);
    // Box corner at (0.8, 0.8, 0.8): inside the ball's bounds, 1.39 from its centre.
    EXPECT_TRUE(w.OverlapBox({1.3f, 1.3f, 1.3f}, {0.5f, 0.5f, 0.5f}, {}, kAllLayers).empty());
    // Corner at (0.5, 0.5, 0.5): 0.87 from the centre, inside.
    EXPECT_EQ(w.OverlapBox({1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, {}, kAllLayers), (std::vector<BodyId>{b}));
    // A box of no size is a point, found inside the ball only.
    EXPECT_EQ(w.OverlapBox({0.5f, 0, 0}, {}, {}, kAllLayers), (std::vector<BodyId>{b}));
    EXPECT_TRUE(w.OverlapBox({1.1f, 0, 0}, {}, {}, kAllLayers).empty());
    // Negative half extents mean the same box.
    EXPECT_EQ(w.OverlapBox({1.0f, 1.0f, 1.0f}, {-0.5f, 0.5f, -0.5f}, {}, kAllLayers),
              (std::vector<BodyId>{b}));

    BodyDesc stick;
    stick.colliders = {Box({0.2f, 0.2f, 4})};
    stick.position = {0, 0, 10};
    BodyId s = w.CreateBody(stick);
    // A thin box beside the stick misses it lying along the street, and reaches
    // it turned by 90 degrees about y.
    EXPECT_TRUE(w.OverlapBox({0.8f, 0, 10}, {0.05f, 0.05f, 0.8f}, {}, kAllLayers).empty());
    EXPECT_EQ(w.OverlapBox({0.8f, 0, 10}, {0.05f, 0.05f, 0.8f}, Quat::Euler({0, 90, 0}), kAllLayers),
              (std::vector<BodyId>{s}));

    BodyDesc zone;
    zone.isStatic = true;
    zone.colliders = {Box({2, 2, 2})};
    zone.colliders[0].trigger = true;
    zone.position = {0, 0, 20};
    BodyId z = w.CreateBody(zone);
    EXPECT_EQ(w.OverlapBox({0, 0, 20}, {0.1f, 0.1f, 0.1f}, {}, kAllLayers), (std::vector<BodyId>{z}));
    EXPECT_TRUE(w.OverlapBox({0, 0, 20}, {0.1f, 0.1f, 0.1f}, {}, kAllLayers, false).empty());
}

// [Physics][OverlapBox] The caller's filter is asked about each body on the
// mask whose bounds reach the box, by its user value, before the exact test: a
// refused body is not found, the others come as without a filter.
TEST_F(PhysicsQueries, OverlapBoxFilterRulesBodiesOutBeforeTheShapeTest) {
    PhysicsWorld w(StreetLayers(), {0, 0, 0});
    auto make = [&](uint64_t user, int layer, Vec3 at) {
        BodyDesc d;
        d.layer = layer;
        d.user = user;
        d.colliders = {Sphere(0.5f)};
        d.position = at;
        return w.CreateBody(d);
    };
    BodyId a = make(1, kEnemy, {0, 0, 0});
    make(2, kEnemy, {0, 0, 0.3f});
    BodyId c = make(3, kEnemy, {0, 0, 0.6f});
    make(4, kPlayer, {0, 0, 0.3f});          // off the mask
    make(5, kEnemy, {0, 0, 20});             // far away
    make(6, kEnemy, {0.66f, 0.66f, 0.96f});  // bounds reach the box's corner, the ball does not
    std::vector<uint64_t> asked;
    auto notTwo = [&](uint64_t user) {
        asked.push_back(user);
        return user != 2;
    };
    EXPECT_EQ(w.OverlapBox({0, 0, 0.3f}, {0.2f, 0.2f, 0.2f}, {}, LayerBit(kEnemy), true, notTwo),
              (std::vector<BodyId>{a, c}));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<uint64_t>{1, 2, 3, 6}));
    EXPECT_EQ(w.OverlapBox({0, 0, 0.3f}, {0.2f, 0.2f, 0.2f}, {}, LayerBit(kEnemy)).size(), 3u);
}

// [Physics][Raycast] A ray finds the same nearest body whether its layers hold a
// few bodies (tested one by one) or many (through the broadphase), and follows
// bodies that leave the layer, are switched off or on, or are destroyed beside it.
TEST_F(PhysicsQueries, RaysFindTheSameAmongFewOrManyBodies) {
    for (int crowd : {0, 40}) {
        SCOPED_TRACE(crowd);
        PhysicsWorld w(StreetLayers(), {0, 0, 0});
        auto slab = [&](float top, float z) {
            BodyDesc d;
            d.isStatic = true;
            d.layer = kEnvironment;
            d.colliders = {Box({2, 1, 2})};
            d.position = {0, top - 0.5f, z};
            return w.CreateBody(d);
        };
        BodyId low = slab(0, 0);
        BodyId high = slab(1, 0);
        BodyId aside = slab(3, 5);
        for (int i = 0; i < crowd; ++i)
            slab(2, 10.0f + 3.0f * static_cast<float>(i));
        const uint32_t environment = LayerBit(kEnvironment);
        // The body straight below `z` from 5 up, and how far down it is (null: none).
        auto expectBelow = [&](float z, BodyId body, float distance, const char* what) {
            SCOPED_TRACE(what);
            std::optional<RayHit> hit = w.Raycast({0, 5, z}, {0, -1, 0}, 10, environment);
            ASSERT_EQ(hit.has_value(), !body.IsNull());
            if (!hit) return;
            EXPECT_EQ(hit->body, body);
            EXPECT_NEAR(hit->distance, distance, 1e-4f);
        };
        expectBelow(0, high, 4, "the top slab");
        w.SetLayer(high, kDefault);
        expectBelow(0, low, 5, "the top slab off the layer");
        w.SetEnabled(low, false);
        expectBelow(0, {}, 0, "and the bottom one switched off");
        w.SetEnabled(low, true);
        w.DestroyBody(aside);
        expectBelow(0, low, 5, "back on, with one beside it gone");
        w.SetLayer(high, kEnvironment);
        w.SetPose(high, {0, -0.5f, 5}, {});
        expectBelow(5, high, 5, "moved to where the other was");
        expectBelow(0, low, 5, "the one it left");
    }
}

// [Physics][Queries] The change count grows with every change a query could
// see (bodies made and removed, placed, re-layered, switched, made kinematic,
// stepped) and stays put through velocities, forces and the queries themselves.
TEST_F(PhysicsQueries, ChangeCountGrowsWithWhatQueriesSee) {
    PhysicsWorld w(StreetLayers(), {0, -9.81f, 0});
    BodyDesc d;
    d.colliders = {Sphere(0.5f)};
    BodyId b = w.CreateBody(d);
    BodyId other = w.CreateBody(d);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool grows;
    } cases[] = {
        {"a body made", [&] { w.CreateBody(d); }, true},
        {"a body removed", [&] { w.DestroyBody(other); }, true},
        {"a pose placed",
         [&] {
             w.SetPose(b, {0, 1, 0}, {});
         },
         true},
        {"another layer", [&] { w.SetLayer(b, kEnemy); }, true},
        {"switched off", [&] { w.SetEnabled(b, false); }, true},
        {"switched on", [&] { w.SetEnabled(b, true); }, true},
        {"made kinematic", [&] { w.SetKinematic(b, true); }, true},
        {"made dynamic", [&] { w.SetKinematic(b, false); }, true},
        {"a step", [&] { w.Step(kStep); }, true},
        {"a velocity",
         [&] {
             w.SetVelocity(b, {1, 0, 0});
         },
         false},
        {"a spin",
         [&] {
             w.SetAngularVelocity(b, {0, 1, 0});
         },
         false},
        {"a force",
         [&] {
             w.AddForce(b, {0, 10, 0}, ForceMode::Impulse);
         },
         false},
        {"a torque",
         [&] {
             w.AddTorque(b, {0, 10, 0});
         },
         false},
        {"a ray",
         [&] {
             w.Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers);
         },
         false},
        {"a box",
         [&] {
             w.OverlapBox({0, 1, 0}, {1, 1, 1}, {}, kAllLayers);
         },
         false},
        {"a step of no time", [&] { w.Step(0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = w.Changes();
        c.change();
        EXPECT_EQ(w.Changes() > before, c.grows);
    }
}

}  // namespace
}  // namespace ob::test

namespace ob::test {
namespace {

// [Physics][Queries] Queries between steps see every body where it is now: a
// teleported body at its new place, and a ball that bounced off a wall during
// the step where the bounce left it, not where it was heading.
TEST_F(PhysicsQueries, QueriesSeeBodiesWhereTheyAreNow) {
    BodyId crate = Crate("crate", {0, 0, 0});
    world.SetUseGravity(crate, false);
    world.SetPose(crate, {0, 0, 30}, {});
    EXPECT_EQ(world.OverlapBox({0, 0.3f, 30}, {0.1f, 0.1f, 0.1f}, {}, kAllLayers),
              (std::vector<BodyId>{crate}));
    EXPECT_TRUE(world.OverlapBox({0, 0.3f, 0}, {0.1f, 0.1f, 0.1f}, {}, kAllLayers).empty());
    EXPECT_TRUE(world.Raycast({0, 0.3f, 25}, {0, 0, 1}, 10, kAllLayers));

    BodyDesc wall;
    wall.isStatic = true;
    wall.colliders = {Box({4, 4, 1})};
    wall.colliders[0].bounciness = 1;
    wall.position = {0, 0, 10.5f};
    Spawn("wall", wall);
    BodyDesc ball;
    ball.useGravity = false;
    ball.colliders = {Sphere(0.3f)};
    ball.colliders[0].bounciness = 1;
    ball.position = {0, 0, 9.69f};  // 1 cm from the wall
    BodyId b = Spawn("ball", ball);
    world.SetVelocity(b, {0, 0, 30});
    Simulate(1);
    ASSERT_LT(world.Velocity(b).z, 0) << "it bounced";
    Vec3 at = world.Position(b);
    ASSERT_LT(at.z, 9.4f);
    EXPECT_EQ(world.OverlapBox(at - Vec3{0, 0, 0.25f}, {0.02f, 0.02f, 0.02f}, {}, kAllLayers),
              (std::vector<BodyId>{b}));
}

}  // namespace
}  // namespace ob::test

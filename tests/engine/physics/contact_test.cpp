// Contact begin and end events, as the game's contact handlers see them.

#include <cmath>

#include "physics_fixture.h"

namespace ob::test {
namespace {

using Kind = ContactKind;
using ContactEvents = PhysicsScene;

// [Physics][Contacts] A body dropped on the ground begins one contact, with the
// impact speed, and ends it when it is lifted away. Both a crate and a fighter;
// a gentle and a hard landing (a weapon clatters above 4 m/s).
TEST_F(ContactEvents, DroppedBodyBeginsOneContactAndEndsItWhenLifted) {
    struct Case {
        const char* what;
        float height;
        bool fighter;
    };
    const Case cases[] = {{"crate from 0.2", 0.2f, false},
                          {"crate from 2", 2.0f, false},
                          {"fighter from 0.2", 0.2f, true},
                          {"fighter from 2", 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld fresh(StreetLayers());
        // Each case in its own world, recorded by a recorder of its own.
        std::map<uint64_t, std::string> names{{1, "ground"}, {2, "body"}};
        std::map<uint64_t, int> order{{1, 0}, {2, 1}};
        ContactRecorder rec(names, order);
        BodyDesc g;
        g.isStatic = true;
        g.layer = kEnvironment;
        g.colliders = {Box({20, 1, 100})};
        g.position = {0, -0.5f, 0};
        g.user = 1;
        fresh.CreateBody(g);
        BodyDesc d;
        d.user = 2;
        d.position = {0, c.height, 0};
        if (c.fighter) {
            d.layer = kPlayer;
            d.mass = 4;
            d.lockRotX = d.lockRotY = d.lockRotZ = true;
            d.colliders = {Capsule(0.3f, 1.8f, {0, 0.9f, 0})};
        } else {
            d.layer = kItem;
            d.colliders = {Box({0.6f, 0.6f, 0.6f}, {0, 0.3f, 0})};
        }
        BodyId body = fresh.CreateBody(d);
        int step = 0;
        auto run = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                fresh.Step(kStep);
                rec.Record(step++, fresh.Contacts());
            }
        };
        run(150);
        ASSERT_EQ(rec.log.size(), 1u);
        EXPECT_EQ(rec.log[0].kind, Kind::Begin);
        EXPECT_EQ(rec.log[0].a, "ground");
        EXPECT_EQ(rec.log[0].layerA, kEnvironment);
        EXPECT_EQ(rec.log[0].layerB, d.layer);
        // Free fall from h lands at sqrt(2gh), give or take one step of gravity.
        float expected = std::sqrt(2 * 9.81f * c.height);
        EXPECT_NEAR(rec.raw[0].relativeSpeed, expected, 9.81f * kStep * 1.5f);
        EXPECT_EQ(rec.raw[0].relativeSpeed > 4, c.height > 1);
        // From b (the body) toward a (the ground): down.
        EXPECT_NEAR(rec.raw[0].normal.y, -1.0f, 1e-3f);
        EXPECT_NEAR(fresh.Position(body).y, 0.0f, 0.02f);

        fresh.SetUseGravity(body, false);
        fresh.SetVelocity(body, {});
        fresh.SetPose(body, {0, 3, 0}, {});
        run(1);
        ASSERT_EQ(rec.log.size(), 2u);
        EXPECT_EQ(rec.log[1], (Recorded{150, Kind::End, "ground", "body", kEnvironment, d.layer}));
        run(50);
        EXPECT_EQ(rec.log.size(), 2u);
    }
}

// [Physics][Contacts] Which kinds of bodies make contacts: anything with a body
// that can be pushed, and triggers on moving bodies; static and kinematic solids
// never pair with each other.
TEST_F(ContactEvents, PairsNeedABodyThatMovesUnderForces) {
    enum Kind3 { Static, Kinematic, Dynamic };
    struct Case {
        const char* what;
        Kind3 first, second;
        bool firstTrigger;
        bool contacts;
    };
    const Case cases[] = {
        {"static/dynamic", Static, Dynamic, false, true},
        {"kinematic/dynamic", Kinematic, Dynamic, false, true},
        {"dynamic/dynamic", Dynamic, Dynamic, false, true},
        {"static/static", Static, Static, false, false},
        {"static/kinematic", Static, Kinematic, false, false},
        {"kinematic/kinematic", Kinematic, Kinematic, false, false},
        {"static trigger/kinematic", Static, Kinematic, true, true},
        {"kinematic trigger/static", Kinematic, Static, true, true},
        {"static trigger/static", Static, Static, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w(StreetLayers(), {0, 0, 0});
        auto make = [&](Kind3 k, bool trigger, Vec3 at) {
            BodyDesc d;
            d.isStatic = k == Static;
            d.kinematic = k == Kinematic;
            d.colliders = {Box({1, 1, 1})};
            d.colliders[0].trigger = trigger;
            d.position = at;
            return w.CreateBody(d);
        };
        make(c.first, c.firstTrigger, {0, 0, 0});
        make(c.second, false, {0, 0, 0.8f});
        w.Step(kStep);
        EXPECT_EQ(w.Contacts().size(), c.contacts ? 1u : 0u);
        if (c.contacts && !w.Contacts().empty()) {
            EXPECT_EQ(w.Contacts()[0].trigger, c.firstTrigger);
        }
    }
}

// [Physics][Contacts] A trigger reports the bodies that pass through it and
// never pushes them; a body whose collider is a trigger falls through the ground.
TEST_F(ContactEvents, TriggerReportsContactsButDoesNotBlock) {
    Ground();
    BodyDesc zone;
    zone.isStatic = true;
    zone.layer = kDefault;
    zone.colliders = {Box({2, 0.5f, 2})};
    zone.colliders[0].trigger = true;
    zone.position = {0, 2, 0};
    Spawn("zone", zone);
    BodyId crate = Crate("crate", {0, 3, 0});
    Simulate(150);
    ASSERT_EQ(recorder.Sequence(),
              (std::vector<std::string>{"Begin zone/crate", "End zone/crate", "Begin ground/crate"}));
    EXPECT_EQ(recorder.log[0].layerA, kDefault);
    EXPECT_TRUE(recorder.raw[0].trigger);
    EXPECT_FALSE(recorder.raw[2].trigger);
    EXPECT_NEAR(world.Position(crate).y, 0.0f, 0.02f);  // it fell through the zone onto the ground

    BodyDesc ghost;
    ghost.layer = kDefault;
    ghost.colliders = {Sphere(0.3f)};
    ghost.colliders[0].trigger = true;
    ghost.position = {5, 1, 0};
    BodyId falling = Spawn("ghost", ghost);
    Simulate(100);
    EXPECT_LT(world.Position(falling).y, -2.0f);
    ASSERT_EQ(recorder.Sequence(),
              (std::vector<std::string>{"Begin zone/crate", "End zone/crate", "Begin ground/crate",
                                        "Begin ground/ghost", "End ground/ghost"}));
    EXPECT_TRUE(recorder.raw[3].trigger);
}

// [Physics][Layers] Layers the matrix excludes never contact: a carried crate on
// "Item" passes through the fighters while it still lands on the street.
TEST_F(ContactEvents, LayersTheMatrixExcludesNeverContact) {
    Ground();
    BodyId hero = Fighter("hero", {0, 0, 0}, kPlayer);
    Fighter("enemy", {0, 0, 3}, kEnemy);
    Crate("crate over hero", {0, 2.5f, 0}, kItem);
    Crate("crate over enemy", {0, 2.5f, 3}, kItem);
    Simulate(200);
    std::set<std::pair<std::string, std::string>> pairs;
    for (const Recorded& r : recorder.log)
        pairs.insert({r.a, r.b});
    EXPECT_EQ(pairs, (std::set<std::pair<std::string, std::string>>{{"ground", "hero"},
                                                                    {"ground", "enemy"},
                                                                    {"ground", "crate over hero"},
                                                                    {"ground", "crate over enemy"}}));
    EXPECT_NEAR(world.Position(hero).y, 0.0f, 0.02f);
}

// [Physics][Contacts] Re-layering or re-flagging a resting body keeps its open
// contacts open; moving it to a layer that cannot touch ends them.
TEST_F(ContactEvents, ChangingABodyKeepsContactsThatStillTouch) {
    Ground();
    BodyId crate = Crate("crate", {0, 0, 0});
    Simulate(30);
    ASSERT_EQ(recorder.log.size(), 1u);
    world.SetLayer(crate, kEnemy);
    world.SetMass(crate, 3);
    world.SetEnabled(crate, false);
    world.SetEnabled(crate, true);
    Simulate(10);
    EXPECT_EQ(recorder.log.size(), 1u);
    EXPECT_EQ(recorder.OpenPairs(), 1u);

    // Once the street ignores its new layer, the crate drops through.
    PhysicsWorld apart([] {
        LayerMatrix m = StreetLayers();
        m.SetCollides(kEnvironment, kItem, false);
        return m;
    }());
    BodyDesc g;
    g.isStatic = true;
    g.layer = kEnvironment;
    g.colliders = {Box({20, 1, 100})};
    g.position = {0, -0.5f, 0};
    apart.CreateBody(g);
    BodyDesc c;
    c.layer = kDestroyable;
    c.colliders = {Box({0.6f, 0.6f, 0.6f}, {0, 0.3f, 0})};
    BodyId box = apart.CreateBody(c);
    for (int i = 0; i < 20; ++i)
        apart.Step(kStep);
    ASSERT_EQ(apart.TouchingPairCount(), 1u);
    apart.SetLayer(box, kItem);
    apart.Step(kStep);
    ASSERT_EQ(apart.Contacts().size(), 1u);
    EXPECT_EQ(apart.Contacts()[0].kind, Kind::End);
    EXPECT_EQ(apart.Contacts()[0].layerB, kItem);
    for (int i = 0; i < 30; ++i)
        apart.Step(kStep);
    EXPECT_LT(apart.Position(box).y, -0.5f);
}

// [Physics][Contacts] Destroying a body ends its contacts in the next step; the
// event still names whose body it was, though its id is no longer valid.
TEST_F(ContactEvents, DestroyedBodyEndsItsContactsNextStep) {
    Ground();
    BodyId crate = Crate("crate", {0, 0, 0});
    Simulate(30);
    world.DestroyBody(crate);
    Crate("newcomer", {10, 0, 0});  // may reuse the slot
    Simulate(1);
    ASSERT_GE(recorder.log.size(), 2u);
    EXPECT_EQ(recorder.log[1], (Recorded{30, Kind::End, "ground", "crate", kEnvironment, kDestroyable}));
    EXPECT_FALSE(world.Valid(recorder.raw[1].b));
    EXPECT_EQ(recorder.raw[1].relativeSpeed, 0.0f);
}

// [Physics][Contacts] Several landings in one step come in pair order, whatever
// the order Bullet found them in.
TEST_F(ContactEvents, SimultaneousLandingsComeInCreationOrder) {
    Ground();
    // Created from right to left so slot, position and creation order disagree.
    for (int i = 5; i >= 0; --i)
        Crate("crate" + std::to_string(i), {0, 1, static_cast<float>(i) * 2});
    Simulate(60);
    ASSERT_EQ(recorder.log.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(recorder.log[i].step, recorder.log[0].step);
        EXPECT_EQ(recorder.log[i].b, "crate" + std::to_string(5 - i));
    }
}

}  // namespace
}  // namespace ob::test

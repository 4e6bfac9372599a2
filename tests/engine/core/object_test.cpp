// Transforms: world values stay right however writes to a chain interleave with
// reads, and watchers hear of every change that reaches a watched node.
#include "engine/core/object.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ob {
namespace {

struct MoveLog : TransformWatcher {
    std::vector<uint64_t> heard;
    void TransformMoved(Transform&, uint64_t tag) override { heard.push_back(tag); }
};

class CoreTransform : public test::WorldFixture {
  protected:
    // root / a / b / c, each one unit above its parent.
    CoreTransform() {
        Transform* parent = nullptr;
        for (const char* name : {"root", "a", "b", "c"}) {
            GameObject* o = world.CreateObject(name, parent);
            o->transform()->SetLocalPosition({0, parent ? 1.0f : 0.0f, 0});
            chain.push_back(o->transform());
            parent = o->transform();
        }
    }
    std::vector<Transform*> chain;
};

// [Core][Transform] Writes to a chain in any order, with or without reads in
// between, leave every node's world pose right and its version grown (every case
// writes the root).
TEST_F(CoreTransform, WritesAndReadsInAnyOrderKeepWorldPosesRight) {
    struct Case {
        const char* name;
        std::vector<int> writes;  // node index written in turn (its local x += 1)
        bool readBetween;
    };
    const Case cases[] = {
        {"top down", {0, 1, 2, 3}, false},
        {"bottom up", {3, 2, 1, 0}, false},
        {"top twice around a child", {0, 2, 0}, false},
        {"reads between writes", {3, 0, 2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Transform* t : chain)
            t->SetLocalPosition({0, t->parent() ? 1.0f : 0.0f, 0});
        (void)chain[3]->position();  // everything derived
        std::vector<float> x(4, 0);
        std::vector<uint64_t> before;
        for (Transform* t : chain)
            before.push_back(t->version());
        for (int i : c.writes) {
            Transform* t = chain[static_cast<size_t>(i)];
            t->SetLocalPosition(t->localPosition() + Vec3{1, 0, 0});
            x[static_cast<size_t>(i)] += 1;
            if (c.readBetween) (void)chain[static_cast<size_t>(i)]->position();
        }
        float worldX = 0;
        for (size_t i = 0; i < chain.size(); ++i) {
            worldX += x[i];
            EXPECT_FLOAT_EQ(chain[i]->position().x, worldX) << chain[i]->gameObject()->name();
            EXPECT_FLOAT_EQ(chain[i]->position().y, static_cast<float>(i));
            EXPECT_GT(chain[i]->version(), before[i]) << chain[i]->gameObject()->name();
        }
    }
}

// [Core][Transform] A watched node deep in a chain hears of a write above it even
// when the nodes between are already waiting to derive their poses, and hears of
// its layer changing; a node that stopped watching hears nothing.
TEST_F(CoreTransform, WatchersHearEveryChangeThatReachesThem) {
    MoveLog log;
    chain[3]->Watch(&log, 7);
    chain[1]->SetLocalPosition({1, 1, 0});  // a, b, c now dirty
    const uint64_t version = chain[3]->version();
    chain[0]->SetLocalPosition({1, 0, 0});  // c is reached again
    EXPECT_GT(chain[3]->version(), version);
    chain[3]->gameObject()->SetLayer(4);
    chain[3]->gameObject()->SetLayer(4);  // no change, no news
    EXPECT_EQ(log.heard, (std::vector<uint64_t>{7, 7, 7}));
    EXPECT_FLOAT_EQ(chain[3]->position().x, 2);

    // Re-parented away from the written nodes, then watched no more.
    chain[3]->SetParent(nullptr);
    log.heard.clear();
    chain[0]->SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(log.heard.empty());
    chain[3]->SetParent(chain[0]);
    chain[3]->Watch(nullptr);
    chain[0]->SetLocalPosition({3, 0, 0});
    EXPECT_EQ(log.heard, (std::vector<uint64_t>{7}));  // the re-parent only
}

// [Core][Transform] Rotations written as one leave every node where writing
// them one by one leaves it, with the versions of the written nodes and all
// below them grown and a watched node below hearing of it, whether the list
// runs parents first, skips a level or lists a child before its parent.
TEST_F(CoreTransform, RotationsWrittenAsOneMarkWhatEachWriteWould) {
    // A twin of the chain, written one node at a time.
    std::vector<Transform*> twin;
    for (size_t i = 0; i < chain.size(); ++i)
        twin.push_back(world.CreateObject("twin", twin.empty() ? nullptr : twin.back())->transform());
    const struct Case {
        const char* name;
        std::vector<int> nodes;
    } cases[] = {
        {"parents first", {0, 1, 2, 3}},
        {"a level skipped", {1, 3}},
        {"a child before its parent", {3, 2}},
        {"one node", {2}},
    };
    MoveLog log;
    chain[3]->Watch(&log, 5);
    float turn = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < chain.size(); ++i) {
            chain[i]->SetLocalPosition({0, i ? 1.0f : 0.0f, 0});
            twin[i]->SetLocalPosition({0, i ? 1.0f : 0.0f, 0});
        }
        (void)chain[3]->position();
        std::vector<uint64_t> before;
        for (Transform* t : chain)
            before.push_back(t->version());
        log.heard.clear();
        std::vector<Transform*> nodes;
        std::vector<Quat> rotations;
        for (int i : c.nodes) {
            turn += 10;
            nodes.push_back(chain[static_cast<size_t>(i)]);
            rotations.push_back(Quat::Euler({0, 0, turn}));
            twin[static_cast<size_t>(i)]->SetLocalRotation(rotations.back());
        }
        Transform::SetLocalRotations(nodes, rotations);
        const int highest = *std::min_element(c.nodes.begin(), c.nodes.end());
        for (size_t i = 0; i < chain.size(); ++i) {
            const Vec3 at = chain[i]->position(), expected = twin[i]->position();
            EXPECT_FLOAT_EQ(at.x, expected.x) << i;
            EXPECT_FLOAT_EQ(at.y, expected.y) << i;
            // Every node at or below the highest one written has moved.
            EXPECT_EQ(chain[i]->version() > before[i], static_cast<int>(i) >= highest) << i;
        }
        EXPECT_FALSE(log.heard.empty());
    }
}

}  // namespace
}  // namespace ob

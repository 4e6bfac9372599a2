#pragma once
// A small street for physics tests: a world with named layers, a ground slab,
// spawn helpers, a fixed 0.02 s step, and a contact recorder that checks the
// event contract as it records.

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/world.h"

namespace ob::test {

constexpr float kStep = 0.02f;
constexpr float kForceMultiplyer = 13000.0f;

enum TestLayer { kDefault = 0, kPlayer = 8, kEnemy = 9, kDestroyable = 10, kEnvironment = 11, kItem = 12 };

inline LayerMatrix StreetLayers() {
    std::array<std::string, kLayerCount> names;
    names[kDefault] = "Default";
    names[kPlayer] = "Player";
    names[kEnemy] = "Enemy";
    names[kDestroyable] = "DestroyableObject";
    names[kEnvironment] = "Environment";
    names[kItem] = "Item";
    std::string error;
    auto m = LayerMatrix::Build(names, {{"Item", "Player"}, {"Item", "Enemy"}}, &error);
    EXPECT_TRUE(m) << error;
    return *m;
}

inline ColliderDesc Box(Vec3 size, Vec3 center = {}) {
    ColliderDesc c;
    c.kind = ShapeKind::Box;
    c.size = size;
    c.center = center;
    return c;
}
inline ColliderDesc Capsule(float radius, float height, Vec3 center = {}) {
    ColliderDesc c;
    c.kind = ShapeKind::Capsule;
    c.radius = radius;
    c.height = height;
    c.center = center;
    return c;
}
inline ColliderDesc Sphere(float radius, Vec3 center = {}) {
    ColliderDesc c;
    c.kind = ShapeKind::Sphere;
    c.radius = radius;
    c.center = center;
    return c;
}

// One recorded event, in a form that compares and prints well.
struct Recorded {
    int step;
    ContactKind kind;
    std::string a, b;
    int layerA, layerB;
    bool operator==(const Recorded&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Recorded& r) {
    return os << "{step " << r.step << ' ' << (r.kind == ContactKind::Begin ? "Begin " : "End ") << r.a << '/'
              << r.b << " layers " << r.layerA << '/' << r.layerB << '}';
}

// Records every event of every step and checks the contract on the way:
// a pair begins only while closed and ends only while open, a is the body
// created first, and a step's events come sorted by pair.
class ContactRecorder {
  public:
    explicit ContactRecorder(const std::map<uint64_t, std::string>& names,
                             const std::map<uint64_t, int>& order)
        : names_(names), order_(order) {}

    void Record(int step, const std::vector<ContactEvent>& events) {
        std::pair<int, int> last{-1, -1};
        for (const ContactEvent& e : events) {
            std::pair<int, int> key{order_.at(e.userA), order_.at(e.userB)};
            EXPECT_LT(key.first, key.second) << "a must be the body created first";
            EXPECT_LT(last, key) << "events of a step are sorted by pair";
            last = key;
            if (e.kind == ContactKind::Begin) {
                EXPECT_TRUE(open_.insert(key).second) << "a Begin for an open pair";
            } else {
                EXPECT_EQ(open_.erase(key), 1u) << "an End without a Begin";
            }
            EXPECT_NEAR(e.normal.Length(), 1.0f, 1e-3f);
            log.push_back({step, e.kind, names_.at(e.userA), names_.at(e.userB), e.layerA, e.layerB});
            raw.push_back(e);
        }
    }
    size_t OpenPairs() const { return open_.size(); }
    // The recorded events without their steps, e.g. "Begin ground/crate".
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const Recorded& r : log)
            out.push_back((r.kind == ContactKind::Begin ? "Begin " : "End ") + r.a + "/" + r.b);
        return out;
    }

    std::vector<Recorded> log;
    std::vector<ContactEvent> raw;

  private:
    const std::map<uint64_t, std::string>& names_;
    const std::map<uint64_t, int>& order_;
    std::set<std::pair<int, int>> open_;
};

class PhysicsScene : public ::testing::Test {
  protected:
    PhysicsScene() : world(StreetLayers()), recorder(names_, order_) {}

    BodyId Spawn(const std::string& name, BodyDesc desc) {
        desc.user = nextUser_;
        BodyId id = world.CreateBody(desc);
        EXPECT_FALSE(id.IsNull()) << name;
        names_[nextUser_] = name;
        order_[nextUser_] = static_cast<int>(order_.size());
        ++nextUser_;
        return id;
    }
    // A static slab whose top face is at y = top, spanning z0..z1 along the street.
    BodyId Ground(const std::string& name = "ground", float top = 0, float z0 = -50, float z1 = 50) {
        BodyDesc d;
        d.isStatic = true;
        d.layer = kEnvironment;
        d.colliders = {Box({20, 1, z1 - z0})};
        d.position = {0, top - 0.5f, (z0 + z1) * 0.5f};
        return Spawn(name, d);
    }
    // A crate-sized dynamic box resting its bottom face at `bottom`.
    BodyId Crate(const std::string& name, Vec3 bottom, int layer = kDestroyable, float mass = 1) {
        BodyDesc d;
        d.layer = layer;
        d.mass = mass;
        d.colliders = {Box({0.6f, 0.6f, 0.6f}, {0, 0.3f, 0})};
        d.position = bottom;
        return Spawn(name, d);
    }
    // A fighter: a capsule standing on its feet at the origin, rotations locked.
    BodyId Fighter(const std::string& name, Vec3 feet, int layer = kPlayer, float mass = 4) {
        BodyDesc d;
        d.layer = layer;
        d.mass = mass;
        d.lockRotX = d.lockRotY = d.lockRotZ = true;
        d.colliders = {Capsule(0.3f, 1.8f, {0, 0.9f, 0})};
        d.position = feet;
        return Spawn(name, d);
    }

    // Steps and records contacts.
    void Simulate(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step(kStep);
            recorder.Record(step_++, world.Contacts());
        }
    }
    int StepCount() const { return step_; }

    PhysicsWorld world;

  private:
    std::map<uint64_t, std::string> names_;
    std::map<uint64_t, int> order_;
    uint64_t nextUser_ = 1;
    int step_ = 0;

  protected:
    ContactRecorder recorder;
};

}  // namespace ob::test

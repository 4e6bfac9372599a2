// Queries: overlap boxes and rays. Both ignore the collision matrix and take a
// layer mask; both see only enabled bodies (the ones in Bullet's world).

#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace ob {

using physics::FromBt;
using physics::ToBt;

namespace {

struct LayerFilter {
    uint32_t mask;
    bool hitTriggers;
    bool Accept(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() < 0) return false;
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
        return hitTriggers || o->hasContactResponse();
    }
};

// The layer filter, then the caller's own say on each body left (by its slot).
struct BodyFilter {
    LayerFilter layers;
    const std::function<bool(int slot)>& keep;
    bool Accept(const btBroadphaseProxy* proxy) const {
        if (!layers.Accept(proxy)) return false;
        return !keep || keep(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    BodyFilter filter;
    const btCollisionObject* probe;
    std::vector<int> slots;
    OverlapCallback(BodyFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        slots.push_back(other->getUserIndex());
        return 0;
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerFilter filter;
    RayCallback(const btVector3& from, const btVector3& to, LayerFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

// Whether the segment from `a` to `b` passes through the box, its faces included.
bool SegmentMeetsBox(const btVector3& a, const btVector3& b, const btVector3& lo, const btVector3& hi) {
    double enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const double d = double(b[i]) - double(a[i]);
        if (d == 0) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        double u = (double(lo[i]) - a[i]) / d, v = (double(hi[i]) - a[i]) / d;
        if (u > v) std::swap(u, v);
        enter = std::max(enter, u);
        leave = std::min(leave, v);
        if (enter > leave) return false;
    }
    return true;
}

// A ray against layers holding at most this many bodies tests them one by one.
constexpr size_t kFewBodies = 32;
// Added around a body's bounds before the ray is tried against them, so that
// rounding never rules out a body the ray touches.
constexpr btScalar kBoundsSlack = 0.01f;

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::vector<BodyId> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask,
                                             bool hitTriggers,
                                             const std::function<bool(uint64_t user)>& keep) const {
    std::vector<BodyId> found;
    if (layerMask == 0 || !Finite(center) || !Finite(halfExtents)) return found;
    Impl& w = *impl_;
    btBoxShape box(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    box.setMargin(0);  // the exact box, no rounded margin around it
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setUserIndex(-1);
    btTransform t;
    t.setRotation(ToBt(rotation.Normalized()));
    t.setOrigin(ToBt(center));
    probe.setWorldTransform(t);

    std::function<bool(int)> keepSlot;
    if (keep) keepSlot = [&](int slot) { return keep(w.bodies[static_cast<size_t>(slot)].user); };
    OverlapCallback cb({{layerMask, hitTriggers}, keepSlot}, &probe);
    w.world->contactTest(&probe, cb);

    std::vector<int>& slots = cb.slots;
    std::sort(slots.begin(), slots.end(),
              [&](int x, int y) { return w.bodies[x].serial < w.bodies[y].serial; });
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    found.reserve(slots.size());
    for (int s : slots)
        found.push_back(w.IdOf(static_cast<uint32_t>(s)));
    return found;
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) const {
    if (layerMask == 0 || !Finite(origin) || !Finite(direction) || !std::isfinite(maxDistance) ||
        !(maxDistance > 0))
        return std::nullopt;
    Vec3 dir = direction.Normalized();
    if (dir == Vec3{}) return std::nullopt;
    Impl& w = *impl_;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, {layerMask, hitTriggers});
    // The street's few bodies, each tested with the ray, cost less than a walk
    // of a broadphase full of fighters; each body the walk would have tested
    // with the ray is tested the same way.
    size_t listed = 0;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (layerMask & LayerBit(layer)) listed += w.inWorld[static_cast<size_t>(layer)].size();
    if (listed > kFewBodies) {
        w.world->rayTest(from, to, cb);
    } else {
        btTransform fromT, toT;
        fromT.setIdentity();
        fromT.setOrigin(from);
        toT.setIdentity();
        toT.setOrigin(to);
        const btVector3 slack(kBoundsSlack, kBoundsSlack, kBoundsSlack);
        for (int layer = 0; layer < kLayerCount; ++layer) {
            if (!(layerMask & LayerBit(layer))) continue;
            for (uint32_t slot : w.inWorld[static_cast<size_t>(layer)]) {
                btRigidBody* rb = w.bodies[slot].rb.get();
                const btBroadphaseProxy* proxy = rb->getBroadphaseHandle();
                if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy)) ||
                    !SegmentMeetsBox(from, to, proxy->m_aabbMin - slack, proxy->m_aabbMax + slack))
                    continue;
                btCollisionWorld::rayTestSingle(fromT, toT, rb, rb->getCollisionShape(),
                                                rb->getWorldTransform(), cb);
            }
        }
    }
    if (!cb.hasHit()) return std::nullopt;
    RayHit hit;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.body = w.IdOf(static_cast<uint32_t>(cb.m_collisionObject->getUserIndex()));
    return hit;
}

}  // namespace ob

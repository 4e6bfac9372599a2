// Contact begin and end events: after each step, the body pairs whose Bullet
// manifolds hold at least one point are collected, sorted by creation order and
// compared with the pairs of the step before. Bullet keeps a point until the
// surfaces separate by more than its breaking threshold (2 cm), which gives a
// resting body a steady contact instead of one that flickers.

#include <algorithm>

#include "engine/physics/world_impl.h"

namespace ob {

using physics::FromBt;

void PhysicsWorld::Impl::UpdateContacts() {
    scratch.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const int slot0 = m->getBody0()->getUserIndex();
        const int slot1 = m->getBody1()->getUserIndex();
        if (slot0 < 0 || slot1 < 0) continue;
        const Body& b0 = bodies[slot0];
        const Body& b1 = bodies[slot1];

        int deepest = 0;
        for (int k = 1; k < points; ++k) {
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        }
        const btManifoldPoint& p = m->getContactPoint(deepest);
        Vec3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
        Vec3 normal = FromBt(p.m_normalWorldOnB);  // from body1 toward body0

        const bool swap = b1.serial < b0.serial;
        const Body& a = swap ? b1 : b0;
        const Body& b = swap ? b0 : b1;
        Contact c;
        c.serialA = a.serial;
        c.serialB = b.serial;
        c.a = IdOf(static_cast<uint32_t>(swap ? slot1 : slot0));
        c.b = IdOf(static_cast<uint32_t>(swap ? slot0 : slot1));
        c.userA = a.user;
        c.userB = b.user;
        c.layerA = a.layer;
        c.layerB = b.layer;
        c.trigger = a.trigger || b.trigger;
        c.point = point;
        c.normal = swap ? -normal : normal;
        c.depth = p.getDistance();
        scratch.push_back(c);
    }
    // Compound bodies and several manifolds per pair: keep the deepest point.
    std::sort(scratch.begin(), scratch.end(), [](const Contact& x, const Contact& y) {
        if (!x.SamePair(y)) return x < y;
        return x.depth < y.depth;
    });
    scratch.erase(std::unique(scratch.begin(), scratch.end(),
                              [](const Contact& x, const Contact& y) { return x.SamePair(y); }),
                  scratch.end());

    auto makeEvent = [](ContactKind kind, const Contact& c) {
        ContactEvent e;
        e.kind = kind;
        e.a = c.a;
        e.b = c.b;
        e.userA = c.userA;
        e.userB = c.userB;
        e.layerA = c.layerA;
        e.layerB = c.layerB;
        e.trigger = c.trigger;
        e.point = c.point;
        e.normal = c.normal;
        return e;
    };
    size_t i = 0, j = 0;
    while (i < touching.size() || j < scratch.size()) {
        if (j == scratch.size() || (i < touching.size() && touching[i] < scratch[j])) {
            const Contact& gone = touching[i++];
            ContactEvent e = makeEvent(ContactKind::End, gone);
            const Body* a = Get(gone.a);
            const Body* b = Get(gone.b);
            if (a) e.layerA = a->layer;
            if (b) e.layerB = b->layer;
            if (a && b) {
                Vec3 va = a->Dynamic() ? FromBt(a->rb->getLinearVelocity()) : Vec3{};
                Vec3 vb = b->Dynamic() ? FromBt(b->rb->getLinearVelocity()) : Vec3{};
                e.relativeSpeed = (va - vb).Length();
            }
            events.push_back(e);
        } else if (i == touching.size() || scratch[j] < touching[i]) {
            const Contact& fresh = scratch[j++];
            ContactEvent e = makeEvent(ContactKind::Begin, fresh);
            e.relativeSpeed =
                (bodies[fresh.a.index].entryVelocity - bodies[fresh.b.index].entryVelocity).Length();
            events.push_back(e);
        } else {
            ++i;
            ++j;
        }
    }
    touching.swap(scratch);
}

}  // namespace ob

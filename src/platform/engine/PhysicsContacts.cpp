/*
 * Turns Bullet's contact points into enter, stay and exit callbacks on components. GatherPairs
 * reduces the points to one record per collider pair, sorted by the two serials; RaiseEvents
 * merges that list with the one kept from the previous call to find each pair's phase, then has
 * Deliver report every event to both sides. Both lists must be in the same serial order for the
 * merge to work. Callbacks can change the world, so events carry their own copies of the pairs and
 * Deliver looks the colliders up again by serial.
 */
#include <algorithm>
#include <array>

#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Rigidbody.h"

namespace Platform {

using namespace PhysicsBridge;

namespace {

// Shapes closer than this count as touching (collisions); triggers need a real overlap.
constexpr float CONTACT_OFFSET = 0.01F;

}  // namespace

// Works in three passes: collect the accepted points, sort them by serials so that points of one
// pair become neighbours, then fold each run into one record.
void PhysicsWorldImpl::GatherPairs(std::vector<PairRecord>& pairs) {
    struct Point {
        ColliderProxy* A;
        ColliderProxy* B;
        ContactPoint Contact;
        Vector3 Impulse;
    };
    std::vector<Point> points;
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) {
            continue;
        }
        const btCollisionObject& o0 = *m->getBody0();
        const btCollisionObject& o1 = *m->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderProxy* c0 = ResolveCollider(o0, pt.m_index0);
            ColliderProxy* c1 = ResolveCollider(o1, pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            const bool trigger = c0->Trigger || c1->Trigger;
            // A gap of 0.005 counts as a collision but not as a trigger overlap, which needs a
            // distance of zero or less.
            if (pt.getDistance() > (trigger ? 0.0F : CONTACT_OFFSET)) {
                continue;
            }
            if (!LayersCollide(c0->Owner->Owner().Layer(), c1->Owner->Owner().Layer())) {
                continue;
            }
            // Bullet's normal points from body 1 to body 0; ours from B to A, A having the lower serial.
            const bool flip = c0->Serial > c1->Serial;
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (flip) {
                normal = -normal;
            }
            Point p{flip ? c1 : c0, flip ? c0 : c1, {}, {}};
            p.Contact.Point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            p.Contact.Normal = normal;
            p.Contact.Separation = pt.getDistance();
            p.Contact.ThisCollider = p.A->Owner;
            p.Contact.OtherCollider = p.B->Owner;
            // The normal points towards A, so this is the impulse A receives; B's is its opposite.
            // Triggers push nothing and count as zero.
            p.Impulse = normal * (trigger ? 0.0F : pt.getAppliedImpulse());
            points.push_back(p);
        }
    }
    // Being stable, the sort keeps Bullet's order among the points of one pair, so the contact
    // list comes out the same for the same input.
    StableSort(points.begin(), points.end(), [](const Point& x, const Point& y) {
        return x.A->Serial != y.A->Serial ? x.A->Serial < y.A->Serial : x.B->Serial < y.B->Serial;
    });
    for (const Point& p : points) {
        // Comparing with the last record alone is enough because the points are sorted.
        if (pairs.empty() || pairs.back().A != p.A || pairs.back().B != p.B) {
            PairRecord r;
            r.Lo = p.A->Serial;
            r.Hi = p.B->Serial;
            r.A = p.A;
            r.B = p.B;
            r.Trigger = p.A->Trigger || p.B->Trigger;
            pairs.push_back(std::move(r));
        }
        PairRecord& r = pairs.back();
        if (!r.Trigger) {
            r.Contacts.push_back(p.Contact);
        }
        r.Impulse += p.Impulse;
    }
}

// Walks the old and new lists side by side. With (1,2), (1,5) before and (1,2), (3,4) now, (1,2)
// is a Stay, (1,5) an Exit and (3,4) an Enter; exits are delivered after all the others.
void PhysicsWorldImpl::RaiseEvents(std::vector<PairRecord> current) {
    std::vector<Event> events;
    auto before = _previous.begin();
    auto velocityOf = [](const ColliderProxy* c) {
        // Uses the velocity saved before the step, since the solver has already changed the
        // current one. A collider without a body counts as at rest.
        return c->Body != nullptr ? FromBt(c->Body->VelocityBefore) : Vector3::Zero();
    };
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.Lo != y.Lo ? x.Lo < y.Lo : x.Hi < y.Hi;
    };
    std::vector<Event> exits;
    for (const PairRecord& now : current) {
        // Old pairs that sort before the current one have no match in the new list, so they have
        // ended.
        while (before != _previous.end() && less(*before, now)) {
            exits.push_back({Phase::Exit, *before, {}});
            ++before;
        }
        Phase phase = Phase::Enter;
        if (before != _previous.end() && !less(now, *before)) {
            // A pair that switched between trigger and collision starts again with Enter, as the
            // two kinds use different callbacks.
            phase = before->Trigger == now.Trigger ? Phase::Stay : Phase::Enter;
            ++before;
        }
        events.push_back({phase, now, velocityOf(now.A) - velocityOf(now.B)});
    }
    for (; before != _previous.end(); ++before) {
        exits.push_back({Phase::Exit, *before, {}});
    }
    for (Event& e : exits) {
        e.Pair.Contacts.clear();
        e.Pair.Impulse = {};
        events.push_back(std::move(e));
    }
    // The new pair set is in place before any callback can drop pairs from it.
    _previous = std::move(current);
    // The next merge needs just the serials and the trigger flag, so the contact memory is
    // released.
    for (PairRecord& p : _previous) {
        p.Contacts.clear();
        p.Contacts.shrink_to_fit();
    }

    _dispatching = true;
    try {
        for (const Event& e : events) {
            Deliver(e, true);
            Deliver(e, false);
        }
    } catch (...) {
        // Cleared on the way out too, or a throwing callback would leave the world marked as
        // dispatching.
        _dispatching = false;
        throw;
    }
    _dispatching = false;
}

// Reports one event to one side; `fromA` says which collider is the receiver.
void PhysicsWorldImpl::Deliver(const Event& e, bool fromA) {
    const std::uint64_t self = fromA ? e.Pair.Lo : e.Pair.Hi;
    const std::uint64_t otherSerial = fromA ? e.Pair.Hi : e.Pair.Lo;
    // Comes before the lookups because an earlier callback may have removed either collider, and
    // at() throws for an unknown serial.
    if (!Alive(self) || !Alive(otherSerial)) {
        return;
    }
    ColliderProxy* me = _bySerial.at(self);
    ColliderProxy* other = _bySerial.at(otherSerial);
    Collider& meCollider = *me->Owner;
    Collider& otherCollider = *other->Owner;

    // Deliveries never nest within one world (a step cannot start from its own callbacks), so the
    // collision and the receivers' component lists are reused from one delivery to the next.
    Collision& collision = _collisionScratch;
    collision.Collider = nullptr;
    collision.Rigidbody = nullptr;
    collision.GameObject = nullptr;
    collision.Contacts.clear();
    collision.RelativeVelocity = {};
    collision.Impulse = {};
    if (!e.Pair.Trigger) {
        collision.Collider = &otherCollider;
        collision.Rigidbody = other->Body != nullptr ? other->Body->Owner : nullptr;
        collision.GameObject = &otherCollider.Owner();
        collision.Contacts.assign(e.Pair.Contacts.begin(), e.Pair.Contacts.end());
        // Records are kept from A's point of view. For B everything directed is reversed: a normal
        // of (0, 1, 0) arrives as (0, -1, 0), and so do the impulse and the relative velocity.
        const float sign = fromA ? 1.0F : -1.0F;
        for (ContactPoint& c : collision.Contacts) {
            c.Normal = c.Normal * sign;
            c.ThisCollider = &meCollider;
            c.OtherCollider = &otherCollider;
        }
        collision.RelativeVelocity = e.RelativeVelocity * sign;
        collision.Impulse = e.Pair.Impulse * sign;
    }

    // The collider's own object hears first, then the body's object if it is a different one. With
    // both on one object the second slot stays null, so nobody is told twice.
    std::array<GameObject*, 2> receivers{&meCollider.Owner(), nullptr};
    if (me->Body != nullptr && &me->Body->Owner->Owner() != &meCollider.Owner()) {
        receivers[1] = &me->Body->Owner->Owner();
    }
    for (GameObject* object : receivers) {
        if (object == nullptr) {
            continue;
        }
        // Iterates over a copy of the pointers, so a callback that adds a component does not
        // disturb the loop; the new one misses this event.
        std::vector<Component*>& components = _componentScratch;
        components.clear();
        for (const auto& c : object->Components()) {
            components.push_back(c.get());
        }
        for (Component* c : components) {
            // A callback may have switched off or moved either collider or this object.
            if (!Alive(self) || !Alive(otherSerial)) {
                return;
            }
            if (object->IsDestroyPending() || !c->IsActiveAndEnabled()) {
                continue;
            }
            if (e.Pair.Trigger) {
                switch (e.When) {
                    case Phase::Enter:
                        ComponentEvents::TriggerEnter(*c, otherCollider);
                        break;
                    case Phase::Stay:
                        ComponentEvents::TriggerStay(*c, otherCollider);
                        break;
                    case Phase::Exit:
                        ComponentEvents::TriggerExit(*c, otherCollider);
                        break;
                }
            } else {
                switch (e.When) {
                    case Phase::Enter:
                        ComponentEvents::CollisionEnter(*c, collision);
                        break;
                    case Phase::Stay:
                        ComponentEvents::CollisionStay(*c, collision);
                        break;
                    case Phase::Exit:
                        ComponentEvents::CollisionExit(*c, collision);
                        break;
                }
            }
        }
    }
}

}  // namespace Platform

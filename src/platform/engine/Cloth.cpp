#include "platform/engine/Cloth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {

float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

bool Usable(const SphereCollider* collider) {
    return collider != nullptr && collider->IsActiveAndEnabled();
}

// Moves `p` out of the sphere at `centre`, if it is inside.
void PushOut(Vector3& p, Vector3 centre, float radius) {
    const Vector3 away = p - centre;
    const float distance = away.Magnitude();
    if (distance >= radius) {
        return;
    }
    // A particle exactly at the centre goes straight down: the way a ball dropping through a net pushes it.
    const Vector3 direction = distance > 1e-6F ? away / distance : Vector3::Down();
    p = centre + direction * radius;
}

}  // namespace

Cloth::Cloth(Layout layout) : _layout(layout) {
    _layout.Columns = std::max(2, _layout.Columns);
    _layout.Rows = std::max(2, _layout.Rows);
    _layout.TopWidth = std::max(0.0F, _layout.TopWidth);
    _layout.BottomWidth = std::max(0.0F, _layout.BottomWidth);
    _layout.Length = std::max(0.0F, _layout.Length);

    const int columns = _layout.Columns;
    const int rows = _layout.Rows;
    auto link = [this](int a, int b) {
        _links.push_back({a, b, 0.0F});
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column + 1 < columns && row > 0) {
                link(Index(column, row), Index(column + 1, row));
            }
            if (row + 1 < rows) {
                link(Index(column, row), Index(column, row + 1));
                // Crossing strings keep the mesh from folding sideways, as a knotted net does.
                if (column + 1 < columns) {
                    link(Index(column, row), Index(column + 1, row + 1));
                    link(Index(column + 1, row), Index(column, row + 1));
                }
            }
        }
    }
    for (Link& l : _links) {
        const Vector3 a = RestLocal(l.A % columns, l.A / columns);
        const Vector3 b = RestLocal(l.B % columns, l.B / columns);
        l.Rest = Vector3::Distance(a, b);
    }
    const std::size_t count = static_cast<std::size_t>(columns * rows);
    _positions.assign(count, Vector3::Zero());
    _previous.assign(count, Vector3::Zero());
}

Vector3 Cloth::RestLocal(int column, int row) const {
    const float down = static_cast<float>(row) / static_cast<float>(_layout.Rows - 1);
    const float across = static_cast<float>(column) / static_cast<float>(_layout.Columns - 1);
    const float width = Mathf::LerpUnclamped(_layout.TopWidth, _layout.BottomWidth, down);
    return {-0.5F * width + width * across, -_layout.Length * down, 0.0F};
}

Vector3 Cloth::Vertex(int column, int row) const {
    column = std::clamp(column, 0, _layout.Columns - 1);
    row = std::clamp(row, 0, _layout.Rows - 1);
    return _positions[static_cast<std::size_t>(Index(column, row))];
}

void Cloth::ResetToRest() {
    const Transform& t = GetTransform();
    for (int row = 0; row < _layout.Rows; ++row) {
        for (int column = 0; column < _layout.Columns; ++column) {
            const auto i = static_cast<std::size_t>(Index(column, row));
            _positions[i] = t.TransformPoint(RestLocal(column, row));
            _previous[i] = _positions[i];
        }
    }
}

void Cloth::PinTopRow() {
    const Transform& t = GetTransform();
    for (int column = 0; column < _layout.Columns; ++column) {
        const auto i = static_cast<std::size_t>(Index(column, 0));
        _positions[i] = t.TransformPoint(RestLocal(column, 0));
        _previous[i] = _positions[i];
    }
}

Vector3 Cloth::GravityHere() const {
    Scene& scene = Owner().GetScene();
    const Vector3 g = scene.HasPhysics() ? scene.Physics().Gravity() : PhysicsWorld::DefaultGravity();
    return g * GravityScale;
}

void Cloth::PushOutOfSpheres() {
    for (const ClothSphereColliderPair& pair : _spheres) {
        const bool first = Usable(pair.First);
        const bool second = Usable(pair.Second);
        if (!first && !second) {
            continue;
        }
        auto sphereOf = [this](const SphereCollider& c, Vector3& centre, float& radius) {
            const Transform& t = c.GetTransform();
            centre = t.TransformPoint(c.Center());
            radius = c.Radius() * MaxAbs(t.LossyScale()) + ParticleRadius;
        };
        Vector3 a;
        Vector3 b;
        float ra = 0.0F;
        float rb = 0.0F;
        if (first) {
            sphereOf(*pair.First, a, ra);
        }
        if (second) {
            sphereOf(*pair.Second, b, rb);
        }
        if (!first || !second) {
            const Vector3 centre = first ? a : b;
            const float radius = first ? ra : rb;
            for (std::size_t i = static_cast<std::size_t>(_layout.Columns); i < _positions.size(); ++i) {
                PushOut(_positions[i], centre, radius);
            }
            continue;
        }
        // The capsule between the two spheres, its radius blending from one end to the other.
        const Vector3 axis = b - a;
        const float lengthSq = axis.SqrMagnitude();
        for (std::size_t i = static_cast<std::size_t>(_layout.Columns); i < _positions.size(); ++i) {
            const float s = lengthSq > 1e-12F ? Mathf::Clamp01(Vector3::Dot(_positions[i] - a, axis) / lengthSq)
                                              : 0.0F;
            PushOut(_positions[i], a + axis * s, Mathf::LerpUnclamped(ra, rb, s));
        }
    }
}

void Cloth::Step(float deltaSeconds) {
    if (!(deltaSeconds > 0.0F)) {
        return;
    }
    PinTopRow();
    const Vector3 acceleration = GravityHere() * (deltaSeconds * deltaSeconds);
    const float keep = 1.0F - Mathf::Clamp01(Damping);
    const auto first = static_cast<std::size_t>(_layout.Columns);
    for (std::size_t i = first; i < _positions.size(); ++i) {
        const Vector3 current = _positions[i];
        _positions[i] = current + (current - _previous[i]) * keep + acceleration;
        _previous[i] = current;
    }
    const int iterations = std::max(1, Iterations);
    for (int pass = 0; pass < iterations; ++pass) {
        for (const Link& l : _links) {
            Vector3& a = _positions[static_cast<std::size_t>(l.A)];
            Vector3& b = _positions[static_cast<std::size_t>(l.B)];
            const Vector3 delta = b - a;
            const float length = delta.Magnitude();
            if (length < 1e-9F) {
                continue;
            }
            const Vector3 correction = delta * ((length - l.Rest) / length);
            // Pinned particles do not give: the other end takes the whole correction.
            const bool aPinned = l.A < _layout.Columns;
            const bool bPinned = l.B < _layout.Columns;
            if (aPinned && !bPinned) {
                b -= correction;
            } else if (bPinned && !aPinned) {
                a += correction;
            } else if (!aPinned && !bPinned) {
                a += correction * 0.5F;
                b -= correction * 0.5F;
            }
        }
        PushOutOfSpheres();
    }
}

void Cloth::FixedUpdate() {
    Step(Time::FixedDeltaTime());
}

}  // namespace Platform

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
    if (_layout.Tube) {
        _layout.Columns = std::max(3, _layout.Columns);
    }
    _layout.TopWidth = std::max(0.0F, _layout.TopWidth);
    _layout.BottomWidth = std::max(0.0F, _layout.BottomWidth);
    _layout.Length = std::max(0.0F, _layout.Length);

    const int columns = _layout.Columns;
    const int rows = _layout.Rows;
    auto link = [this](int a, int b) { _links.push_back({a, b, 0.0F}); };
    // A tube's last column is joined to its first.
    const int across = _layout.Tube ? columns : columns - 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int next = (column + 1) % columns;
            if (column < across && row > 0) {
                link(Index(column, row), Index(next, row));
            }
            if (row + 1 < rows) {
                link(Index(column, row), Index(column, row + 1));
                // Crossing strings keep the mesh from folding sideways, as a knotted net does.
                if (column < across) {
                    link(Index(column, row), Index(next, row + 1));
                    link(Index(next, row), Index(column, row + 1));
                }
            }
        }
    }
    for (Link& l : _links) {
        const Vector3 a = RestLocal(l.A % columns, l.A / columns);
        const Vector3 b = RestLocal(l.B % columns, l.B / columns);
        l.Rest = Vector3::Distance(a, b);
    }
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    _positions.assign(count, Vector3::Zero());
    _previous.assign(count, Vector3::Zero());
}

Vector3 Cloth::RestLocal(int column, int row) const {
    const float down = static_cast<float>(row) / static_cast<float>(_layout.Rows - 1);
    const float width = Mathf::LerpUnclamped(_layout.TopWidth, _layout.BottomWidth, down);
    if (_layout.Tube) {
        const float angle =
            2.0F * Mathf::PI * static_cast<float>(column) / static_cast<float>(_layout.Columns);
        return {0.5F * width * std::cos(angle), -_layout.Length * down, 0.5F * width * std::sin(angle)};
    }
    const float across = static_cast<float>(column) / static_cast<float>(_layout.Columns - 1);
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

void Cloth::SetSphereColliders(std::vector<ClothSphereColliderPair> pairs) {
    _spheres = std::move(pairs);
    _lastPoses.clear();
}

std::vector<Cloth::SpherePose> Cloth::SpherePoses() const {
    std::vector<SpherePose> poses(_spheres.size());
    auto sphereOf = [this](const SphereCollider& c, Vector3& centre, float& radius) {
        const Transform& t = c.GetTransform();
        centre = t.TransformPoint(c.Center());
        radius = c.Radius() * MaxAbs(t.LossyScale()) + ParticleRadius;
    };
    for (std::size_t i = 0; i < _spheres.size(); ++i) {
        SpherePose& pose = poses[i];
        pose.FirstOn = Usable(_spheres[i].First);
        pose.SecondOn = Usable(_spheres[i].Second);
        if (pose.FirstOn) {
            sphereOf(*_spheres[i].First, pose.A, pose.RadiusA);
        }
        if (pose.SecondOn) {
            sphereOf(*_spheres[i].Second, pose.B, pose.RadiusB);
        }
    }
    return poses;
}

void Cloth::PushOutOfSpheres(const std::vector<SpherePose>& poses) {
    const auto first = static_cast<std::size_t>(_layout.Columns);
    for (const SpherePose& pose : poses) {
        if (!pose.FirstOn && !pose.SecondOn) {
            continue;
        }
        if (!pose.FirstOn || !pose.SecondOn) {
            const Vector3 centre = pose.FirstOn ? pose.A : pose.B;
            const float radius = pose.FirstOn ? pose.RadiusA : pose.RadiusB;
            for (std::size_t i = first; i < _positions.size(); ++i) {
                PushOut(_positions[i], centre, radius);
            }
            continue;
        }
        // The capsule between the two spheres, its radius blending from one end to the other.
        const Vector3 axis = pose.B - pose.A;
        const float lengthSq = axis.SqrMagnitude();
        for (std::size_t i = first; i < _positions.size(); ++i) {
            const float s = lengthSq > 1e-12F
                                ? Mathf::Clamp01(Vector3::Dot(_positions[i] - pose.A, axis) / lengthSq)
                                : 0.0F;
            PushOut(_positions[i], pose.A + axis * s, Mathf::LerpUnclamped(pose.RadiusA, pose.RadiusB, s));
        }
    }
}

void Cloth::Step(float deltaSeconds) {
    if (!(deltaSeconds > 0.0F)) {
        return;
    }
    const std::vector<SpherePose> now = SpherePoses();
    if (_lastPoses.size() != now.size()) {
        _lastPoses = now;
    }
    // Sub-steps short enough that no sphere moves more than half its radius in one.
    float steps = 1.0F;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const SpherePose& a = _lastPoses[i];
        const SpherePose& b = now[i];
        if (a.FirstOn && b.FirstOn && b.RadiusA > 0.0F) {
            steps = std::max(steps, std::ceil(Vector3::Distance(a.A, b.A) / (0.5F * b.RadiusA)));
        }
        if (a.SecondOn && b.SecondOn && b.RadiusB > 0.0F) {
            steps = std::max(steps, std::ceil(Vector3::Distance(a.B, b.B) / (0.5F * b.RadiusB)));
        }
    }
    const int count = std::min(MAX_SUBSTEPS, static_cast<int>(steps));
    const float subStep = deltaSeconds / static_cast<float>(count);
    std::vector<SpherePose> between = now;
    for (int s = 1; s <= count; ++s) {
        const float f = static_cast<float>(s) / static_cast<float>(count);
        for (std::size_t i = 0; i < now.size(); ++i) {
            // A sphere that just came on (a ball thrown out of a unit's hands) starts where it is.
            if (_lastPoses[i].FirstOn && now[i].FirstOn) {
                between[i].A = Vector3::Lerp(_lastPoses[i].A, now[i].A, f);
            }
            if (_lastPoses[i].SecondOn && now[i].SecondOn) {
                between[i].B = Vector3::Lerp(_lastPoses[i].B, now[i].B, f);
            }
        }
        SubStep(subStep, between);
    }
    _lastPoses = now;
}

void Cloth::SubStep(float deltaSeconds, const std::vector<SpherePose>& poses) {
    PinTopRow();
    const Vector3 acceleration = GravityHere() * (deltaSeconds * deltaSeconds);
    const float rescale = _lastSubStep > 0.0F ? deltaSeconds / _lastSubStep : 1.0F;
    _lastSubStep = deltaSeconds;
    const float keep = (1.0F - Mathf::Clamp01(Damping)) * rescale;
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
        PushOutOfSpheres(poses);
    }
}

void Cloth::FixedUpdate() {
    Step(Time::FixedDeltaTime());
}

}  // namespace Platform

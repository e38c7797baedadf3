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

// Four floats worked on at once, each lane exactly as its scalar operation would be.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));

// Pulls the two ends of a string towards its rest length. (length - rest) / length is taken with the
// square root to first order round the rest length: the same fixed point and no root or second division
// per string, and strings stay near their rest length, where the two agree.
void SolveLink(std::vector<Vector3>& positions, int endA, int endB, float restSquared, float shareA,
               float shareB) {
    Vector3& a = positions[static_cast<std::size_t>(endA)];
    Vector3& b = positions[static_cast<std::size_t>(endB)];
    const Vector3 delta = b - a;
    const float squared = delta.SqrMagnitude();
    if (squared + restSquared < 1e-18F) {
        return;
    }
    const Vector3 correction = delta * ((squared - restSquared) / (squared + restSquared));
    a += correction * shareA;
    b -= correction * shareB;
}

Lanes Load(const float (&values)[4]) {
    return Lanes{values[0], values[1], values[2], values[3]};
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
        const bool aPinned = l.A < columns;
        const bool bPinned = l.B < columns;
        l.ShareA = aPinned ? 0.0F : (bPinned ? 1.0F : 0.5F);
        l.ShareB = bPinned ? 0.0F : (aPinned ? 1.0F : 0.5F);
    }
    OrderLinks();
    for (int column = 0; column < columns; ++column) {
        _pinsLocal.push_back(RestLocal(column, 0));
    }
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    _positions.assign(count, Vector3::Zero());
    _previous.assign(count, Vector3::Zero());
}

void Cloth::OrderLinks() {
    // Each link's correction feeds the next one's when they share an end, so in plain grid order every
    // link waits for the one before. Within a row the links are regrouped so that no two in a group share
    // a particle and the processor overlaps them; the rows still go top to bottom, so a pass carries the
    // pinned row's pull all the way down as before.
    const std::size_t count =
        static_cast<std::size_t>(_layout.Columns) * static_cast<std::size_t>(_layout.Rows);
    std::vector<Link> ordered;
    ordered.reserve(_links.size());
    std::size_t begin = 0;
    while (begin < _links.size()) {
        // The links are made row by row; a row's run ends where the next row's starts.
        const int row = _links[begin].A / _layout.Columns;
        std::size_t end = begin;
        while (end < _links.size() && _links[end].A / _layout.Columns == row) {
            ++end;
        }
        std::vector<std::vector<Link>> groups;
        std::vector<std::vector<bool>> used;
        for (std::size_t i = begin; i < end; ++i) {
            const Link& l = _links[i];
            const auto a = static_cast<std::size_t>(l.A);
            const auto b = static_cast<std::size_t>(l.B);
            std::size_t g = 0;
            while (g < groups.size() && (used[g][a] || used[g][b])) {
                ++g;
            }
            if (g == groups.size()) {
                groups.emplace_back();
                used.emplace_back(count, false);
            }
            groups[g].push_back(l);
            used[g][a] = true;
            used[g][b] = true;
        }
        for (const auto& group : groups) {
            ordered.insert(ordered.end(), group.begin(), group.end());
        }
        begin = end;
    }
    _links = std::move(ordered);
    PackLinks();
}

void Cloth::PackLinks() {
    // Each link goes in the first block with room after every block holding a link it shares a particle
    // with; the particle's last block is then the latest of its links.
    std::vector<int> lastBlock(
        static_cast<std::size_t>(_layout.Columns) * static_cast<std::size_t>(_layout.Rows), -1);
    _blocks.clear();
    for (const Link& l : _links) {
        const auto a = static_cast<std::size_t>(l.A);
        const auto b = static_cast<std::size_t>(l.B);
        const int after = std::max(lastBlock[a], lastBlock[b]);
        std::size_t at = after < 0 ? 0 : static_cast<std::size_t>(after) + 1;
        while (at < _blocks.size() && _blocks[at].Count == 4) {
            ++at;
        }
        if (at == _blocks.size()) {
            _blocks.emplace_back();
        }
        LinkBlock& block = _blocks[at];
        const auto k = static_cast<std::size_t>(block.Count++);
        block.A[k] = l.A;
        block.B[k] = l.B;
        block.RestSquared[k] = l.Rest * l.Rest;
        block.ShareA[k] = l.ShareA;
        block.ShareB[k] = l.ShareB;
        lastBlock[a] = lastBlock[b] = static_cast<int>(at);
    }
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
    Wake();
}

void Cloth::Wake() {
    _asleep = false;
    _stillSteps = 0;
}

void Cloth::PinTopRow() {
    for (std::size_t i = 0; i < _pins.size(); ++i) {
        _positions[i] = _pins[i];
        _previous[i] = _pins[i];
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
    Wake();
}

void Cloth::UpdateBounds() {
    Vector3 low = _pins.empty() ? _positions.front() : _pins.front();
    Vector3 high = low;
    auto grow = [&](Vector3 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    };
    for (const Vector3& p : _positions) {
        grow(p);
    }
    for (const Vector3& p : _pins) {
        grow(p);
    }
    const Vector3 margin{WAKE_MARGIN, WAKE_MARGIN, WAKE_MARGIN};
    _boundsMin = low - margin;
    _boundsMax = high + margin;
}

bool Cloth::Reaches(const SpherePose& from, const SpherePose& to) const {
    // The box round all a sphere (or capsule) sweeps in the step, against the cloth's: cheap, and it
    // never misses a touch.
    if (!to.FirstOn && !to.SecondOn) {
        return false;
    }
    Vector3 low = to.FirstOn ? to.A : to.B;
    Vector3 high = low;
    float radius = 0.0F;
    auto grow = [&](Vector3 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    };
    if (to.FirstOn) {
        grow(to.A);
        if (from.FirstOn) {
            grow(from.A);
        }
        radius = std::max(radius, to.RadiusA);
    }
    if (to.SecondOn) {
        grow(to.B);
        if (from.SecondOn) {
            grow(from.B);
        }
        radius = std::max(radius, to.RadiusB);
    }
    return low.x - radius <= _boundsMax.x && high.x + radius >= _boundsMin.x &&
           low.y - radius <= _boundsMax.y && high.y + radius >= _boundsMin.y &&
           low.z - radius <= _boundsMax.z && high.z + radius >= _boundsMin.z;
}

void Cloth::FindSpherePoses(std::vector<SpherePose>& poses) const {
    poses.assign(_spheres.size(), SpherePose{});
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
    std::vector<SpherePose>& now = _now;
    FindSpherePoses(now);
    if (_lastPoses.size() != now.size()) {
        _lastPoses = now;
    }
    const Transform& t = GetTransform();
    // A hoop mostly stands still: its pinned row is found again only when it or a parent moved.
    if (!_pinsFound || t.ChangedSince(_pinsStamp)) {
        _pinsStamp = Transform::CurrentStamp();
        _pinsFound = true;
        _pins.resize(_pinsLocal.size());
        for (std::size_t i = 0; i < _pinsLocal.size(); ++i) {
            _pins[i] = t.TransformPoint(_pinsLocal[i]);
        }
    }
    bool pinsMoved = false;
    for (std::size_t i = 0; i < _pins.size(); ++i) {
        pinsMoved = pinsMoved || _pins[i] != _positions[i];
    }
    const Vector3 gravity = GravityHere();
    UpdateBounds();
    // Only spheres that can reach the net push it or shorten its sub-steps; the rest are left out.
    std::vector<SpherePose>& between = _between;
    std::vector<std::size_t>& near = _near;
    between.clear();
    near.clear();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (Reaches(_lastPoses[i], now[i])) {
            near.push_back(i);
            between.push_back(now[i]);
        }
    }
    if (_asleep) {
        if (!pinsMoved && near.empty() && gravity == _sleepGravity) {
            _lastPoses = now;
            return;
        }
        Wake();
    }
    std::vector<Vector3>& before = _before;
    before = _positions;

    // Sub-steps short enough that no sphere moves more than half its radius in one.
    float steps = 1.0F;
    for (std::size_t i : near) {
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
    const int iterations = near.empty() ? std::clamp(IterationsWithNothingNear, 1, std::max(1, Iterations))
                                        : std::max(1, Iterations);
    const float subStep = deltaSeconds / static_cast<float>(count);
    for (int s = 1; s <= count; ++s) {
        const float f = static_cast<float>(s) / static_cast<float>(count);
        for (std::size_t k = 0; k < near.size(); ++k) {
            const std::size_t i = near[k];
            // A sphere that just came on (a ball thrown out of a unit's hands) starts where it is.
            if (_lastPoses[i].FirstOn && now[i].FirstOn) {
                between[k].A = Vector3::Lerp(_lastPoses[i].A, now[i].A, f);
            }
            if (_lastPoses[i].SecondOn && now[i].SecondOn) {
                between[k].B = Vector3::Lerp(_lastPoses[i].B, now[i].B, f);
            }
        }
        SubStep(subStep, gravity, between, iterations);
    }
    _lastPoses = now;

    float moved = 0.0F;
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        moved = std::max(moved, (_positions[i] - before[i]).SqrMagnitude());
    }
    _stillSteps = moved < SLEEP_DISTANCE * SLEEP_DISTANCE && near.empty() ? _stillSteps + 1 : 0;
    if (_stillSteps >= SLEEP_STEPS) {
        // Asleep it is motionless; waking, it starts from rest.
        _previous = _positions;
        _asleep = true;
        _sleepGravity = gravity;
    }
}

void Cloth::SubStep(float deltaSeconds, Vector3 gravity, const std::vector<SpherePose>& poses,
                    int iterations) {
    PinTopRow();
    const Vector3 acceleration = gravity * (deltaSeconds * deltaSeconds);
    const float rescale = _lastSubStep > 0.0F ? deltaSeconds / _lastSubStep : 1.0F;
    _lastSubStep = deltaSeconds;
    const float keep = (1.0F - Mathf::Clamp01(Damping)) * rescale;
    const auto first = static_cast<std::size_t>(_layout.Columns);
    for (std::size_t i = first; i < _positions.size(); ++i) {
        const Vector3 current = _positions[i];
        _positions[i] = current + (current - _previous[i]) * keep + acceleration;
        _previous[i] = current;
    }
    for (int pass = 0; pass < iterations; ++pass) {
        SolveLinks();
        if (!poses.empty()) {
            PushOutOfSpheres(poses);
        }
    }
}

void Cloth::SolveLinks() {
    std::vector<Vector3>& p = _positions;
    auto at = [&p](int index) -> Vector3& { return p[static_cast<std::size_t>(index)]; };
    for (const LinkBlock& l : _blocks) {
        if (l.Count < 4) {
            for (int k = 0; k < l.Count; ++k) {
                SolveLink(p, l.A[k], l.B[k], l.RestSquared[k], l.ShareA[k], l.ShareB[k]);
            }
            continue;
        }
        const Lanes ax{at(l.A[0]).x, at(l.A[1]).x, at(l.A[2]).x, at(l.A[3]).x};
        const Lanes ay{at(l.A[0]).y, at(l.A[1]).y, at(l.A[2]).y, at(l.A[3]).y};
        const Lanes az{at(l.A[0]).z, at(l.A[1]).z, at(l.A[2]).z, at(l.A[3]).z};
        const Lanes bx{at(l.B[0]).x, at(l.B[1]).x, at(l.B[2]).x, at(l.B[3]).x};
        const Lanes by{at(l.B[0]).y, at(l.B[1]).y, at(l.B[2]).y, at(l.B[3]).y};
        const Lanes bz{at(l.B[0]).z, at(l.B[1]).z, at(l.B[2]).z, at(l.B[3]).z};
        const Lanes dx = bx - ax;
        const Lanes dy = by - ay;
        const Lanes dz = bz - az;
        const Lanes squared = dx * dx + dy * dy + dz * dz;
        const Lanes restSquared = Load(l.RestSquared);
        const Lanes sum = squared + restSquared;
        if (sum[0] < 1e-18F || sum[1] < 1e-18F || sum[2] < 1e-18F || sum[3] < 1e-18F) {
            // A string of no length between coinciding ends is left as it is, as a single one is.
            for (int k = 0; k < 4; ++k) {
                SolveLink(p, l.A[k], l.B[k], l.RestSquared[k], l.ShareA[k], l.ShareB[k]);
            }
            continue;
        }
        const Lanes ratio = (squared - restSquared) / sum;
        const Lanes cx = dx * ratio;
        const Lanes cy = dy * ratio;
        const Lanes cz = dz * ratio;
        const Lanes shareA = Load(l.ShareA);
        const Lanes shareB = Load(l.ShareB);
        const Lanes nax = ax + cx * shareA;
        const Lanes nay = ay + cy * shareA;
        const Lanes naz = az + cz * shareA;
        const Lanes nbx = bx - cx * shareB;
        const Lanes nby = by - cy * shareB;
        const Lanes nbz = bz - cz * shareB;
        for (int k = 0; k < 4; ++k) {
            at(l.A[k]) = {nax[k], nay[k], naz[k]};
            at(l.B[k]) = {nbx[k], nby[k], nbz[k]};
        }
    }
}

void Cloth::FixedUpdate() {
    Step(Time::FixedDeltaTime());
}

}  // namespace Platform

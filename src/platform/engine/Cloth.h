#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {

class SphereCollider;

// A sphere the cloth keeps out of, or, with a second sphere, the capsule between the two.
struct ClothSphereColliderPair {
    const SphereCollider* First = nullptr;
    const SphereCollider* Second = nullptr;
};

// A hanging net: a grid of particles integrated with Verlet steps and held together by distance
// constraints. The top row is pinned to the object's pose and follows it; the rest hangs under gravity and
// is pushed out of the listed sphere colliders (only while a collider's object is active). A fast sphere
// that can reach the net is followed in sub-steps along its path, so it sweeps the net ahead of it instead
// of jumping past particles and folding the net over itself; spheres out of reach do not touch the step.
// The cloth is visual only: it pushes nothing back, so it never changes a ball's flight.
//
// The grid lies in the object's local x-y plane: row 0 runs across the top, TopWidth wide and centred on
// the object; the last row hangs Length below it, BottomWidth wide. As a tube (a basket's net) each row is
// instead a ring round the object's vertical axis, TopWidth across at the top, so a ball dropping through
// the middle pushes the strings outwards as it would in a real net. It steps once per fixed step.
// The listed colliders must outlive the cloth, or be taken off the list first.
//
// A cloth that has hung still for a while, with no sphere near it, falls asleep: its steps cost next to
// nothing until a sphere comes near, its pose or gravity changes, or it is reset.
class Cloth : public Component {
public:
    struct Layout {
        int Columns = 6;  // at least 2
        int Rows = 5;     // at least 2, the pinned row included
        float TopWidth = 0.8F;
        float BottomWidth = 0.5F;
        float Length = 0.7F;
        bool Tube = false;
    };

    Cloth() : Cloth(Layout{}) {}
    explicit Cloth(Layout layout);

    // Fraction of a particle's velocity lost per step.
    float Damping = 0.03F;
    // Constraint passes per step; more is stiffer.
    int Iterations = 8;
    // Constraint passes of a step with no sphere near: a net only swinging back to rest needs fewer, and
    // most awake steps are such steps. At most Iterations.
    int IterationsWithNothingNear = 4;
    float GravityScale = 1.0F;
    // How far outside a sphere's surface a pushed particle ends up.
    float ParticleRadius = 0.02F;

    const Layout& GetLayout() const { return _layout; }
    int Columns() const { return _layout.Columns; }
    int Rows() const { return _layout.Rows; }

    void SetSphereColliders(std::vector<ClothSphereColliderPair> pairs);
    const std::vector<ClothSphereColliderPair>& SphereColliders() const { return _spheres; }

    // World positions, row by row from the pinned top row.
    const std::vector<Vector3>& Vertices() const { return _positions; }
    Vector3 Vertex(int column, int row) const;

    // Back to the rest shape at the object's current pose, motionless.
    void ResetToRest();
    // One step of `deltaSeconds`; the engine calls it every fixed step. deltaSeconds <= 0 does nothing.
    void Step(float deltaSeconds);
    bool IsAsleep() const { return _asleep; }

    // A step moving no particle further than this counts as still.
    static constexpr float SLEEP_DISTANCE = 1e-4F;
    // Still steps in a row before the cloth falls asleep.
    static constexpr int SLEEP_STEPS = 25;
    // How close, beyond its radius, a sphere may come before it wakes the cloth or keeps it awake.
    static constexpr float WAKE_MARGIN = 0.1F;

protected:
    void Awake() override { ResetToRest(); }
    void OnEnable() override { ResetToRest(); }
    void FixedUpdate() override;

private:
    struct Link {
        int A;
        int B;
        float Rest;
        // Shares of the correction each end takes: 0 for a pinned end, which does not give.
        float ShareA = 0.5F;
        float ShareB = 0.5F;
    };
    // Up to four links solved side by side. They share no particle, and every link sharing one with them
    // comes in an earlier or a later block as it comes earlier or later in _links; so block after block
    // gives bit for bit what the links one after another would.
    struct LinkBlock {
        int Count = 0;
        int A[4];
        int B[4];
        float RestSquared[4];
        float ShareA[4];
        float ShareB[4];
    };
    // Where a pair's spheres are at one moment; inactive while neither collider is usable.
    struct SpherePose {
        bool FirstOn = false;
        bool SecondOn = false;
        Vector3 A;
        Vector3 B;
        float RadiusA = 0.0F;
        float RadiusB = 0.0F;
    };
    static constexpr int MAX_SUBSTEPS = 8;

    int Index(int column, int row) const { return row * _layout.Columns + column; }
    Vector3 RestLocal(int column, int row) const;
    void OrderLinks();
    void PackLinks();
    void SolveLinks();
    void PinTopRow();
    void FindSpherePoses(std::vector<SpherePose>& poses) const;
    void PushOutOfSpheres(const std::vector<SpherePose>& poses);
    void SubStep(float deltaSeconds, Vector3 gravity, const std::vector<SpherePose>& poses, int iterations);
    Vector3 GravityHere() const;
    // The box round the particles and the pinned row's new place, grown by WAKE_MARGIN.
    void UpdateBounds();
    // Whether a sphere, on its way from `from` to `to`, may come within reach of the cloth.
    bool Reaches(const SpherePose& from, const SpherePose& to) const;
    void Wake();

    Layout _layout;
    std::vector<Vector3> _positions;
    std::vector<Vector3> _previous;
    std::vector<Link> _links;
    std::vector<LinkBlock> _blocks;
    std::vector<ClothSphereColliderPair> _spheres;
    std::vector<SpherePose> _lastPoses;
    // The previous sub-step's length: Verlet velocities are rescaled when it changes.
    float _lastSubStep = 0.0F;
    // Where the pinned row goes this step, found at _pinsStamp; the row's rest shape in the object's space.
    std::vector<Vector3> _pins;
    std::vector<Vector3> _pinsLocal;
    std::uint64_t _pinsStamp = 0;
    bool _pinsFound = false;
    // Kept between steps so that a step allocates nothing.
    std::vector<SpherePose> _now;
    std::vector<SpherePose> _between;
    std::vector<std::size_t> _near;
    std::vector<Vector3> _before;
    Vector3 _boundsMin;
    Vector3 _boundsMax;
    bool _asleep = false;
    int _stillSteps = 0;
    Vector3 _sleepGravity;
};

}  // namespace Platform

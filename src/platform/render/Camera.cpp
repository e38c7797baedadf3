#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Platform {

Vector2 Camera::ScreenToWorld(Vector2 screen, int width, int height) const {
    const float unitsPerPixel = 2.0F * OrthographicSize / static_cast<float>(height);
    const Vector3 centre = GetTransform().Position();
    return {centre.x + (screen.x - static_cast<float>(width) * 0.5F) * unitsPerPixel,
            centre.y + (screen.y - static_cast<float>(height) * 0.5F) * unitsPerPixel};
}

Vector2 Camera::WorldToScreen(Vector2 world, int width, int height) const {
    const float pixelsPerUnit = static_cast<float>(height) / (2.0F * OrthographicSize);
    const Vector3 centre = GetTransform().Position();
    return {static_cast<float>(width) * 0.5F + (world.x - centre.x) * pixelsPerUnit,
            static_cast<float>(height) * 0.5F + (world.y - centre.y) * pixelsPerUnit};
}

namespace {

std::vector<VirtualCamera*>& CandidateList() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

template <class T>
std::size_t IndexIn(const std::vector<T>& items, const void* item) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (&*items[i] == item) {
            return i;
        }
    }
    return items.size();
}

// Where a component is met in a depth-first walk of the loaded scenes: the scene, the root, the child at
// each level, then the component on its object.
std::vector<std::size_t> WalkPosition(const Component& component) {
    std::vector<std::size_t> position;
    const GameObject* object = &component.Owner();
    position.push_back(IndexIn(object->Components(), &component));
    for (; object->Parent() != nullptr; object = object->Parent()) {
        position.push_back(IndexIn(object->Parent()->Children(), object));
    }
    Scene& scene = object->GetScene();
    position.push_back(IndexIn(scene.GetRootGameObjects(), object));
    position.push_back(IndexIn(Engine::Current().Scenes().LoadedScenes(), &scene));
    return {position.rbegin(), position.rend()};
}

// Whether a search of the scenes meets `a` before `b`; an object's components come before its children's.
bool MetFirst(const Component& a, const Component& b) {
    const std::vector<std::size_t> pa = WalkPosition(a);
    const std::vector<std::size_t> pb = WalkPosition(b);
    // The last entry is the component's index on its object, the others the path to it.
    const std::size_t pathA = pa.size() - 1;
    const std::size_t pathB = pb.size() - 1;
    for (std::size_t i = 0; i < std::min(pathA, pathB); ++i) {
        if (pa[i] != pb[i]) {
            return pa[i] < pb[i];
        }
    }
    if (pathA != pathB) {
        return pathA < pathB;  // an ancestor's components are met first
    }
    return pa.back() < pb.back();
}

}  // namespace

namespace {

std::vector<CameraBounds*>& BoundsList() {
    static std::vector<CameraBounds*> bounds;
    return bounds;
}

float ClampAxis(float centre, float half, float lo, float hi) {
    if (2.0F * half >= hi - lo) {
        return 0.5F * (lo + hi);
    }
    return std::clamp(centre, lo + half, hi - half);
}

}  // namespace

CameraBounds::~CameraBounds() {
    std::erase(BoundsList(), this);
}

const std::vector<CameraBounds*>& CameraBounds::Active() {
    return BoundsList();
}

Vector2 CameraBounds::Clamp(Vector2 centre, Vector2 halfSize) const {
    return {ClampAxis(centre.x, halfSize.x, Min.x, Max.x), ClampAxis(centre.y, halfSize.y, Min.y, Max.y)};
}

void CameraBounds::OnEnable() {
    BoundsList().push_back(this);
}

void CameraBounds::OnDisable() {
    std::erase(BoundsList(), this);
}

VirtualCamera::~VirtualCamera() {
    std::erase(CandidateList(), this);
}

const std::vector<VirtualCamera*>& VirtualCamera::Candidates() {
    return CandidateList();
}

void VirtualCamera::OnEnable() {
    CandidateList().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(CandidateList(), this);
}

VirtualCamera* CameraBrain::FindLive() const {
    // The highest priority wins; of equals, the one a walk of the scenes meets first. Only equals at the
    // top need the walk's order, and most frames have none.
    VirtualCamera* best = nullptr;
    bool tied = false;
    for (VirtualCamera* v : CandidateList()) {
        if (!v->IsActiveAndEnabled()) {
            continue;  // its destruction is pending
        }
        if (best == nullptr || v->Priority > best->Priority) {
            best = v;
            tied = false;
        } else if (v->Priority == best->Priority) {
            tied = true;
        }
    }
    if (tied) {
        for (VirtualCamera* v : CandidateList()) {
            if (v != best && v->IsActiveAndEnabled() && v->Priority == best->Priority &&
                MetFirst(*v, *best)) {
                best = v;
            }
        }
    }
    return best;
}

void CameraBrain::LateUpdate() {
    Camera* camera = Owner().GetComponent<Camera>();
    if (camera == nullptr) {
        return;
    }
    VirtualCamera* live = FindLive();
    Transform& t = GetTransform();
    // The last update's camera being gone since is a change too: the view blends from where it is.
    if (live != _live.Get() || (_hadLive && !_live.IsAlive())) {
        _fromCentre = t.Position().XY();
        _fromSize = camera->OrthographicSize;
        _blend = !_hadLive || BlendSeconds <= 0.0F ? 1.0F : 0.0F;
        _live = live;
        _hadLive = live != nullptr;
    }
    if (live == nullptr) {
        return;
    }
    const Vector2 anchor = live->GetTransform().Position().XY();
    Vector2 target = anchor;
    if (live->Follow != nullptr) {
        const Vector2 toTarget = live->Follow->Position().XY() - anchor;
        target += Vector2(toTarget.x * live->FollowWeight.x, toTarget.y * live->FollowWeight.y);
    }
    target += live->Offset;
    if (_blend < 1.0F) {
        _blend = std::min(1.0F, _blend + Time::UnscaledDeltaTime() / BlendSeconds);
    }
    // Smoothstep, so a blend eases in and out.
    const float s = _blend * _blend * (3.0F - 2.0F * _blend);
    Vector2 centre = Vector2::Lerp(_fromCentre, target, s);
    const float size = _fromSize + (live->OrthographicSize - _fromSize) * s;
    const std::vector<CameraBounds*>& bounds = CameraBounds::Active();
    if (!bounds.empty() && Screen::Height() > 0) {
        const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
        centre = bounds.back()->Clamp(centre, {size * aspect, size});
    }
    t.SetPosition({centre.x, centre.y, t.Position().z});
    camera->OrthographicSize = size;
}

}  // namespace Platform

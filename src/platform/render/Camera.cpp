#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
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

VirtualCamera* CameraBrain::FindLive() const {
    VirtualCamera* best = nullptr;
    for (Scene* scene : Engine::Current().Scenes().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (VirtualCamera* v : root->GetComponentsInChildren<VirtualCamera>()) {
                if (v->IsActiveAndEnabled() && (best == nullptr || v->Priority > best->Priority)) {
                    best = v;
                }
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
    if (live != _live) {
        _fromCentre = t.Position().XY();
        _fromSize = camera->OrthographicSize;
        _blend = _live == nullptr || BlendSeconds <= 0.0F ? 1.0F : 0.0F;
        _live = live;
    }
    if (_live == nullptr) {
        return;
    }
    const Vector2 anchor = _live->GetTransform().Position().XY();
    Vector2 target = anchor;
    if (_live->Follow != nullptr) {
        const Vector2 toTarget = _live->Follow->Position().XY() - anchor;
        target += Vector2(toTarget.x * _live->FollowWeight.x, toTarget.y * _live->FollowWeight.y);
    }
    target += _live->Offset;
    if (_blend < 1.0F) {
        _blend = std::min(1.0F, _blend + Time::UnscaledDeltaTime() / BlendSeconds);
    }
    // Smoothstep, so a blend eases in and out.
    const float s = _blend * _blend * (3.0F - 2.0F * _blend);
    const Vector2 centre = Vector2::Lerp(_fromCentre, target, s);
    t.SetPosition({centre.x, centre.y, t.Position().z});
    camera->OrthographicSize = _fromSize + (_live->OrthographicSize - _fromSize) * s;
}

}  // namespace Platform

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/render/Color.h"

namespace Platform {

// The view of the z = 0 plane: a centre (its object's position) and an orthographic half-height in world
// units. The camera brain moves it to the live virtual camera.
class Camera : public Component {
public:
    float OrthographicSize = 8.0F;
    Color Background = Color::FromBytes(0x8F, 0xD3, 0xFF);
    // The sky gradient's colour at the top of the view.
    Color BackgroundTop = Color::FromBytes(0xCF, 0xEC, 0xFF);
    // The backdrop's own clouds and skyline silhouette; a scene with decor of its own may turn them off.
    bool DrawSkyline = true;

    // World point for a screen pixel (origin bottom-left) on a screen of the given size.
    Vector2 ScreenToWorld(Vector2 screen, int width, int height) const;
    Vector2 WorldToScreen(Vector2 world, int width, int height) const;
};

// One candidate view with a priority; the highest-priority enabled one is live.
class VirtualCamera : public Component {
public:
    int Priority = 10;
    Transform* Follow = nullptr;
    // Added to the follow target's position, or the centre when nothing is followed.
    Vector2 Offset{};
    // Per axis, how far the view moves from this object's own position towards the follow target
    // (1: onto it). A small weight keeps the court in view while still leaning towards the action.
    Vector2 FollowWeight{1.0F, 1.0F};
    float OrthographicSize = 8.0F;

    VirtualCamera() = default;
    ~VirtualCamera() override;
    VirtualCamera(const VirtualCamera&) = delete;
    VirtualCamera& operator=(const VirtualCamera&) = delete;

    // The virtual cameras enabled on an active object, in the order they came on: the ones a brain chooses
    // from, kept here so that it never has to search the scenes.
    static const std::vector<VirtualCamera*>& Candidates();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The part of the plane a view may show, for as long as its object is active: a camera brain keeps its view
// inside the latest one enabled (centring it on an axis where the view is larger than the bounds), so no
// view strays past the world's edge whatever the virtual cameras ask for.
class CameraBounds : public Component {
public:
    Vector2 Min{};
    Vector2 Max{};

    CameraBounds() = default;
    CameraBounds(Vector2 min, Vector2 max) : Min(min), Max(max) {}
    ~CameraBounds() override;
    CameraBounds(const CameraBounds&) = delete;
    CameraBounds& operator=(const CameraBounds&) = delete;

    // The bounds enabled on active objects, in the order they came on.
    static const std::vector<CameraBounds*>& Active();
    // `centre` moved as little as needed for a view of `halfSize` to fit.
    Vector2 Clamp(Vector2 centre, Vector2 halfSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Moves its Camera to the live virtual camera, blending smoothly (in real time) when the live one changes.
class CameraBrain : public Component {
public:
    // Seconds a blend takes.
    float BlendSeconds = 0.5F;

    // The camera it showed at its last update; null once that camera is gone (a scene change destroys the
    // scene's cameras before the brain's next update).
    VirtualCamera* Live() const { return _live.Get(); }
    bool IsBlending() const { return _blend < 1.0F; }

protected:
    void LateUpdate() override;

private:
    VirtualCamera* FindLive() const;

    ComponentHandle<VirtualCamera> _live;
    // The last update had a live camera (which may be gone since): the next one is blended to.
    bool _hadLive = false;
    Vector2 _fromCentre{};
    float _fromSize = 8.0F;
    float _blend = 1.0F;
};

}  // namespace Platform

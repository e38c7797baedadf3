#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace Platform {

class GameObject;

// Position, rotation and scale of one object relative to its parent. World values are composed from the
// parents on demand; the hierarchy is shallow, so nothing is cached.
//
// Every change of a local value or of the parent takes a fresh stamp from one counter that only grows, so
// a reader that noted CurrentStamp() when it last read a world value knows it is still good while
// ChangedSince(that stamp) is false: the physics skips recomputing poses of objects that did not move.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) { Touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *_owner; }

    Transform* Parent() const;
    // Moves the object under `parent` (nullptr: to the roots of its scene). With worldPositionStays the
    // world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    // The place among the parent's children, which is the drawing and hit order of the UI (later is on top);
    // a place past the last moves it to the last. An object without a parent keeps its place.
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    Transform& GetChild(std::size_t index) const;
    std::vector<Transform*> Children() const;
    // A descendant by a path of names separated by '/', or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) {
        _localPosition = position;
        Touch();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) {
        _localRotation = rotation.Normalized();
        Touch();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) {
        _localScale = scale;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    // The stamp of the latest change to any transform so far.
    static std::uint64_t CurrentStamp() { return s_stamps.load(std::memory_order_relaxed); }
    // Whether this transform or an ancestor changed after `stamp`, so that its world values may differ
    // from those read at that stamp.
    bool ChangedSince(std::uint64_t stamp) const;
    // Grows whenever an object moves to another parent, which is the only way a depth can change.
    static std::uint64_t HierarchyVersion() { return s_hierarchyVersion.load(std::memory_order_relaxed); }

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

private:
    void Touch() { _stamp = s_stamps.fetch_add(1, std::memory_order_relaxed) + 1; }

    inline static std::atomic<std::uint64_t> s_stamps{0};
    inline static std::atomic<std::uint64_t> s_hierarchyVersion{0};

    GameObject* _owner;
    std::uint64_t _stamp = 0;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1.0F, 1.0F, 1.0F};
};

}  // namespace Platform

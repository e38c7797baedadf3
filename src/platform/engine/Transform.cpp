/*
 * Composes world position, rotation and scale by walking up the parent chain, and turns world
 * values back into local ones through the inverse walk. The parent link and the child list belong
 * to the owning GameObject, so Parent() goes through the owner. Re-parenting moves ownership of
 * the object between child lists or the scene's root list, then rewrites the local values through
 * the same setters callers use. Writes to local values end in Touch(), whose stamps ChangedSince()
 * compares along the chain.
 */
#include "platform/engine/Transform.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Platform {

namespace {
float SafeInverse(float v) {
    // A scale of zero has no inverse; yielding 0 flattens that axis instead of spreading
    // infinities into local values.
    return (v > -1e-8F && v < 1e-8F) ? 0.0F : 1.0F / v;
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == Parent()) {
        return;
    }
    // Checked before anything is changed, so a refused move leaves the hierarchy as it was.
    // IsChildOf() counts a transform as its own child.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw std::invalid_argument("Cannot parent \"" + _owner->Name() + "\" under its own descendant \"" +
                                    parent->Owner().Name() + "\"");
    }
    // World values depend on the current parent, so they must be read before the object is
    // detached.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = _owner->ActiveInHierarchy();

    GameObject& me = *_owner;
    s_hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
    // Holds the object while it belongs to no list; the old parent, or the scene for a root, hands
    // it over here.
    std::unique_ptr<GameObject> owned;
    if (GameObject* oldParent = me._parent) {
        owned = oldParent->_children.Take(me);
    } else {
        owned = me._scene->ReleaseRoot(me);
    }
    me._parent = nullptr;

    if (parent != nullptr) {
        GameObject& newParent = parent->Owner();
        me._parent = &newParent;
        newParent._children.Add(std::move(owned));
        me.RefreshActiveInHierarchy();
        // The scene is switched only when the new parent lives in another one, and then for the
        // whole subtree.
        if (&newParent.GetScene() != me._scene) {
            me.SetSceneRecursive(newParent.GetScene());
        }
    } else {
        me._scene->AdoptRoot(std::move(owned));
        me.RefreshActiveInHierarchy();
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 3 gives a local 2. Assigned directly, so the Touch() below supplies its stamp.
        _localScale = {worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)};
    }
    Touch();
    // Runs last, once the parent, pose and stamp are settled.
    if (wasActive != me.ActiveInHierarchy()) {
        me.PropagateActiveChange();
    }
}

std::size_t Transform::GetSiblingIndex() const {
    const GameObject* parent = _owner->_parent;
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->Children();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == _owner) {
            return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (GameObject* parent = _owner->_parent) {
        parent->_children.Move(*_owner, index);
    }
}

std::size_t Transform::ChildCount() const {
    return _owner->Children().size();
}

Transform& Transform::GetChild(std::size_t index) const {
    const auto& children = _owner->Children();
    if (index >= children.size()) {
        throw std::out_of_range("\"" + _owner->Name() + "\" has no child " + std::to_string(index));
    }
    return children[index]->GetTransform();
}

std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> result;
    result.reserve(_owner->Children().size());
    for (const auto& child : _owner->Children()) {
        result.push_back(&child->GetTransform());
    }
    return result;
}

// Walks one name per step and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path returns this transform, and "a/" finds the same as
// "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->Owner().Children()) {
            if (child->Name() == name) {
                next = &child->GetTransform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Setters stamp only the transform they change, not its descendants, so the ancestors have to be
// checked too.
bool Transform::ChangedSince(std::uint64_t stamp) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t->_stamp > stamp) {
            return true;
        }
    }
    return false;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Touch();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    // Normalizing at each level keeps rounding errors from building up along a deep chain.
    return parent != nullptr ? (parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    _localRotation =
        (parent != nullptr ? parent->Rotation().Inverse() * rotation.Normalized() : rotation).Normalized();
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies scales per axis and ignores rotation, so below a rotated, unevenly scaled parent it
// is only an approximation.
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position 5 on x, a local x
    // of 1 becomes 7.
    const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    // Undoes the ancestors first, outermost to innermost, then this transform in the reverse order
    // of TransformPoint(): x of 7 less 5, times 1/2, is 1 again.
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = _localRotation.Inverse() * (inParent - _localPosition);
    return {unrotated.x * SafeInverse(_localScale.x), unrotated.y * SafeInverse(_localScale.y),
            unrotated.z * SafeInverse(_localScale.z)};
}

}  // namespace Platform

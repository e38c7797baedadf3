/*
 * Holds a joint's settings and keeps it registered with the physics backend of its owner's scene
 * while it is enabled. Setters store the value first, then tell the backend, but only while _world
 * is set; otherwise the value waits for registration. A list of all living joints lets a body be
 * cleared from those that point to it.
 */
#include "platform/engine/CharacterJoint.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PhysicsWorldImpl.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"

namespace Platform {

namespace {
std::vector<CharacterJoint*>& LiveJoints() {
    static std::vector<CharacterJoint*> joints;
    return joints;
}
}  // namespace

CharacterJoint::CharacterJoint() {
    LiveJoints().push_back(this);
}

CharacterJoint::~CharacterJoint() {
    Unregister();
    std::erase(LiveJoints(), this);
}

void CharacterJoint::ForgetBody(const Rigidbody& body) {
    // Joints are listed from construction, so disabled ones drop the pointer too, although Changed
    // does nothing for them.
    for (CharacterJoint* joint : LiveJoints()) {
        if (joint->_connectedBody == &body) {
            joint->_connectedBody = nullptr;
            joint->Changed();
        }
    }
}

void CharacterJoint::OnEnable() {
    Register();
}

void CharacterJoint::OnDisable() {
    Unregister();
}

void CharacterJoint::OnMovedToScene(Scene& /*from*/, Scene& /*to*/) {
    // A joint without a world stays unregistered. Removal goes through the stored _world rather
    // than the owner's scene, so it is the old world that lets go.
    if (_world != nullptr) {
        Unregister();
        Register();
    }
}

void CharacterJoint::Register() {
    if (_world != nullptr) {
        return;
    }
    Owner().GetScene().Physics().Backend().AddJoint(*this);
}

void CharacterJoint::Unregister() {
    if (_world != nullptr) {
        _world->Backend().RemoveJoint(*this);
    }
}

void CharacterJoint::Changed() {
    if (_world != nullptr) {
        _world->Backend().JointChanged(*this);
    }
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed();
}

void CharacterJoint::SetAnchor(Vector3 anchor) {
    _anchor = anchor;
    Changed();
}

Vector3 CharacterJoint::ConnectedAnchor() const {
    return _connectedAnchor;
}

void CharacterJoint::SetConnectedAnchor(Vector3 anchor) {
    _connectedAnchor = anchor;
    Changed();
}

void CharacterJoint::SetAutoConfigureConnectedAnchor(bool on) {
    _autoConfigure = on;
    Changed();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    // The limits may come in either order: (70, -20) is stored as low -20, high 70.
    _lowTwist = std::min(lowDegrees, highDegrees);
    _highTwist = std::max(lowDegrees, highDegrees);
    Changed();
}

void CharacterJoint::SetEnableCollision(bool on) {
    _enableCollision = on;
    Changed();
}

bool CharacterJoint::IsFormed() const {
    return _world != nullptr && _world->Backend().JointFormed(*this);
}

}  // namespace Platform

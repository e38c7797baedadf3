#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace Platform {

class PhysicsWorld;
class Rigidbody;
struct JointProxy;

// Joins the Rigidbody on its object to a connected body, or to the world while there is none, at a common
// anchor point. Bodies turn about z only, so the joint is a pivot about the z axis whose relative angle is
// held between the twist limits, measured from the pose the two bodies had when the joint was formed.
// The joint is (re)formed at the next step after any change, from the poses at that moment; with
// AutoConfigureConnectedAnchor the connected anchor is the anchor's position at that moment.
// The joined bodies do not collide with each other unless EnableCollision is set.
class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody; }
    // nullptr anchors the body to the world at the anchor's current position.
    void SetConnectedBody(Rigidbody* body);

    // In this object's local space.
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 anchor);
    // In the connected body's local space (world space without a connected body).
    Vector3 ConnectedAnchor() const;
    void SetConnectedAnchor(Vector3 anchor);
    bool AutoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool on);

    // Degrees; a range of 360 or more leaves the rotation free.
    float LowTwistLimit() const { return _lowTwist; }
    float HighTwistLimit() const { return _highTwist; }
    void SetTwistLimits(float lowDegrees, float highDegrees);

    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool on);

    // Whether the joint currently holds its body (false while it has no dynamic body to hold).
    bool IsFormed() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnMovedToScene(Scene& from, Scene& to) override;

private:
    friend class PhysicsWorldImpl;
    friend class Rigidbody;

    // A destroyed body is no longer anyone's connected body.
    static void ForgetBody(const Rigidbody& body);

    void Register();
    void Unregister();
    void Changed();

    Rigidbody* _connectedBody = nullptr;
    Vector3 _anchor;
    Vector3 _connectedAnchor;
    bool _autoConfigure = true;
    float _lowTwist = -20.0F;
    float _highTwist = 70.0F;
    bool _enableCollision = false;

    PhysicsWorld* _world = nullptr;
    JointProxy* _proxy = nullptr;
};

}  // namespace Platform

/*
 * Shared support for physics tests: a fixture with its own engine, scene and physics world,
 * builders for simple bodies, and a component that records contact callbacks. Tests place objects
 * with the builders, then advance a world by hand in fixed steps, without running engine frames.
 * Contact events are collected as text, and a helper folds repeated ones so that sequences can be
 * compared whatever the number of steps a contact lasts.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"

namespace PhysicsTesting {

using namespace Platform;

// Length of one simulation step in seconds; 50 steps make one second.
inline constexpr float STEP = 0.02F;

// A scene of its own with builders for the usual bodies.
class PhysicsFixture : public ::testing::Test {
protected:
    // The three members are initialized in this order, each from the one before, so they must stay
    // in it.
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("physics");
    PhysicsWorld& world = scene.Physics();

    // The static form builds in any scene, for tests with several worlds; the overload without a
    // scene uses the fixture's own. The name is taken by value and moved into the object.
    static GameObject& Ball(Scene& in, Vector3 position, float radius = 0.25F, std::string name = "ball") {
        GameObject& o = in.CreateGameObject(std::move(name));
        o.GetTransform().SetPosition(position);
        o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>(radius);
        return o;
    }
    GameObject& Ball(Vector3 position, float radius = 0.25F, std::string name = "ball") {
        return Ball(scene, position, radius, std::move(name));
    }

    // Gets a collider but no Rigidbody, so it stays put and does not add to the world's body
    // count.
    static GameObject& Box(Scene& in, Vector3 position, Vector3 size, std::string name = "box") {
        GameObject& o = in.CreateGameObject(std::move(name));
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    GameObject& Box(Vector3 position, Vector3 size, std::string name = "box") {
        return Box(scene, position, size, std::move(name));
    }

    // A floor whose top is at y = 0.
    GameObject& Floor(std::string name = "floor") { return Box({0, -0.5F, 0}, {40, 1, 4}, std::move(name)); }

    // Advances one world only: the given one, or the fixture's when in is null. Other worlds stand
    // still meanwhile.
    void Step(int count, PhysicsWorld* in = nullptr) {
        PhysicsWorld& w = in != nullptr ? *in : world;
        for (int i = 0; i < count; ++i) {
            w.Simulate(STEP);
        }
    }
};

// Records contact callbacks as "<event>:<other object's name>".
class ContactLog : public Component {
public:
    std::vector<std::string> Events;
    // Filled by collision events but not by trigger events, so its indices need not match those of
    // Events.
    std::vector<Collision> Collisions;

protected:
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }

private:
    void Add(const char* what, Collider& other) {
        Events.push_back(std::string(what) + ":" + other.Owner().Name());
    }
    void Add(const char* what, const Collision& c) {
        Events.push_back(std::string(what) + ":" + c.GameObject->Name());
        Collisions.push_back(c);
    }
};

// The events with repeats of the same event folded into one.
inline std::vector<std::string> Folded(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        // Only neighbours are folded: Stay, Stay, Exit, Stay becomes Stay, Exit, Stay. An event
        // that returns later is kept.
        if (out.empty() || out.back() != e) {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace PhysicsTesting

/*
 * Checks components that turn engine moments, named keys, delays and contacts into events. The
 * lifecycle and animation tests raise the source moment and look at which handlers ran; the delay
 * test records the frame numbers of the raises. The contact test delivers trigger and collision
 * events by hand, so it covers the filtering and forwarding without depending on physics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devutilities/components/AnimationActions.h"
#include "devutilities/components/BehaviourDispatcher.h"
#include "devutilities/components/CollisionDispatcher3D.h"
#include "devutilities/components/DelayedAction.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"

using namespace DevUtilities::Components;
using namespace Platform;

namespace {

class DispatchersTest : public testing::Test {
protected:
    Engine _engine;
    Scene& _scene = _engine.Scenes().CreateScene("test");
};

TEST(BehaviourDispatcherTest, FiresOnlyAtTheMomentEqualToItsMethod) {
    // One row for each method, giving how often it occurs in the same fixed run of the object's
    // life.
    struct Case {
        BehaviourDispatcherMethod Method;
        int Expected;
    };
    // The script below: created active, two frames (one physics step), switched off and on, destroyed.
    const Case cases[] = {
        {BehaviourDispatcherMethod::Awake, 1},      {BehaviourDispatcherMethod::Start, 1},
        {BehaviourDispatcherMethod::OnEnable, 2},   {BehaviourDispatcherMethod::OnDisable, 2},
        {BehaviourDispatcherMethod::OnDestroy, 1},  {BehaviourDispatcherMethod::Update, 2},
        {BehaviourDispatcherMethod::LateUpdate, 2}, {BehaviourDispatcherMethod::FixedUpdate, 1},
    };
    for (const Case& c : cases) {
        Engine engine;
        int fired = 0;
        GameObject& object = engine.Scenes().CreateScene("test").CreateGameObject("relay");
        // The callback goes in with the constructor arguments, so moments raised while the
        // component is being added are counted too.
        object.AddComponent<BehaviourDispatcher>(c.Method, [&] { ++fired; });
        engine.RunFrames(2);
        object.SetActive(false);
        object.SetActive(true);
        GameObject::Destroy(object);
        engine.RunFrames(1);
        EXPECT_EQ(fired, c.Expected) << "method " << static_cast<int>(c.Method);
    }
}

TEST_F(DispatchersTest, OnEnableDispatcherIgnoresCreationOfAnInactiveObject) {
    GameObject& object = _scene.CreateGameObject("relay");
    // Deactivated before the component is added, so adding it is no enable. The later activation
    // raises the event at once, without a frame in between.
    object.SetActive(false);
    auto& dispatcher = object.AddComponent<BehaviourDispatcher>(BehaviourDispatcherMethod::OnEnable);
    int fired = 0;
    dispatcher.Event().Subscribe([&] { ++fired; });
    _engine.RunFrames(1);
    EXPECT_EQ(fired, 0);
    object.SetActive(true);
    EXPECT_EQ(fired, 1);
}

TEST_F(DispatchersTest, AnimationActionsRaisesTheLastEntryWithTheKey) {
    auto& actions = _scene.CreateGameObject("animator").AddComponent<AnimationActions>();
    std::vector<int> raised;
    int index = 0;
    for (const char* key : {"throw", "land", "throw"}) {
        // Each handler keeps its own copy of the index: 0 and 2 for the two "throw" entries, 1 for
        // "land". Capturing index by reference would make them all report 3.
        actions.AddAction(key).Event().Subscribe([&raised, i = index++] { raised.push_back(i); });
    }
    actions.Execute("throw");
    // Entry 0 has the same key but stays silent: the later entry replaces it and the two are not
    // raised together.
    EXPECT_EQ(raised, (std::vector<int>{2}));
    // Different case, a prefix and an unknown key are in turn ignored without raising anything.
    actions.Execute("Throw");
    actions.Execute("thro");
    actions.Execute("missing");
    EXPECT_EQ(raised, (std::vector<int>{2})) << "keys match exactly or not at all";
    actions.Execute("land");
    EXPECT_EQ(raised, (std::vector<int>{2, 1}));
}

TEST_F(DispatchersTest, DelayedActionSchedulesOneRaisePerExecute) {
    GameObject& object = _scene.CreateGameObject("delayed");
    auto& delayed = object.AddComponent<DelayedAction>(0.5F);
    std::vector<int> raisedAt;
    delayed.Event().Subscribe([&] { raisedAt.push_back(_engine.GetTime().FrameCount); });
    delayed.Execute();
    _engine.RunFrames(10);
    delayed.Execute();
    EXPECT_TRUE(raisedAt.empty());
    object.SetActive(false);  // a pending raise outlives deactivation
    _engine.RunFrames(60);
    // 0.5 s is 30 frames. The first Execute came before frame 1 and the second after frame 10, so
    // they land on 30 and 40: a second call neither restarts nor replaces the first.
    EXPECT_EQ(raisedAt, (std::vector<int>{30, 40}));

    delayed.Execute();
    GameObject::Destroy(object);
    // 60 frames are twice the delay, enough for a raise that had not been cancelled to appear.
    _engine.RunFrames(60);
    EXPECT_EQ(raisedAt.size(), 2U) << "destroying the component cancels what it scheduled";
}

// Contacts are delivered the way the physics world delivers them; which pairs touch is the world's business.
TEST_F(DispatchersTest, ContactRelaysFilterOnTheOtherObjectsLayer) {
    struct Case {
        std::uint32_t Mask;
        int OtherLayer;
        bool Raised;
    };
    // The mask is tested against the other object's layer, one bit per layer: (1U << 8) | (1U <<
    // 3) lets layers 3 and 8 through. Layer 31 is the top bit of the 32-bit mask.
    const Case cases[] = {
        {0U, 0, false},                    // an empty mask raises nothing
        {1U << 8, 8, true},                //
        {(1U << 8) | (1U << 3), 3, true},  //
        {1U << 4, 8, false},               // the dispatcher's own layer (4) does not count
        {ALL_LAYERS, 31, true},
    };
    for (const Case& c : cases) {
        GameObject& self = _scene.CreateGameObject("hoop");
        // Fixed at 4 in each row, so the row with mask 1U << 4 would raise if the dispatcher
        // wrongly tested its own layer.
        self.SetLayer(4);
        auto& triggers = self.AddComponent<TriggerDispatcher3D>(c.Mask);
        auto& collisions = self.AddComponent<CollisionDispatcher3D>(c.Mask);
        GameObject& otherObject = _scene.CreateGameObject("ball");
        otherObject.SetLayer(c.OtherLayer);
        auto& other = otherObject.AddComponent<SphereCollider>();

        std::vector<std::string> raised;
        // Builds a handler that also checks identity: the sender must be this dispatcher and the
        // collider the very object delivered, not a copy.
        auto onTrigger = [&](const char* name) {
            return [&raised, &triggers, &other, name](TriggerDispatcher3D& sender, Collider& collider) {
                EXPECT_EQ(&sender, &triggers);
                EXPECT_EQ(&collider, &other);
                raised.emplace_back(name);
            };
        };
        auto onCollision = [&](const char* name) {
            return [&raised, &collisions, &otherObject, name](CollisionDispatcher3D& sender,
                                                              const Collision& record) {
                EXPECT_EQ(&sender, &collisions);
                EXPECT_EQ(record.GameObject, &otherObject);
                raised.emplace_back(name);
            };
        };
        triggers.TriggerEnter.Subscribe(onTrigger("TriggerEnter"));
        triggers.TriggerStay.Subscribe(onTrigger("TriggerStay"));
        triggers.TriggerExit.Subscribe(onTrigger("TriggerExit"));
        collisions.CollisionEnter.Subscribe(onCollision("CollisionEnter"));
        collisions.CollisionStay.Subscribe(onCollision("CollisionStay"));
        collisions.CollisionExit.Subscribe(onCollision("CollisionExit"));

        // Filled in by hand to describe the other side of the contact, as seen from the
        // dispatcher's object.
        Collision record;
        record.Collider = &other;
        record.GameObject = &otherObject;
        ComponentEvents::TriggerEnter(triggers, other);
        ComponentEvents::TriggerStay(triggers, other);
        ComponentEvents::TriggerExit(triggers, other);
        ComponentEvents::CollisionEnter(collisions, record);
        ComponentEvents::CollisionStay(collisions, record);
        ComponentEvents::CollisionExit(collisions, record);

        // One call per event in the order delivered above. A blocked row must leave the list
        // empty, so a single unfiltered event is enough to fail it.
        const std::vector<std::string> all = {"TriggerEnter",   "TriggerStay",   "TriggerExit",
                                              "CollisionEnter", "CollisionStay", "CollisionExit"};
        EXPECT_EQ(raised, c.Raised ? all : std::vector<std::string>{})
            << "mask " << c.Mask << " other layer " << c.OtherLayer;
    }
}

}  // namespace

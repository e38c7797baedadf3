/*
 * Pins down when components receive their lifecycle callbacks and in what order. Tests build small
 * object trees in a fresh scene, change activation, parents or enabled flags, run whole frames on
 * the engine, and compare a shared text log with the exact sequence expected. The log is often
 * cleared midway, so that an expectation covers just the steps after it. Small local component
 * classes cover what the recorder cannot, such as spawning objects or switching others during a
 * pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

using namespace Platform;

namespace {

// Records every lifecycle call as "name:Callback".
class Recorder : public Component {
public:
    // Keeps a reference to the log, which therefore has to outlive the component, including its
    // OnDisable and OnDestroy calls.
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}

protected:
    void Awake() override { Add("Awake"); }
    void Start() override { Add("Start"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void FixedUpdate() override { Add("FixedUpdate"); }

private:
    void Add(const char* what) { _log.push_back(_name + ":" + what); }
    std::vector<std::string>& _log;
    std::string _name;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine engine;
    // Initialized from engine, so it must stay declared after it.
    Scene& scene = engine.Scenes().CreateScene("test");
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableOnAddStartBeforeFirstUpdate) {
    GameObject& o = scene.CreateGameObject("o");
    o.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Lines{"a:Awake", "a:OnEnable"}));
    log.clear();
    engine.GetTime().FixedDeltaTime = 1.0F;  // no fixed step in a 1/60 s frame
    engine.RunFrames(2);
    // Start appears once although two frames ran, and comes ahead of the first Update.
    EXPECT_EQ(log, (Lines{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject& o = scene.CreateGameObject("o");
    o.SetActive(false);
    auto& c = o.AddComponent<Recorder>(log, "a");
    // A whole frame passes without a single callback, because the object was inactive before the
    // component was added.
    engine.RunFrames(1);
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    EXPECT_EQ(log, (Lines{"a:Awake", "a:OnEnable"}));
    log.clear();
    o.SetActive(false);
    // Awake is not repeated on the second activation; this yields just the OnEnable in the middle
    // of the expected list.
    o.SetActive(true);
    c.SetEnabled(false);
    // Disabling what is already disabled must not report a second OnDisable.
    c.SetEnabled(false);
    EXPECT_EQ(log, (Lines{"a:OnDisable", "a:OnEnable", "a:OnDisable"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>(log, "child");
    // Drops the Awake and OnEnable from adding the component, leaving the log to the activation
    // changes.
    log.clear();
    parent.SetActive(false);
    // The child's own flag is untouched by its parent; only the combined state changes.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(false);  // no change in hierarchy: nothing runs
    parent.SetActive(true);  // child still inactive by itself
    EXPECT_EQ(log, (Lines{"child:OnDisable"}));
    child.SetActive(true);
    EXPECT_EQ(log.back(), "child:OnEnable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    GameObject& o = scene.CreateGameObject("o");
    GameObject& child = GameObject::Create("child", &o.GetTransform());
    child.AddComponent<Recorder>(log, "child");
    // Added after the child's recorder on purpose of the order check: teardown below reports the
    // parent first, so it follows the hierarchy and not the order of adding.
    o.AddComponent<Recorder>(log, "o");
    engine.RunFrames(1);
    log.clear();

    GameObject::Destroy(o);
    EXPECT_EQ(scene.RootCount(), 1U) << "still there until the frame ends";
    // Destroying the parent marks its whole subtree at once, before anything is torn down.
    EXPECT_TRUE(child.IsDestroyPending());
    engine.RunFrames(1);
    EXPECT_EQ(scene.RootCount(), 0U);
    // Destroyed objects get no more Update; their teardown disables then destroys.
    EXPECT_EQ(log, (Lines{"o:OnDisable", "o:OnDestroy", "child:OnDisable", "child:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& o = scene.CreateGameObject("o");
    auto& c = o.AddComponent<Recorder>(log, "a");
    GameObject::Destroy(c);
    // A second request for the same component must be harmless; the count below expects a single
    // OnDestroy.
    GameObject::Destroy(c);
    // Lookup stops finding the component as soon as destruction is requested, while the Components
    // list is checked only after the frame has ended.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(o.Components().size(), 0U);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 0);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>& log) : _log(log) {}
        void Update() override {
            if (!_spawned) {
                // Limits the spawner to one object; otherwise the second frame would add another
                // Awake and OnEnable to the log.
                _spawned = true;
                GameObject::Create("spawned").AddComponent<Recorder>(_log, "b");
            }
        }

    private:
        std::vector<std::string>& _log;
        bool _spawned = false;
    };
    // Two frames add up to far less than one second, so no FixedUpdate line gets into the log.
    engine.GetTime().FixedDeltaTime = 1.0F;
    scene.CreateGameObject("spawner").AddComponent<Spawner>(log);
    engine.RunFrames(1);
    // Awake and OnEnable run inside the spawning Update, but Start, Update and LateUpdate all wait
    // for the next frame.
    EXPECT_EQ(log, (Lines{"b:Awake", "b:OnEnable"}));
    engine.RunFrames(1);
    EXPECT_EQ(log, (Lines{"b:Awake", "b:OnEnable", "b:Start", "b:Update", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, LayersAreZeroToThirtyOneAndSetRecursively) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = GameObject::Create("child", &root.GetTransform());
    GameObject& grandchild = GameObject::Create("grandchild", &child.GetTransform());
    root.SetLayerRecursively(14);
    EXPECT_EQ(grandchild.Layer(), 14);
    EXPECT_THROW(root.SetLayer(32), std::out_of_range);
    EXPECT_THROW(root.SetLayer(-1), std::out_of_range);
    // The rejected values 32 and -1 must leave the layer at 14.
    EXPECT_EQ(root.Layer(), 14);
}

TEST_F(LifecycleTest, FindsComponentsInHierarchyWithInactiveOptional) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& off = GameObject::Create("off", &root.GetTransform());
    root.AddComponent<Recorder>(log, "root");
    off.AddComponent<Recorder>(log, "off");
    off.SetActive(false);
    // By default the search skips the inactive object and finds one recorder; passing true brings
    // the count to two.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1U);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2U);
    // The parent search begins at the object itself, and finds its component even though the
    // object is inactive.
    EXPECT_EQ(off.GetComponentInParent<Recorder>(), off.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, OwnedRoutinesStopWithTheirObject) {
    class Ticker : public Component {
    public:
        int Ticks = 0;
        // Never finishes by itself, so it runs until its owner stops it. Waiting before counting
        // makes each completed frame worth one tick: three frames give 3. The body uses the
        // component's members, so it must not be resumed after the component is gone.
        Routine Count() {
            while (true) {
                co_await NextFrame{};
                ++Ticks;
            }
        }
    };
    GameObject& o = scene.CreateGameObject("o");
    auto& ticker = o.AddComponent<Ticker>();
    ticker.StartCoroutine(ticker.Count());
    engine.RunFrames(3);
    EXPECT_EQ(ticker.Ticks, 3);
    o.SetActive(false);
    // Reactivation does not bring the stopped routine back; the count stays at 3 over the next
    // frames.
    o.SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(ticker.Ticks, 3) << "deactivation stops what the component owns";
    ticker.StartCoroutine(ticker.Count());
    // Stops the new routine before any frame has run, so it adds no tick.
    ticker.StopAllCoroutines();
    engine.RunFrames(2);
    EXPECT_EQ(ticker.Ticks, 3);
}

TEST_F(LifecycleTest, ActiveInHierarchyStaysRightDeepDownThroughEveryChange) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& mid = GameObject::Create("mid", &root.GetTransform());
    GameObject& leaf = GameObject::Create("leaf", &mid.GetTransform());
    GameObject& elsewhere = scene.CreateGameObject("elsewhere");
    elsewhere.SetActive(false);
    // One change to the tree and the state the leaf must have right after it; What labels a
    // failure.
    struct Step {
        const char* What;
        std::function<void()> Do;
        bool LeafActive;
    };
    // The steps build on each other, so their order matters. After "mid off", for example,
    // switching root off and on must leave the leaf inactive, since mid still blocks it until "mid
    // on".
    const std::vector<Step> steps{
        {"root off", [&] { root.SetActive(false); }, false},
        {"root on", [&] { root.SetActive(true); }, true},
        {"mid off", [&] { mid.SetActive(false); }, false},
        {"root off and on under an inactive mid", [&] { root.SetActive(false), root.SetActive(true); },
         false},
        {"mid on", [&] { mid.SetActive(true); }, true},
        {"leaf moved under an inactive root",
         [&] { leaf.GetTransform().SetParent(&elsewhere.GetTransform()); }, false},
        {"its new root on", [&] { elsewhere.SetActive(true); }, true},
        {"moved back, then root off",
         [&] { leaf.GetTransform().SetParent(&mid.GetTransform()), root.SetActive(false); }, false},
        {"moved to the roots", [&] { leaf.GetTransform().SetParent(nullptr); }, true},
        {"moved back under the inactive root", [&] { leaf.GetTransform().SetParent(&mid.GetTransform()); },
         false},
    };
    for (const Step& s : steps) {
        s.Do();
        EXPECT_EQ(leaf.ActiveInHierarchy(), s.LeafActive) << s.What;
    }
    // The tree is now root, mid, leaf, late with root inactive, so a new object must take its
    // state from an ancestor three levels up.
    GameObject& late = GameObject::Create("late", &leaf.GetTransform());
    EXPECT_FALSE(late.ActiveInHierarchy()) << "a child made under an inactive root";
    root.SetActive(true);
    EXPECT_TRUE(late.ActiveInHierarchy());

    // Destruction: the subtree reads as inactive from its first OnDisable on.
    class Probe : public Component {
    public:
        explicit Probe(std::vector<std::string>& log) : _log(log) {}

    protected:
        // Reads the owner's state from inside the callback, where a value not yet updated would
        // show as "active".
        void OnDisable() override { _log.push_back(Owner().ActiveInHierarchy() ? "active" : "inactive"); }

    private:
        std::vector<std::string>& _log;
    };
    late.AddComponent<Probe>(log);
    log.clear();
    // Only the root is destroyed; the probe sits on late and is reached through the subtree.
    GameObject::Destroy(root);
    engine.RunFrames(1);
    EXPECT_EQ(log, (Lines{"inactive"}));
}

TEST_F(LifecycleTest, ChangesMadeInOnePassReachTheNextOne) {
    // A switches B on in Update and C off in LateUpdate; D's object comes on in LateUpdate.
    class Switcher : public Component {
    public:
        // The test fills these in after a warm-up frame. Each is cleared once used, so the second
        // frame makes no further switch.
        Component* TurnOn = nullptr;
        Component* TurnOff = nullptr;
        GameObject* Activate = nullptr;

    protected:
        void Update() override {
            if (TurnOn != nullptr) {
                TurnOn->SetEnabled(true);
                TurnOn = nullptr;
            }
        }
        void LateUpdate() override {
            if (TurnOff != nullptr) {
                TurnOff->SetEnabled(false);
                TurnOff = nullptr;
            }
            if (Activate != nullptr) {
                Activate->SetActive(true);
                Activate = nullptr;
            }
        }
    };
    engine.GetTime().FixedDeltaTime = 1.0F;
    GameObject& o = scene.CreateGameObject("o");
    // Added before B and C, so its LateUpdate switches C off before C's turn in the same pass.
    auto& a = o.AddComponent<Switcher>();
    auto& b = o.AddComponent<Recorder>(log, "b");
    auto& c = o.AddComponent<Recorder>(log, "c");
    GameObject& off = scene.CreateGameObject("off");
    off.SetActive(false);
    off.AddComponent<Recorder>(log, "d");
    // Switched off before the first frame, so B still has its Start ahead of it when it comes on
    // later.
    b.SetEnabled(false);
    // Lets C get its Start out of the way, so that just its Update and OnDisable remain for the
    // log.
    engine.RunFrames(1);
    log.clear();

    a.TurnOn = &b;
    a.TurnOff = &c;
    a.Activate = &off;
    // The first frame produces the entries up to "d:OnEnable"; the second begins with "b:Start".
    engine.RunFrames(2);
    // B came on after the Update pass began and had not started by LateUpdate; C went off before its
    // LateUpdate; both B and D start before their first Update on the next frame.
    EXPECT_EQ(log, (Lines{"b:OnEnable", "c:Update", "c:OnDisable", "d:Awake", "d:OnEnable", "b:Start",
                          "d:Start", "b:Update", "d:Update", "b:LateUpdate", "d:LateUpdate"}));
}

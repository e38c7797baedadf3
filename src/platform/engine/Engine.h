#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Input.h"
#include "platform/engine/LiveSet.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Platform {

class Component;
class GameObject;
class RoutineScheduler;

// The moments of one frame, in the order the loop runs them.
enum class FramePhase {
    Input,
    FixedUpdate,   // once per fixed step: FixedUpdate of components, then automatic physics if on
    FixedStepEnd,  // once per fixed step: routines waiting for the physics step
    Update,
    AfterUpdate,  // routines waiting on time, frames or predicates
    LateUpdate,
    Tweens,
    Draw,
    EndOfFrame,       // end-of-frame routines, per-frame tasks
    DeferredDestroy,  // objects destroyed during the frame go away
    SceneLoads,       // finished scene loads and unloads
};

// One engine per process (tests make one per case). It owns the scenes, time, routines and the loop.
//
// Frame order: input -> fixed steps while the accumulator holds a whole fixedDeltaTime (FixedUpdate,
// automatic physics, routines waiting for a physics step) -> Update (Start first for new components) ->
// routines waiting on time -> LateUpdate -> tweens -> draw -> end-of-frame routines and per-frame tasks ->
// deferred destroys -> finished scene loads.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is alive; throws std::logic_error if there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    SceneManager& Scenes() { return _scenes; }
    PrefabRegistry& Prefabs() { return _prefabs; }
    RoutineScheduler& Routines() { return *_routines; }
    InputState& GetInput() { return _input; }
    TimeState& GetTime() { return _time; }
    const TimeState& GetTime() const { return _time; }

    // Physics advances on its own each fixed step only while this is on.
    bool AutoSimulation() const { return _autoSimulation; }
    void SetAutoSimulation(bool on) { _autoSimulation = on; }

    // The engine's one wall clock, the same object for the engine's whole life: hold on to it freely.
    IWallClock& WallClock() const { return *_wallClock; }
    // Makes the engine's wall clock read `clock` from now on, for every holder alike. The clock set before
    // is let go, never anything a holder reads. std::invalid_argument for no clock.
    void SetWallClock(std::shared_ptr<IWallClock> clock);

    // Runs one whole frame that took `realSeconds` of real time.
    void RunFrame(double realSeconds);
    bool InFrame() const { return _inFrame; }
    // Headless frames: each advances real time by exactly 1/60 s.
    void RunFrames(int count);
    static constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;

    using HookId = int;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(HookId id);

    // Called by GameObject::Destroy.
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

private:
    void RunPhaseHooks(FramePhase phase);
    void RunFixedStep();
    // The live components one of the frame's calls still reaches, in live-set order: a component found
    // to have no such call of its own is left out until the live set is walked again.
    struct PassList {
        std::vector<Component*> Items;
        std::uint64_t Walk = 0;
        bool Valid = false;
        bool Shrinks = false;
    };

    template <class Action>
    void ForEachLiveComponent(const Action& action);
    template <class Action>
    void ForEachInPass(PassList& list, bool Component::*hasNone, const Action& action);
    void StartPending();
    void FlushDestroys();

    struct Hook {
        HookId Id;
        FramePhase Phase;
        std::function<void()> Action;
    };

    TimeState _time;
    InputState _input;
    double _fixedAccumulator = 0.0;
    bool _inFrame = false;
    bool _autoSimulation = true;
    std::unique_ptr<SwitchableWallClock> _wallClock;
    PrefabRegistry _prefabs;
    SceneManager _scenes;
    std::unique_ptr<RoutineScheduler> _routines;
    std::vector<Hook> _hooks;
    HookId _nextHookId = 1;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    LiveSet _liveSet;
    PassList _updates;
    PassList _lateUpdates;
    PassList _fixedUpdates;
};

}  // namespace Platform

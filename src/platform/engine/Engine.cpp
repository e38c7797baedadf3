/*
 * Drives the game loop for the single live engine. RunFrame turns real seconds into scaled game
 * time, pays it into an accumulator that RunFixedStep draws down, then takes components, routines
 * and phase hooks through the rest of the frame. The component passes share one live set, and
 * StartPending runs Start on newcomers before the fixed steps and again before Update. Destroy
 * requests only mark and queue their target; FlushDestroys tears down and frees late in the frame.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"

namespace Platform {

namespace {
Engine* g_current = nullptr;
// Guards against a float accumulator missing a whole step by a rounding error.
constexpr double STEP_EPSILON = 1e-9;
// A frame never runs more fixed steps than this, so a stall cannot spiral.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 64;
}  // namespace

Engine::Engine()
    : _wallClock(std::make_unique<SwitchableWallClock>()), _routines(std::make_unique<RoutineScheduler>()) {
    // Checked before the assignment: a constructor that throws runs no destructor, so the engine
    // already alive stays current.
    if (g_current != nullptr) {
        throw std::logic_error("Only one Engine may live at a time");
    }
    g_current = this;
}

Engine::~Engine() {
    // Scenes go first, while routines and Current() still answer their components' callbacks.
    _scenes.TearDownAll();
    _routines->StopAll();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (g_current == nullptr) {
        throw std::logic_error("No Engine is alive");
    }
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::SetWallClock(std::shared_ptr<IWallClock> clock) {
    if (!clock) {
        throw std::invalid_argument("SetWallClock needs a clock");
    }
    _wallClock->SetSource(std::move(clock));
}

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const HookId id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(HookId id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.Id == id; });
}

void Engine::RunPhaseHooks(FramePhase phase) {
    // Ids are collected first because a hook may add or remove hooks and so reallocate _hooks. One
    // added now waits for the phase's next run, and one removed by an earlier hook is not found
    // below and is skipped.
    std::vector<HookId> ids;
    for (const Hook& h : _hooks) {
        if (h.Phase == phase) {
            ids.push_back(h.Id);
        }
    }
    for (HookId id : ids) {
        auto it = std::find_if(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.Id == id; });
        if (it != _hooks.end()) {
            auto action = it->Action;  // a hook may remove itself
            action();
        }
    }
}

template <class Action>
void Engine::ForEachLiveComponent(const Action& action) {
    // A snapshot: components added during the pass wait for the next one. Nothing is freed mid-frame
    // (destruction is deferred), so the pointers stay valid; each is re-checked before its call.
    for (Component* c : _liveSet.Get(_scenes)) {
        if (c->_enabled && !c->_destroyPending && c->_owner->_activeInHierarchy) {
            action(*c);
        }
    }
}

template <class Action>
void Engine::ForEachInPass(PassList& list, bool Component::*hasNone, const Action& action) {
    const std::vector<Component*>& live = _liveSet.Get(_scenes);
    // The cached list serves until the live set is walked again or the last pass met a component
    // whose hasNone flag had turned true.
    if (!list.Valid || list.Shrinks || list.Walk != _liveSet.Walks()) {
        list.Items.clear();
        for (Component* c : live) {
            if (!(c->*hasNone)) {
                list.Items.push_back(c);
            }
        }
        list.Walk = _liveSet.Walks();
        list.Valid = true;
        list.Shrinks = false;
    }
    // As ForEachLiveComponent: a snapshot, each component re-checked before its call.
    for (Component* c : list.Items) {
        if (c->_enabled && !c->_destroyPending && c->_owner->_activeInHierarchy && !(c->*hasNone)) {
            action(*c);
            // The flag is read again after the call because the call itself may set it; the next
            // pass then rebuilds the list without this component.
            list.Shrinks = list.Shrinks || c->*hasNone;
        }
    }
}

void Engine::StartPending() {
    if (_liveSet.AllStarted()) {
        return;  // nothing became live since every live component was started
    }
    ForEachLiveComponent([](Component& c) {
        if (!c._started) {
            c.RunStart();
        }
    });
    _liveSet.NoteStartPass();
}

void Engine::RunFixedStep() {
    TimeState& t = _time;
    // Code run inside the step reads the fixed step as DeltaTime; the frame's own value is put
    // back at the end for Update and LateUpdate.
    const float frameDelta = t.DeltaTime;
    t.InFixedTimeStep = true;
    t.DeltaTime = t.FixedDeltaTime;
    t.FixedElapsed += t.FixedDeltaTime;

    ForEachInPass(_fixedUpdates, &Component::_noFixedUpdate, [](Component& c) {
        if (c._started) {
            c.FixedUpdate();
        }
    });
    RunPhaseHooks(FramePhase::FixedUpdate);
    if (_autoSimulation) {
        for (Scene* scene : _scenes.LoadedScenes()) {
            if (scene->HasPhysics()) {
                scene->Physics().Simulate(t.FixedDeltaTime);
            }
        }
    }
    _routines->ResumeFixedStep();
    RunPhaseHooks(FramePhase::FixedStepEnd);

    t.DeltaTime = frameDelta;
    t.InFixedTimeStep = false;
}

void Engine::RunFrame(double realSeconds) {
    if (_inFrame) {
        throw std::logic_error("RunFrame cannot be called from inside a frame");
    }
    _inFrame = true;
    TimeState& t = _time;
    // Negative time counts as zero, and so does NaN, because std::max keeps its first argument
    // when the comparison is false.
    realSeconds = std::max(0.0, realSeconds);
    ++t.FrameCount;
    t.UnscaledDeltaTime = static_cast<float>(realSeconds);
    t.UnscaledElapsed += realSeconds;
    // The cap applies before the scale: 2 s of real time with a maximum of 0.1 and a TimeScale of
    // 0.5 gives 0.05 s of game time. UnscaledElapsed above still takes the full 2 s.
    const double gameDelta = std::min(realSeconds, static_cast<double>(t.MaximumDeltaTime)) * t.TimeScale;
    t.DeltaTime = static_cast<float>(gameDelta);
    t.Elapsed += gameDelta;

    _input.BeginFrame();
    RunPhaseHooks(FramePhase::Input);

    StartPending();
    // With a step of zero the loop below would never drain the accumulator and would run to its
    // limit every frame.
    if (t.FixedDeltaTime > 0.0F) {
        _fixedAccumulator += gameDelta;
        int steps = 0;
        // Leftover time carries over: with a step of 0.02, a frame of 0.05 from an empty
        // accumulator runs two steps and leaves 0.01, so another 0.01 next frame completes a
        // third.
        while (_fixedAccumulator + STEP_EPSILON >= t.FixedDeltaTime && steps < MAX_FIXED_STEPS_PER_FRAME) {
            _fixedAccumulator -= t.FixedDeltaTime;
            RunFixedStep();
            ++steps;
        }
        // Drops the remaining backlog, so game time lost to a stall is not paid back in later
        // frames.
        if (steps == MAX_FIXED_STEPS_PER_FRAME) {
            _fixedAccumulator = 0.0;
        }
    }

    // Catches components that became live during the fixed steps, before the Update pass, which
    // does not check _started itself.
    StartPending();
    ForEachInPass(_updates, &Component::_noUpdate, [](Component& c) { c.Update(); });
    RunPhaseHooks(FramePhase::Update);

    _routines->ResumeAfterUpdate();
    RunPhaseHooks(FramePhase::AfterUpdate);

    ForEachInPass(_lateUpdates, &Component::_noLateUpdate, [](Component& c) {
        // A component created during Update can already be in the live set here without having had
        // Start; it waits for a later frame.
        if (c._started) {
            c.LateUpdate();
        }
    });
    RunPhaseHooks(FramePhase::LateUpdate);
    RunPhaseHooks(FramePhase::Tweens);
    RunPhaseHooks(FramePhase::Draw);

    _routines->ResumeEndOfFrame();
    RunPhaseHooks(FramePhase::EndOfFrame);

    FlushDestroys();
    RunPhaseHooks(FramePhase::DeferredDestroy);

    // Cleared before scene work, so InFrame() is already false during loads, unloads and the
    // SceneLoads hooks.
    _inFrame = false;
    _scenes.ProcessPending(t.FrameCount);
    RunPhaseHooks(FramePhase::SceneLoads);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame(HEADLESS_FRAME_SECONDS);
    }
}

void Engine::QueueDestroy(GameObject& object) {
    // Marking covers the whole subtree, so destroying a child after its parent adds nothing. In
    // the opposite order both are queued, and FlushDestroys sorts that out.
    if (object.IsDestroyPending()) {
        return;
    }
    object.MarkDestroyPending();
    _destroyObjects.push_back(&object);
}

void Engine::QueueDestroy(Component& component) {
    if (component._destroyPending || component.Owner().IsDestroyPending()) {
        return;  // an object being destroyed takes its components with it
    }
    component._destroyPending = true;
    _destroyComponents.push_back(&component);
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more; those go in the same flush.
    for (int round = 0; round < 16 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++round) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        // Swapping leaves the member queues empty, so callbacks can queue more without disturbing
        // the loops below. Anything still queued after the last round waits for the next frame's
        // flush.
        objects.swap(_destroyObjects);
        components.swap(_destroyComponents);

        for (Component* c : components) {
            GameObject& owner = c->Owner();
            if (owner.IsDestroyPending()) {
                continue;  // goes with its object
            }
            if (c->_enableNotified) {
                c->_enableNotified = false;
                c->OnDisable();
            }
            _routines->StopOwnedBy(c);
            if (c->_awoken) {
                c->OnDestroy();
            }
            // Handles must read as gone before the component's memory is freed on the next line.
            c->ReleaseHandle();
            owner._components.Take(*c).reset();
        }

        // Only the topmost queued objects are freed directly. If B was queued and then its parent
        // A, tops holds A alone; freeing A frees B too, and a separate entry for B would be a
        // dangling pointer.
        std::unordered_set<GameObject*> queued(objects.begin(), objects.end());
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            bool ancestorQueued = false;
            for (GameObject* p = o->Parent(); p != nullptr; p = p->Parent()) {
                if (queued.contains(p)) {
                    ancestorQueued = true;
                    break;
                }
            }
            if (!ancestorQueued) {
                tops.push_back(o);
            }
        }
        // Every tree is torn down before one is freed, so an OnDestroy callback can still reach
        // objects in the other trees of this round.
        for (GameObject* o : tops) {
            o->TearDown();
        }
        for (GameObject* o : tops) {
            // Freed here, at the end of this iteration.
            std::unique_ptr<GameObject> owned =
                o->Parent() != nullptr ? o->Parent()->_children.Take(*o) : o->GetScene().ReleaseRoot(*o);
        }
    }
}

}  // namespace Platform

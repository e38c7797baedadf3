#pragma once

#include "devutilities/Event.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"

namespace Platform {
class IUIEventSystem;
}

namespace Swishfall::Core::Game {

// Watches the primary pointer at the end of every frame and turns it into a drag: touch-down, the drag's
// direction every frame while the finger is down, touch-up. A press that begins over a screen control, or
// any press while the game is paused, never becomes a drag.
class PlayerInput {
public:
    // Switches multi-touch off for the whole application. Both must outlive the input.
    PlayerInput(DevUtilities::Services::ICoroutineRunner& coroutineRunner,
                Platform::IUIEventSystem& eventSystem);
    ~PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    DevUtilities::Event<> OnTouchDown;
    DevUtilities::Event<> OnTouchUp;
    // The unit vector from the drag's start to the finger, or straight up while the finger has not moved.
    DevUtilities::Event<Platform::Vector2> OnDirectionChange;

    bool HasTouch() const { return _hasTouch; }
    // Screen pixels, origin bottom-left.
    Platform::Vector2 Origin() const { return _origin; }
    Platform::Vector2 Position() const { return _position; }

    // Stops watching; later calls do nothing.
    void Dispose();
    // The finger that is down, if any, is ignored until it is lifted.
    void BlockTouch() { _blockTouch = true; }

private:
    void OnFrame();

    bool _hasTouch = false;
    DevUtilities::Services::ICoroutineRunner& _coroutineRunner;
    Platform::IUIEventSystem& _eventSystem;
    Platform::RoutineHandle _coroutine;
    bool _isDisposed = false;
    Platform::Vector2 _origin;
    Platform::Vector2 _position;
    bool _blockTouch = false;
};

}  // namespace Swishfall::Core::Game

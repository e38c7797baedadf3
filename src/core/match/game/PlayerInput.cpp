/*
 * Polls the primary pointer once per frame and raises the drag events when its state changes.
 * _hasTouch marks a drag under way, and _blockTouch makes the rest of a press count for nothing.
 */
#include "core/match/game/PlayerInput.h"

#include <cmath>

#include "core/match/Pause.h"
#include "platform/engine/Input.h"
#include "platform/ui/IUIEventSystem.h"

namespace Swishfall::Core::Game {

PlayerInput::PlayerInput(DevUtilities::Services::ICoroutineRunner& coroutineRunner,
                         Platform::IUIEventSystem& eventSystem)
    : _coroutineRunner(coroutineRunner), _eventSystem(eventSystem) {
    Platform::Input::SetMultiTouchEnabled(false);
    _coroutine = _coroutineRunner.OnUpdate([this] { OnFrame(); });
}

PlayerInput::~PlayerInput() {
    Dispose();
}

void PlayerInput::Dispose() {
    if (_isDisposed) {
        return;
    }
    _isDisposed = true;
    _coroutineRunner.StopCoroutine(_coroutine);
    _coroutine = {};
}

void PlayerInput::OnFrame() {
    if (!Platform::Input::PrimaryPressed()) {
        // Checked before the block and the pause, so a drag that either of them interrupts still
        // gets its touch-up.
        if (_hasTouch) {
            _hasTouch = false;
            OnTouchUp();
        }
        _blockTouch = false;
        return;
    }
    if (_blockTouch || Pause::IsEnabled()) {
        return;
    }
    const Platform::Vector2 pointer = Platform::Input::PrimaryPosition();
    if (_hasTouch) {
        _position = pointer;
        Platform::Vector2 direction = pointer - _origin;
        const float squared = direction.SqrMagnitude();
        // A drag this short has no usable direction, and a length of 0 would divide by zero.
        direction = squared < 1e-10F ? Platform::Vector2(0.0F, 1.0F) : direction / std::sqrt(squared);
        OnDirectionChange(direction);
        return;
    }
    if (Platform::Input::TouchCount() < 1) {
        return;
    }
    // Asked only when a press begins. The answer lasts until the release, so sliding off a control
    // does not start a drag.
    _blockTouch = _eventSystem.IsPointerOverUI(Platform::Input::GetTouch(0).FingerId);
    if (_blockTouch) {
        return;
    }
    _position = pointer;
    _origin = pointer;
    _hasTouch = true;
    OnTouchDown();
}

}  // namespace Swishfall::Core::Game

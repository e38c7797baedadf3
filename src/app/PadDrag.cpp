#include "app/PadDrag.h"

#include <utility>

#include "app/GameSession.h"
#include "core/match/game/TensionCalculator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"

namespace Swishfall::App {

namespace {

bool IsButton(const Platform::GameObject* object) {
    for (const Platform::GameObject* o = object; o != nullptr; o = o->Parent()) {
        if (o->GetComponent<Platform::UI::Button>() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

PadDrag::PadDrag(Platform::Engine& engine, Platform::UI::UIEventSystem& events, float sensitivity)
    : _engine(engine), _events(events), _aim(sensitivity) {
    _listener = _events.OnUnansweredKey.AddListener([this](Platform::KeyCode key) {
        if (key == Platform::KeyCode::Space) {
            ++_throws;
        }
    });
}

PadDrag::~PadDrag() {
    _events.OnUnansweredKey.RemoveListener(_listener);
}

void PadDrag::Release() {
    _engine.GetInput().PointerUp();
    _pressed = false;
    _tapping = false;
    _aim.Reset();
}

void PadDrag::Feed(const Platform::PadState& pad, bool pointerHeld, float seconds) {
    Platform::InputState& input = _engine.GetInput();
    const int throws = std::exchange(_throws, 0);
    if (_tapping) {
        Release();
        return;
    }
    if (pointerHeld && !_pressed) {
        _aim.Reset();
        return;
    }
    if (_pressed) {
        // A screen that comes over the aim (the end of the duel) ends it too.
        if (throws > 0 || _events.IsPointerOverUI(0) || _events.Raycast(_press) != nullptr) {
            // Let go where the aim stands: the throw is the one shown.
            Release();
            return;
        }
        _aim.Update(pad, seconds);
        const Platform::Vector2 drag = _aim.Drag();
        const float sx =
            static_cast<float>(input.ScreenWidth()) / Core::Game::TensionCalculator::REFERENCE_WIDTH;
        const float sy =
            static_cast<float>(input.ScreenHeight()) / Core::Game::TensionCalculator::REFERENCE_HEIGHT;
        input.PointerMove({_press.x + drag.x * sx, _press.y + drag.y * sy});
        return;
    }
    const Platform::Vector2 press = AimPressPoint(input);
    Platform::GameObject* control = _events.Raycast(press);
    if (throws > 0) {
        if (IsButton(control)) {
            // Buttons are pressed by the keys that answer them, never by where they happen to lie.
            return;
        }
        _press = press;
        input.PointerDown(press);
        if (control != nullptr) {
            _tapping = true;
        } else {
            _aim.Begin();
            _pressed = true;
        }
        return;
    }
    if (!control && Core::Game::PadAim::WantsAim(pad)) {
        // The drag moves from the next frame on, so the press is where the aim begins.
        _press = press;
        input.PointerDown(press);
        _aim.Update(pad, 0.0F);
        _pressed = true;
    }
}

}  // namespace Swishfall::App

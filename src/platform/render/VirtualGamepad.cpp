/*
 * Gives SDL a joystick that exists only in software and feeds it values, so that it reaches the
 * program through the same events and queries as a real one. Plug attaches the device, notes its
 * instance id and opens it; the two setters then write through that open handle. Impl owns both
 * handle and id, and its destructor undoes the steps in reverse, also when Plug fails halfway.
 */
#include "platform/render/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {

struct VirtualGamepad::Impl {
    SDL_Joystick* Joystick = nullptr;
    SDL_JoystickID Id = -1;

    // The handle is closed before the device is detached. A null Joystick still leads to the
    // search by Id, which is how Plug gets rid of a device that was attached but could not be
    // opened.
    ~Impl() {
        if (Joystick != nullptr) {
            SDL_JoystickClose(Joystick);
        }
        // Device indices move as devices come and go; the instance id does not.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == Id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
};

VirtualGamepad::VirtualGamepad(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
VirtualGamepad::~VirtualGamepad() = default;

std::unique_ptr<VirtualGamepad> VirtualGamepad::Plug(std::string& error) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        error = "SDL's game controller support is not started";
        return nullptr;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual gamepad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->Id = SDL_JoystickGetDeviceInstanceID(index);
    // Values are set through an open joystick.
    impl->Joystick = SDL_JoystickOpen(index);
    if (impl->Joystick == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<VirtualGamepad>(new VirtualGamepad(std::move(impl)));
}

void VirtualGamepad::SetLeftStick(float x, float y) {
    // Clamping comes before scaling, so the result fits in Sint16: 2.0 gives 32767 as 1.0 does,
    // and -1.0 gives -32767.
    const auto axis = [](float v) {
        return static_cast<Sint16>(std::lround(std::clamp(v, -1.0F, 1.0F) * SDL_JOYSTICK_AXIS_MAX));
    };
    SDL_JoystickSetVirtualAxis(_impl->Joystick, SDL_CONTROLLER_AXIS_LEFTX, axis(x));
    // SDL's y grows downwards.
    SDL_JoystickSetVirtualAxis(_impl->Joystick, SDL_CONTROLLER_AXIS_LEFTY, axis(-y));
}

void VirtualGamepad::SetButton(Button button, bool down) {
    SDL_GameControllerButton b = SDL_CONTROLLER_BUTTON_A;
    switch (button) {
        case Button::A:
            b = SDL_CONTROLLER_BUTTON_A;
            break;
        case Button::B:
            b = SDL_CONTROLLER_BUTTON_B;
            break;
        case Button::Start:
            b = SDL_CONTROLLER_BUTTON_START;
            break;
        case Button::DpadUp:
            b = SDL_CONTROLLER_BUTTON_DPAD_UP;
            break;
        case Button::DpadDown:
            b = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            break;
        case Button::DpadLeft:
            b = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            break;
        case Button::DpadRight:
            b = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
            break;
    }
    // The button enum's value serves as the raw button index, since Plug declared
    // SDL_CONTROLLER_BUTTON_MAX buttons.
    SDL_JoystickSetVirtualButton(_impl->Joystick, b, down ? 1 : 0);
}

}  // namespace Platform

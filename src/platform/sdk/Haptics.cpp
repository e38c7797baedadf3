/*
 * Plays haptic requests as rumble on a game controller and keeps a bounded history of them. The
 * constructor creates the Controller only after SDL's controller subsystem has started, so a null
 * _controller means that requests are recorded but not played. Play and HasController both go
 * through Controller::Find, which holds on to one open pad until it is detached and then searches
 * again.
 */
#include "platform/sdk/Haptics.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

// Motor strengths run from 0 to 0xFFFF, so 0x6000 is roughly three eighths of full power.
struct Rumble {
    Uint16 Low;
    Uint16 High;
    Uint32 Milliseconds;
};

// Controllers have a heavy low-frequency motor and a light high-frequency one: impacts lean on the heavy
// one, ticks and notifications on the light one.
Rumble RumbleFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::WarningNotification:
            return {0x3000, 0x9000, 90};
        case HapticKind::FailureNotification:
            return {0x6000, 0xA000, 140};
        case HapticKind::SuccessNotification:
            return {0x2000, 0x7000, 70};
        case HapticKind::LightImpact:
            return {0x2800, 0x3000, 25};
        case HapticKind::MediumImpact:
            return {0x6000, 0x5000, 40};
        case HapticKind::HeavyImpact:
            return {0xB000, 0x8000, 60};
        case HapticKind::DefaultVibration:
            return {0x8000, 0x8000, 200};
        case HapticKind::PlainVibration:
            return {0xC000, 0xC000, 400};
        case HapticKind::Selection:
            return {0x0000, 0x2800, 12};
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind lacks a case.
    return {0, 0, 0};
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::WarningNotification:
            return "WarningNotification";
        case HapticKind::FailureNotification:
            return "FailureNotification";
        case HapticKind::SuccessNotification:
            return "SuccessNotification";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::DefaultVibration:
            return "DefaultVibration";
        case HapticKind::PlainVibration:
            return "PlainVibration";
        case HapticKind::Selection:
            return "Selection";
    }
    return "Unknown";
}

// Exists only after SDL_InitSubSystem has succeeded, so the quit in the destructor balances that
// call. The pad is closed first, while its subsystem is still running.
struct Haptics::Controller {
    SDL_GameController* Pad = nullptr;

    ~Controller() {
        Close();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Close() {
        if (Pad != nullptr) {
            SDL_GameControllerClose(Pad);
            Pad = nullptr;
        }
    }

    // Controllers come and go; look again whenever the one we had is gone.
    SDL_GameController* Find() {
        if (Pad != nullptr && SDL_GameControllerGetAttached(Pad) == SDL_TRUE) {
            return Pad;
        }
        Close();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i) != SDL_TRUE) {
                continue;
            }
            // Rumble support can only be asked of an open pad, so each candidate is opened and
            // closed again if it has none.
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
                if (SDL_GameControllerHasRumble(pad) == SDL_TRUE) {
                    Pad = pad;
                    return Pad;
                }
                SDL_GameControllerClose(pad);
            }
        }
        return nullptr;
    }
};

Haptics::Haptics(bool useGameControllers) {
    if (!useGameControllers) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Haptics are recorded only: no game controller support (") + SDL_GetError() +
                  ")");
        return;
    }
    _controller = std::make_unique<Controller>();
}

// Defined here because unique_ptr needs the complete Controller type to delete it.
Haptics::~Haptics() = default;

void Haptics::Play(HapticKind kind) {
    if (!_active) {
        return;
    }
    bool rumbled = false;
    if (_controller) {
        if (SDL_GameController* pad = _controller->Find()) {
            const Rumble rumble = RumbleFor(kind);
            rumbled = SDL_GameControllerRumble(pad, rumble.Low, rumble.High, rumble.Milliseconds) == 0;
        }
    }
    // Dropping the older half at once avoids shifting the whole list on each request. At 1024
    // entries the oldest 512 go, and the new one makes 513.
    if (_requests.size() == HISTORY_LIMIT) {
        _requests.erase(_requests.begin(), _requests.begin() + HISTORY_LIMIT / 2);
    }
    _requests.push_back({kind, rumbled});
}

// Asking may open or close a pad, because Find does the looking; const covers the pointer and not
// the Controller behind it.
bool Haptics::HasController() const {
    return _controller && _controller->Find() != nullptr;
}

}  // namespace Platform

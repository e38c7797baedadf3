#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

enum class HapticKind {
    WarningNotification,
    FailureNotification,
    SuccessNotification,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    DefaultVibration,
    PlainVibration,
    Selection,
};

std::string_view ToString(HapticKind kind);

// The phone's haptics engine, stood in for by a game controller's rumble when one is plugged in. Every
// request that passes the global switch is also kept, so tests (and headless runs) can see what the game
// asked for.
class Haptics {
public:
    struct Request {
        HapticKind Kind;
        // A controller actually rumbled.
        bool Rumbled = false;
    };

    static constexpr std::size_t HISTORY_LIMIT = 1024;

    // With `useGameControllers` off no device is touched at all (headless runs and tests).
    explicit Haptics(bool useGameControllers);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // The global switch: while off, requests are dropped.
    void SetActive(bool active) { _active = active; }
    bool Active() const { return _active; }

    void Play(HapticKind kind);

    // The requests that passed the switch, oldest first (only the most recent are kept).
    const std::vector<Request>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }
    bool HasController() const;

private:
    struct Controller;

    bool _active = true;
    std::vector<Request> _requests;
    std::unique_ptr<Controller> _controller;
};

}  // namespace Platform

#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace Platform {
class Engine;
}

namespace Platform::Tweening {

// Advances every live tween of one engine: Normal tweens in the update phase, Late ones in the tweens phase
// (after LateUpdate). Tweens made during a pass wait for the next one. One at a time; the engine must
// outlive it. Tweens still alive when it goes are dropped without completing.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Throws std::logic_error when there is none.
    static TweenManager& Current();
    static TweenManager* TryCurrent();

    void Add(std::shared_ptr<Tween> tween);
    // Stops driving the tween (a sequence takes it over); it is not killed.
    void Remove(Tween& tween);
    void KillAll(bool complete = false);
    std::size_t ActiveCount() const;

    // One pass over the tweens of a phase: `scaled` and `unscaled` seconds since the last one.
    void Step(UpdatePhase phase, float scaled, float unscaled);

private:
    Engine& _engine;
    std::vector<std::shared_ptr<Tween>> _tweens;
    std::vector<std::shared_ptr<Tween>> _pass;
    int _updateHook = 0;
    int _lateHook = 0;
};

}  // namespace Platform::Tweening

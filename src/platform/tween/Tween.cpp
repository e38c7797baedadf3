/*
 * Runs one animation through its delay, loops and ease and hands the result to Apply. Advance adds
 * clock time and fires callbacks, while Sample jumps to an absolute time and fires none; both set
 * the elapsed time and loop count that Evaluate reads. A tween ends through Kill or, once its
 * loops are played, through Finish. Advance, Sample and Kill call shared_from_this, so a tween
 * must be owned by a shared_ptr.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenLink.h"

namespace Platform::Tweening {

bool TweenHandle::IsActive() const {
    const std::shared_ptr<Tween> tween = _tween.lock();
    return tween && tween->IsActive();
}

void TweenHandle::Kill(bool complete) {
    if (const std::shared_ptr<Tween> tween = _tween.lock()) {
        tween->Kill(complete);
    }
}

// The raw pointer does not keep the tween alive once this returns, so use it at once and do not
// store it.
Tween* TweenHandle::Get() const {
    const std::shared_ptr<Tween> tween = _tween.lock();
    return tween && tween->IsActive() ? tween.get() : nullptr;
}

Tween::Tween(float duration) : _duration(std::max(0.0F, duration)) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1, endless; 0 becomes one play.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(UpdatePhase phase, bool ignoreTimeScale) {
    _phase = phase;
    _ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0F, seconds);
    // Before the start a new delay restarts the countdown in full; afterwards it only affects
    // TotalDuration and Sample.
    if (!_started) {
        _delayLeft = _delay;
    }
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    TweenLink* link = object.GetComponent<TweenLink>();
    if (link == nullptr) {
        link = &object.AddComponent<TweenLink>();
    }
    link->Add(weak_from_this());
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return *this;
}

float Tween::TotalDuration() const {
    // A delay of 0.5 with three loops of 2 s gives 6.5.
    return _delay + _duration * static_cast<float>(_loops < 0 ? 1 : _loops);
}

void Tween::Evaluate() {
    // A tween without duration shows its end at once, which also avoids dividing by zero.
    float t = _duration > 0.0F ? std::clamp(_elapsed / _duration, 0.0F, 1.0F) : 1.0F;
    if (_loopType == LoopType::Yoyo && _completedLoops % 2 == 1) {
        // Mirrored before easing, so the way back retraces the same curve.
        t = 1.0F - t;
    }
    Apply(Tweening::Evaluate(_ease, t), _completedLoops);
}

void Tween::Advance(float seconds) {
    if (!_active || _paused) {
        return;
    }
    // Keep this tween alive through its own callbacks, which may drop the last other reference.
    const std::shared_ptr<Tween> self = shared_from_this();
    seconds = std::max(0.0F, seconds);
    if (_delayLeft > 0.0F) {
        _delayLeft -= seconds;
        if (_delayLeft > 0.0F) {
            return;
        }
        // Time beyond the delay is played: with 0.1 left, a step of 0.25 carries 0.15 into the
        // animation.
        seconds = -_delayLeft;
        _delayLeft = 0.0F;
    }
    if (!_started) {
        _started = true;
        OnStart();
    }
    _elapsed += seconds;
    // Without this check, an endless tween of zero duration would never leave the loop.
    if (_duration > 0.0F) {
        // With three loops of 1 s, an elapsed 2.5 becomes two completed loops and 0.5. The last
        // loop is not subtracted, so its elapsed time can reach the duration and mark the end.
        while (_elapsed >= _duration && (_loops < 0 || _completedLoops + 1 < _loops)) {
            _elapsed -= _duration;
            ++_completedLoops;
        }
    }
    const bool done = _loops >= 0 && _completedLoops + 1 >= _loops && _elapsed >= _duration;
    if (done) {
        _elapsed = _duration;
    }
    Evaluate();
    if (_onUpdate) {
        _onUpdate();
    }
    // Apply or the update callback may have killed the tween, and its end callbacks have then been
    // dealt with.
    if (done && _active) {
        Finish();
    }
}

void Tween::Sample(float time) {
    const float local = time - _delay;
    // An unstarted tween leaves its target alone during the delay. Once started, earlier times
    // clamp to 0, so a timeline running backwards shows the start value.
    if (local < 0.0F && !_started) {
        return;
    }
    const std::shared_ptr<Tween> self = shared_from_this();
    if (!_started) {
        _started = true;
        _delayLeft = 0.0F;
        OnStart();
    }
    const int loops = _loops < 0 ? 1 : _loops;
    const float clamped = std::clamp(local, 0.0F, _duration * static_cast<float>(loops));
    // At the very end the division counts one loop too many: 6 s of three 2 s loops gives 3,
    // capped to 2, which leaves a full 2 s elapsed in the last loop.
    _completedLoops =
        _duration > 0.0F ? std::min(loops - 1, static_cast<int>(std::floor(clamped / _duration))) : loops - 1;
    _elapsed = _duration > 0.0F ? clamped - static_cast<float>(_completedLoops) * _duration : 0.0F;
    Evaluate();
}

void Tween::SetDuration(float seconds) {
    _duration = std::max(0.0F, seconds);
}

void Tween::Finish() {
    // Cleared before the callbacks run, so a Kill from inside them returns at once.
    _active = false;
    // Moved out first: a callback that makes a new tween must not find these still set.
    std::function<void()> onComplete = std::move(_onComplete);
    std::function<void()> onKill = std::move(_onKill);
    if (onComplete) {
        onComplete();
    }
    if (onKill) {
        onKill();
    }
}

void Tween::Kill(bool complete) {
    if (!_active) {
        return;
    }
    const std::shared_ptr<Tween> self = shared_from_this();
    if (!complete) {
        _active = false;
        // The target stays as last shown, and only the kill callback runs.
        _onComplete = nullptr;
        std::function<void()> onKill = std::move(_onKill);
        if (onKill) {
            onKill();
        }
        return;
    }
    // Completing during the delay must still read the start values before Apply uses them.
    if (!_started) {
        _started = true;
        OnStart();
    }
    // An endless tween ends with its current loop, a finite one with its last: a Yoyo of two loops
    // therefore completes back at its start value.
    _completedLoops = _loops < 0 ? _completedLoops : _loops - 1;
    _elapsed = _duration;
    Evaluate();
    Finish();
}

}  // namespace Platform::Tweening

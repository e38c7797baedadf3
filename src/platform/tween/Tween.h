#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace Platform {
class GameObject;
}

namespace Platform::Tweening {

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop carries on from where the last one ended
};

// Where in the frame a tween advances: Normal after the components' Update, Late after their LateUpdate.
enum class UpdatePhase { Normal, Late };

class Tween;

// A weak handle: it does not keep a tween alive, and killing through it after the tween ended does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    bool IsActive() const;
    // Stops the tween where it is (`complete` false: no completion callback) or at its end (true).
    void Kill(bool complete = false);
    Tween* Get() const;
    void Reset() { _tween.reset(); }

private:
    std::weak_ptr<Tween> _tween;
};

// One animation over time. Settings chain (`Tweens::To(...).SetEase(Ease::OutBack).OnComplete(f)`); a tween
// starts on the frame after it was made, after its delay, and ends once all its loops have played or it is
// killed. The start value is taken when it starts. A tween linked to an object is killed, without completing,
// when that object is destroyed, so its setter never touches a dead object.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // Total plays; -1 loops until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(UpdatePhase phase, bool ignoreTimeScale = false);
    // Real time is not stretched by the time scale, so slow motion does not slow it.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetDelay(float seconds);
    Tween& SetLink(GameObject& object);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // Whenever it ends, completed or killed.
    Tween& OnKill(std::function<void()> callback);

    TweenHandle Handle() { return TweenHandle(weak_from_this()); }
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && !_paused; }
    float Duration() const { return _duration; }
    // Seconds played of the current loop.
    float Elapsed() const { return _elapsed; }
    int CompletedLoops() const { return _completedLoops; }
    Ease GetEase() const { return _ease; }
    UpdatePhase Phase() const { return _phase; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    // Delay plus every loop; infinite loops count as one.
    float TotalDuration() const;

    // Advances by `seconds` of this tween's clock. The manager calls it; so may tests.
    void Advance(float seconds);
    // Shows the tween as it is `time` seconds after it was started (delay included), without running its
    // callbacks or ending it; how a sequence drives the tweens on its timeline.
    void Sample(float time);

protected:
    explicit Tween(float duration);

    // Once, when the tween starts: where start values are read.
    virtual void OnStart() {}
    // Shows the tween at `eased` progress of the loop `loopIndex` (0 for the first).
    virtual void Apply(float eased, int loopIndex) = 0;
    LoopType Loops() const { return _loopType; }
    void SetDuration(float seconds);

private:
    void Evaluate();
    void Finish();

    float _duration;
    float _delay = 0.0F;
    float _delayLeft = 0.0F;
    float _elapsed = 0.0F;
    int _loops = 1;
    int _completedLoops = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    UpdatePhase _phase = UpdatePhase::Normal;
    bool _ignoreTimeScale = false;
    bool _active = true;
    bool _paused = false;
    bool _started = false;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
    std::function<void()> _onKill;
};

}  // namespace Platform::Tweening

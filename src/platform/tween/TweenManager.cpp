/*
 * Drives registered tweens from two engine phase hooks. Each hook calls Step with its phase and
 * the frame's scaled and unscaled delta times; Step advances the matching tweens and then drops
 * the inactive ones from the shared list. The constructor publishes the instance through a
 * file-level pointer, which Current and TryCurrent read and the destructor clears.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace Platform::Tweening {

namespace {
TweenManager* g_manager = nullptr;
}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine) {
    if (g_manager != nullptr) {
        throw std::logic_error("Only one TweenManager may live at a time");
    }
    g_manager = this;
    _updateHook = _engine.AddPhaseHook(FramePhase::Update, [this] {
        const TimeState& t = _engine.GetTime();
        Step(UpdatePhase::Normal, t.DeltaTime, t.UnscaledDeltaTime);
    });
    _lateHook = _engine.AddPhaseHook(FramePhase::Tweens, [this] {
        const TimeState& t = _engine.GetTime();
        Step(UpdatePhase::Late, t.DeltaTime, t.UnscaledDeltaTime);
    });
}

TweenManager::~TweenManager() {
    // The hooks capture `this`, so they must be gone before the object is.
    _engine.RemovePhaseHook(_updateHook);
    _engine.RemovePhaseHook(_lateHook);
    g_manager = nullptr;
}

TweenManager& TweenManager::Current() {
    if (g_manager == nullptr) {
        throw std::logic_error("No TweenManager is alive");
    }
    return *g_manager;
}

TweenManager* TweenManager::TryCurrent() {
    return g_manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween) {
        _tweens.push_back(std::move(tween));
    }
}

void TweenManager::Remove(Tween& tween) {
    std::erase_if(_tweens, [&](const std::shared_ptr<Tween>& t) { return t.get() == &tween; });
}

void TweenManager::KillAll(bool complete) {
    // The copy keeps the iteration valid, and each tween alive, if a Kill leads back into Add or
    // Remove. A tween added meanwhile is not in the copy, so this call does not kill it.
    const std::vector<std::shared_ptr<Tween>> all = _tweens;
    for (const auto& tween : all) {
        tween->Kill(complete);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenManager::Step(UpdatePhase phase, float scaled, float unscaled) {
    _pass.clear();
    for (const auto& tween : _tweens) {
        if (tween->Phase() == phase) {
            _pass.push_back(tween);
        }
    }
    // A local copy: callbacks may create tweens (added for the next pass) or kill others.
    const std::vector<std::shared_ptr<Tween>> pass = std::move(_pass);
    for (const auto& tween : pass) {
        // A tween killed by an earlier callback in the same pass is still in the copy; this check
        // skips it.
        if (tween->IsActive()) {
            tween->Advance(tween->IgnoresTimeScale() ? unscaled : scaled);
        }
    }
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
    _pass = {};
}

}  // namespace Platform::Tweening

#pragma once

#include <memory>
#include <vector>

#include "core/match/basketball/Player.h"
#include "devutilities/Event.h"
#include "devutilities/pool/ObjectPool.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace Swishfall::AudioSystem {
class ISoundPlayer;
class SoundList;
}  // namespace Swishfall::AudioSystem

namespace Swishfall::Services {
class VibrationService;
}

namespace Swishfall::Core::BonusLevel {

// The player of the shooting gallery. It never runs for its ball: every release throws a fresh copy of it
// taken from a pool, so several balls fly at once. A thrown copy keeps its size for a second, then shrinks
// away and goes back to the pool; the held ball grows back meanwhile.
class BonusLevelPlayer final : public Basketball::Player {
public:
    static constexpr float BALL_SCALE = 0.85F;
    static constexpr float FULL_SIZE_SECONDS = 1.0F;
    static constexpr int SHRINK_STEPS = 30;
    static constexpr float SHRINK_STEP_SECONDS = 0.01F;
    static constexpr float REGROW_SECONDS = 0.6F;

    // `cachedBallsCount` copies are made up front; a negative count makes none.
    BonusLevelPlayer(const Basketball::UnitParts& unitParts, const Basketball::PlayerParts& playerParts,
                     int cachedBallsCount);
    ~BonusLevelPlayer() override;

    // Raised for every copy of the ball the pool makes, up front and when it grows.
    DevUtilities::Event<Basketball::Ball&> OnBallCreated;

    // Once per level; the services must outlive it (the sound and vibration ones may be null: the balls stay
    // silent). The unit's own ball becomes the template of the copies.
    void Initialize(DevUtilities::Services::ICoroutineRunner& coroutineRunner,
                    AudioSystem::ISoundPlayer* soundPlayer, const AudioSystem::SoundList* soundList,
                    Services::VibrationService* vibrationService);

    void TakeBall() override;
    void ThrowBall(Platform::Vector3 force) override;
    void OnStopAiming() override;
    void OnStartAiming() override;
    void Dispose() override;

    // Every copy made so far, idle or in flight, oldest first.
    const std::vector<Basketball::Ball*>& Balls() const { return _balls; }
    std::size_t IdleBallsCount() const { return _ballsPool ? _ballsPool->IdleCount() : 0; }
    int CachedBallsCount() const { return _cachedBallsCount; }

private:
    using Unit::Initialize;

    void CacheBalls();
    Platform::Routine PlayBallAnimation(Basketball::Ball* ball);
    void KillHeldBallTween(bool complete);

    int _cachedBallsCount;
    std::unique_ptr<DevUtilities::Pool::ObjectPool<Basketball::Ball*>> _ballsPool;
    Platform::Tweening::TweenHandle _tween;
    AudioSystem::ISoundPlayer* _soundPlayer = nullptr;
    const AudioSystem::SoundList* _soundList = nullptr;
    Services::VibrationService* _vibroService = nullptr;
    std::vector<Basketball::Ball*> _balls;
};

}  // namespace Swishfall::Core::BonusLevel

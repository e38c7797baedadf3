/*
 * Lets a player throw ball after ball without fetching any. Initialize builds a pool of copies of
 * the unit's own ball; ThrowBall launches one from the marker and regrows the held ball from
 * nothing, while a coroutine later shrinks the thrown copy and returns it to the pool. The pool,
 * the coroutines and the held ball's tween share these objects, so Dispose stops the coroutines
 * before it lets the pool go.
 */
#include "core/match/bonus/BonusLevelPlayer.h"

#include "core/match/Constants.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/PlayerUnitRotatorBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace Swishfall::Core::BonusLevel {

namespace {

Platform::GameObject& ObjectOf(Basketball::Ball& ball) {
    return ball.GetTransform().Owner();
}

Platform::Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

}  // namespace

BonusLevelPlayer::BonusLevelPlayer(const Basketball::UnitParts& unitParts,
                                   const Basketball::PlayerParts& playerParts, int cachedBallsCount)
    : Player(unitParts, playerParts), _cachedBallsCount(cachedBallsCount) {}

// The copies are children of the unit and go with it; only the held ball's tween could outlive it.
BonusLevelPlayer::~BonusLevelPlayer() {
    _tween.Kill(false);
}

void BonusLevelPlayer::Initialize(DevUtilities::Services::ICoroutineRunner& coroutineRunner,
                                  AudioSystem::ISoundPlayer* soundPlayer,
                                  const AudioSystem::SoundList* soundList,
                                  Services::VibrationService* vibrationService) {
    _soundPlayer = soundPlayer;
    _soundList = soundList;
    _vibroService = vibrationService;
    // Switches the unit's own ball off for good, holds it and takes the aiming pose, balancing meanwhile.
    Unit::Initialize(coroutineRunner);
    CacheBalls();
    // Unit::Initialize ends by switching the balancer on; this call switches it off again until
    // OnStopAiming.
    OnStartAiming();
}

void BonusLevelPlayer::CacheBalls() {
    Basketball::Ball& original = Ball();
    // Read once and captured by value, so the pool can restore a copy's size long after this
    // method has returned.
    const Platform::Vector3 templateScale = original.GetTransform().LocalScale();
    _ballsPool = std::make_unique<DevUtilities::Pool::ObjectPool<Basketball::Ball*>>(
        _cachedBallsCount,
        [this, &original]() -> Basketball::Ball* {
            Platform::GameObject& copy = Platform::Engine::Current().Prefabs().Instantiate(
                ObjectOf(original), &Owner().GetTransform(), &Owner().GetScene());
            auto* ball = copy.GetComponent<Basketball::Ball>();
            // Listed here and erased in the destroy callback, so _balls holds no pointer to a
            // destroyed copy.
            _balls.push_back(ball);
            OnBallCreated(*ball);
            return ball;
        },
        [](Basketball::Ball*& ball) {
            // Puts back the player-ball layer, which PlayBallAnimation replaces before a copy
            // shrinks.
            ObjectOf(*ball).SetLayerRecursively(Constants::PLAYER_BALL_LAYER_INDEX);
        },
        [templateScale](Basketball::Ball*& ball) {
            ObjectOf(*ball).SetActive(false);
            // Undoes the shrinking, which leaves a copy at scale zero.
            ball->GetTransform().SetLocalScale(templateScale);
        },
        [this](Basketball::Ball*& ball) {
            std::erase(_balls, ball);
            Platform::GameObject::Destroy(ObjectOf(*ball));
        });
}

void BonusLevelPlayer::ThrowBall(Platform::Vector3 force) {
    // Before Initialize and after Dispose there is no pool, and a throw does nothing.
    if (!_ballsPool) {
        return;
    }
    Basketball::Ball* ball = _ballsPool->Get();
    ball->Initialize(this, _soundPlayer, _soundList, _vibroService);
    Platform::GameObject& object = ObjectOf(*ball);
    // Put in place while switched off, so the body arrives there instead of being swept across the court.
    const Platform::Vector3 from = FakeBall().Position();
    object.SetActive(false);
    object.GetTransform().SetPosition({from.x, from.y, 0.0F});
    object.SetActive(true);
    // A reused copy may still carry the motion and spin of its last flight, so both are cleared
    // before the new throw.
    ball->ResetVelocity();
    ball->Body().SetAngularVelocity(Platform::Vector3::Zero());
    ball->Throw(force);
    StartCoroutine(PlayBallAnimation(ball));

    // Finishes an earlier regrowth first; with two quick throws, two tweens would otherwise drive
    // the same scale.
    KillHeldBallTween(true);
    Platform::Transform& held = FakeBall();
    held.Owner().SetActive(true);
    held.SetLocalScale(Uniform(0.0F));
    _tween =
        Platform::Tweening::Tweens::DOScale(held, BALL_SCALE, REGROW_SECONDS).SetLink(held.Owner()).Handle();
}

// Runs beside the flight: the ball keeps its size for FULL_SIZE_SECONDS, then changes layer,
// shrinks and goes back to the pool.
Platform::Routine BonusLevelPlayer::PlayBallAnimation(Basketball::Ball* ball) {
    co_await Platform::WaitForSeconds(FULL_SIZE_SECONDS);
    Platform::GameObject& object = ObjectOf(*ball);
    object.SetLayerRecursively(Constants::DEFAULT_LAYER_INDEX);
    // Counts down to 0 inclusive, so there is one size more than SHRINK_STEPS: 4 steps would give
    // 1, 3/4, 1/2, 1/4 and 0 of BALL_SCALE. The cast keeps the division from being done in
    // integers.
    for (int i = SHRINK_STEPS; i >= 0; --i) {
        ball->GetTransform().SetLocalScale(Uniform(BALL_SCALE * static_cast<float>(i) / SHRINK_STEPS));
        co_await Platform::WaitForSeconds(SHRINK_STEP_SECONDS);
    }
    object.SetActive(false);
    if (_ballsPool) {
        _ballsPool->Return(ball);
    }
}

void BonusLevelPlayer::KillHeldBallTween(bool complete) {
    _tween.Kill(complete);
    _tween.Reset();
}

void BonusLevelPlayer::OnStartAiming() {
    // Completes the regrowth, so aiming starts with the held ball at full size.
    KillHeldBallTween(true);
    Unit::OnStartAiming();
}

void BonusLevelPlayer::OnStopAiming() {
    Unit::OnStopAiming();
}

// It always holds a ball, so there is nothing to run for: only the pose ends.
void BonusLevelPlayer::TakeBall() {
    // Unlike OnStopAiming, this leaves the balancer alone.
    for (Basketball::PlayerUnitRotatorBase* rotator : Rotators()) {
        rotator->OnAimingEnd();
    }
}

void BonusLevelPlayer::Dispose() {
    // Comes first, because a waiting PlayBallAnimation holds a pointer to a ball that the pool is
    // about to give up.
    StopAllCoroutines();
    KillHeldBallTween(false);
    Player::Dispose();
    if (_ballsPool) {
        _ballsPool->Dispose();
        // The empty pointer makes later throws do nothing and lets Dispose be called again without
        // using the pool.
        _ballsPool.reset();
    }
}

}  // namespace Swishfall::Core::BonusLevel

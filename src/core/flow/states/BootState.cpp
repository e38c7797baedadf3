/*
 * Prepares the run and then hands over to the first playable state. Enter applies engine settings,
 * starts the SDK, refreshes missions and the tournament date, and installs watchers on the coins
 * and the sound setting. Only then does it pay a reward left over from an earlier run and choose
 * between tutorial and ladder. The watchers are held by the state, so they go on working after
 * Enter returns.
 */
#include "core/flow/states/BootState.h"

#include <cstdint>
#include <string>

#include "core/flow/states/LoadLevelState.h"
#include "core/flow/states/TutorialState.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "devutilities/variables/Balance.h"
#include "meta/missions/MissionsService.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/audio/IAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "toolkit/SDK.h"

namespace Swishfall::GameStates {

// Stores references only, so each service must outlive the state.
BootState::BootState(DevUtilities::FSM::IStateMachine* stateMachine, Helpers::StorageHelper& storageHelper,
                     Services::SDK& sdk, Services::Storage& storage,
                     Helpers::MissionsService& missionsService, AudioSystem::ISoundPlayer& soundPlayer,
                     const AudioSystem::SoundList& soundList, Platform::Engine& engine,
                     Platform::IAudioOutput& audioOutput)
    : StateBase(stateMachine),
      _sdk(sdk),
      _storage(storage),
      _missionsService(missionsService),
      _soundPlayer(soundPlayer),
      _soundList(soundList),
      _storageHelper(storageHelper),
      _engine(engine),
      _audioOutput(audioOutput) {}

BootState::~BootState() = default;

void BootState::Enter(int payload) {
    StateBase::Enter(payload);
    Platform::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // From here on a state has to step its scene's physics itself, as the bonus level does in its
    // fixed update.
    _engine.SetAutoSimulation(false);
    ApplyVolume(_storage.AudioEnabled.Value());
    _sdk.Initialize();
    // The timer is restarted together with the new missions; left completed, it would have them
    // replaced again at the next launch.
    if (_missionsService.IsMissionsTimerCompleted()) {
        _missionsService.SetNewMissions();
        _missionsService.RestartRefreshTimer();
    }
    _storageHelper.UpdateTournamentRefreshDateIfNeed();

    // Entered once per launch; a second entry replaces the watchers rather than stacking a second pair.
    _oldCoins = _storage.CoinsAmount.Value();
    _coinsWatcher = _storage.CoinsAmount.ValueChanged.SubscribeScoped(
        [this](const DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>&,
               const std::int32_t& coins) {
            _soundPlayer.Play(_soundList.Coins());
            // Measured between balances held to their range, so a damaged stored balance cannot overflow it.
            using DevUtilities::ScriptableVariables::AddToBalance;
            using DevUtilities::ScriptableVariables::ClampBalance;
            // Widened to 64 bits before subtracting, so neither the difference nor its negation
            // below can overflow. Going from 100 to 130 coins adds 30 to the collected count;
            // going on to 80 gives -50 and adds 50 to the spent count.
            const std::int64_t delta = std::int64_t{ClampBalance(coins)} - ClampBalance(_oldCoins);
            if (delta > 0) {
                AddToBalance(_storage.MissionsStats.CollectedCoinsCount, delta);
            } else if (delta < 0) {
                AddToBalance(_storage.MissionsStats.CoinsWereSpend, -delta);
            }
            // Updated on every change, so each one is measured from the balance just before it.
            _oldCoins = coins;
        });
    _audioWatcher = _storage.AudioEnabled.ValueChanged.SubscribeScoped(
        [this](const DevUtilities::Reactivity::IReadOnlyReactiveProperty<bool>&, const bool& enabled) {
            ApplyVolume(enabled);
        });
    // Applied again because a change made between the first call and the subscription would not
    // have reached the watcher.
    ApplyVolume(_storage.AudioEnabled.Value());
    PayPendingLevelReward();

    // The return keeps the ladder change below from following the tutorial one.
    if (_storage.ShowTutorial.Value()) {
        _stateMachine->ChangeState<TutorialState, int>(0);
        return;
    }
    _stateMachine->ChangeState<LoadLevelState, int>(0);
}

// A level won in a run that ended before its win screen paid: its base reward, once. After the coin
// watcher is in place, so the collected-coins counter sees it as it would have on the win screen.
void BootState::PayPendingLevelReward() {
    const std::int32_t pending = _storage.PendingLevelReward.Value();
    if (pending == 0) {
        return;
    }
    // Held to the end of the method, so it spans both the payment and the clearing of the debt.
    // With 50 pending, the coins grow by 50 and the debt becomes 0, and the next launch returns
    // early.
    const auto transaction = _storage.Transaction();
    if (pending > 0) {
        DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount, pending);
        Platform::Log::Info("Paid the reward of a won level whose win screen did not close: " +
                            std::to_string(pending) + " coins");
    }
    // Also reached with a negative amount, which pays nothing and is simply cleared.
    _storage.PendingLevelReward.SetValue(0);
}

// Mutes through the master volume, so sound can be switched back on at any time without touching
// single sounds.
void BootState::ApplyVolume(bool audioEnabled) {
    _audioOutput.SetMasterVolume(audioEnabled ? 1.0F : 0.0F);
}

}  // namespace Swishfall::GameStates

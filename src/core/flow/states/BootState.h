#pragma once

#include <cstdint>

#include "devutilities/Event.h"
#include "devutilities/fsm/StateBase.h"

namespace Platform {
class Engine;
class IAudioOutput;
}  // namespace Platform

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Helpers {
class MissionsService;
class StorageHelper;
}  // namespace Swishfall::Helpers

namespace Swishfall::AudioSystem {
class ISoundPlayer;
class SoundList;
}  // namespace Swishfall::AudioSystem

namespace Swishfall::GameStates {

// Once per launch: engine settings, the service toolkit, due refreshes of missions and the tournament
// window, the coin and audio watchers on the record; then the tutorial on a first launch, else the duel.
class BootState final : public DevUtilities::FSM::StateBase<int> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    // Everything must outlive the state.
    BootState(DevUtilities::FSM::IStateMachine* stateMachine, Helpers::StorageHelper& storageHelper,
              Services::SDK& sdk, Services::Storage& storage, Helpers::MissionsService& missionsService,
              AudioSystem::ISoundPlayer& soundPlayer, const AudioSystem::SoundList& soundList,
              Platform::Engine& engine, Platform::IAudioOutput& audioOutput);
    ~BootState() override;
    BootState(const BootState&) = delete;
    BootState& operator=(const BootState&) = delete;

    void Enter(int payload) override;

private:
    void ApplyVolume(bool audioEnabled);
    void PayPendingLevelReward();

    Services::SDK& _sdk;
    Services::Storage& _storage;
    Helpers::MissionsService& _missionsService;
    AudioSystem::ISoundPlayer& _soundPlayer;
    const AudioSystem::SoundList& _soundList;
    Helpers::StorageHelper& _storageHelper;
    Platform::Engine& _engine;
    Platform::IAudioOutput& _audioOutput;
    std::int32_t _oldCoins = 0;
    DevUtilities::ScopedSubscription _coinsWatcher;
    DevUtilities::ScopedSubscription _audioWatcher;
};

}  // namespace Swishfall::GameStates

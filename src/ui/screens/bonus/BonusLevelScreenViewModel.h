#pragma once

#include <cstdint>
#include <string>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::Core {
class Timer;
}

namespace Swishfall::UI::ViewModels {

// The overlay of the bonus level: the seconds left, the player's name, the coin balance and this visit's
// score.
class BonusLevelScreenViewModel final : public DevUtilities::MVVM::IViewModel,
                                        public DevUtilities::IDisposable {
public:
    // The record, the timer and the score must outlive the view model.
    BonusLevelScreenViewModel(Services::Storage& storage, Core::Timer& timer,
                              DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& score);
    ~BonusLevelScreenViewModel() override;
    BonusLevelScreenViewModel(const BonusLevelScreenViewModel&) = delete;
    BonusLevelScreenViewModel& operator=(const BonusLevelScreenViewModel&) = delete;

    // The whole seconds left, at least two digits, never split into minutes.
    static std::string FormatSeconds(std::int64_t seconds);

    DevUtilities::Reactivity::ReactiveProperty<std::string> PlayerName;
    DevUtilities::Reactivity::ReactiveProperty<std::string> TimerText{"00:00"};
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& Coins();
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& Score() { return _score; }

    void Dispose() override;

private:
    void OnTimerTick();

    Services::Storage& _storage;
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& _score;
    Core::Timer& _timer;
    DevUtilities::ScopedSubscription _tick;
};

}  // namespace Swishfall::UI::ViewModels

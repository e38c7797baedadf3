#pragma once

#include <cstdint>
#include <functional>

#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::UI::ViewModels {

// After a lost game: restart, or skip for a ticket (with none, for a rewarded advert).
class LoseScreenViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    static constexpr const char* PLACEMENT = "lose_screen_skip";

    LoseScreenViewModel(Services::Storage& storage, Services::SDK& sdk, std::function<void()> onSkip,
                        std::function<void()> onRestart);

    DevUtilities::MVVM::RelayCommand<> Restart;
    DevUtilities::MVVM::RelayCommand<> Skip;
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& TicketsAmount() const;
    // Chooses the button's icon only; Skip reads the live count.
    bool TicketUsage;

private:
    void OnSkip();

    Services::Storage& _storage;
    Services::SDK& _sdk;
    std::function<void()> _onSkip;
};

}  // namespace Swishfall::UI::ViewModels

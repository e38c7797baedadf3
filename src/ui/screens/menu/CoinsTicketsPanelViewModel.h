#pragma once

#include <cstdint>
#include <memory>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/IViewModel.h"

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI::ViewModels {

// The coin and ticket balances that most screens show. OnTicketTaked fires only when the count drops below
// the lowest count seen since the panel was made, so a refund after a spend does not replay the effect.
class CoinsTicketsPanelViewModel final : public DevUtilities::MVVM::IViewModel,
                                         public DevUtilities::IDisposable {
public:
    // The record must outlive the view model.
    explicit CoinsTicketsPanelViewModel(Services::Storage& storage);
    ~CoinsTicketsPanelViewModel() override;
    CoinsTicketsPanelViewModel(const CoinsTicketsPanelViewModel&) = delete;
    CoinsTicketsPanelViewModel& operator=(const CoinsTicketsPanelViewModel&) = delete;

    DevUtilities::Event<> OnTicketTaked;

    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& Coins();
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& Tickets();

    void Dispose() override;

private:
    Services::Storage& _storage;
    std::unique_ptr<DevUtilities::IDisposable> _disposable;
    std::int32_t _ticketsCount;
};

}  // namespace Swishfall::UI::ViewModels

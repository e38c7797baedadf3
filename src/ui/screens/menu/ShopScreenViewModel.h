#pragma once

#include <functional>
#include <memory>

#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"

namespace Swishfall::UI::ViewModels {

// The store over the menu: balances and a close button; its advert products reward by themselves.
class ShopScreenViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    ShopScreenViewModel(Services::Storage& storage, std::function<void()> onClose)
        : CoinsTicketsPanel(std::make_shared<CoinsTicketsPanelViewModel>(storage)),
          Close(std::move(onClose)) {}

    std::shared_ptr<CoinsTicketsPanelViewModel> CoinsTicketsPanel;
    DevUtilities::MVVM::RelayCommand<> Close;
};

}  // namespace Swishfall::UI::ViewModels

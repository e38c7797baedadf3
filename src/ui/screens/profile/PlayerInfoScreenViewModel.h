#pragma once

#include <functional>
#include <memory>
#include <string>

#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "meta/IconSpec.h"
#include "ui/screens/ingame/SettingsPanelViewModel.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"
#include "ui/screens/skins/SkinsShopTabPanelViewModel.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::UI::ViewModels {

// The player's profile: the name being edited, the avatar and frame (two tabs of slots that buy and
// select as in the skins shop, with a preview of the choice) and the sound and vibration switches. A chosen
// avatar or frame is stored at once; the name only when the screen closes.
class PlayerInfoScreenViewModel final : public DevUtilities::MVVM::IViewModel,
                                        public DevUtilities::IDisposable {
public:
    static constexpr int AVATARS_TAB = 0;
    static constexpr int FRAMES_TAB = 1;

private:
    // Before the tabs that share it, so it outlives them.
    DevUtilities::Reactivity::ReactiveProperty<int> _currentTabIndex{AVATARS_TAB};

public:
    // Everything must outlive the view model.
    PlayerInfoScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                              const Meta::Skins::SkinsConfig& skinsConfig, std::function<void()> onClose);
    ~PlayerInfoScreenViewModel() override;
    PlayerInfoScreenViewModel(const PlayerInfoScreenViewModel&) = delete;
    PlayerInfoScreenViewModel& operator=(const PlayerInfoScreenViewModel&) = delete;

    DevUtilities::MVVM::RelayCommand<> Close;
    DevUtilities::Reactivity::ReactiveProperty<Meta::IconSpec> Avatar{Meta::IconSpec{}};
    DevUtilities::Reactivity::ReactiveProperty<Meta::IconSpec> Frame{Meta::IconSpec{}};
    DevUtilities::Reactivity::ReactiveProperty<std::string> Username{std::string()};
    std::shared_ptr<CoinsTicketsPanelViewModel> CoinsTicketsPanel;
    std::shared_ptr<SkinsShopTabControlViewModel> TabControlViewModel;
    std::shared_ptr<SettingsPanelViewModel> Settings;

    void Dispose() override;

private:
    Services::Storage& _storage;
    std::function<void()> _onClose;
    bool _closed = false;
};

}  // namespace Swishfall::UI::ViewModels

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/RelayCommand.h"
#include "ui/screens/ingame/PlayerPanelViewModel.h"
#include "ui/screens/ingame/SettingsPanelViewModel.h"
#include "ui/screens/offers/OfferTimerViewModel.h"

namespace Swishfall::Core::Game {
struct LevelContext;
}

namespace Swishfall::Core::Offers {
class OffersContainer;
}

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::Helpers {
class StorageHelper;
}

namespace Swishfall::UI::ViewModels {

// The overlay of a running level: caption, score, both sides' panels, the settings panel, the booster timers
// and the profile button. A skin picked while it shows reaches the player's panel at once.
class InGameScreenViewModel final : public DevUtilities::MVVM::IViewModel, public DevUtilities::IDisposable {
public:
    // Everything must outlive the view model.
    InGameScreenViewModel(const Core::Game::LevelContext& levelContext, Services::Storage& storage,
                          const Helpers::StorageHelper& storageHelper,
                          std::shared_ptr<SettingsPanelViewModel> settingsPanelViewModel,
                          Core::Offers::OffersContainer& offers, std::function<void()> onPlayerProfileClick);
    ~InGameScreenViewModel() override;
    InGameScreenViewModel(const InGameScreenViewModel&) = delete;
    InGameScreenViewModel& operator=(const InGameScreenViewModel&) = delete;

    // The tournament stage of a game index, empty outside 0..4.
    static std::string StageName(int tournamentGameIndex);

    DevUtilities::Reactivity::IReadOnlyReactiveProperty<int>& GameScoreProperty() const { return *_score; }
    std::shared_ptr<ViewModels::PlayerPanelViewModel> PlayerPanel;
    std::shared_ptr<ViewModels::PlayerPanelViewModel> EnemyPanel;
    std::shared_ptr<SettingsPanelViewModel> SettingsPanel;
    std::shared_ptr<OfferTimerViewModel> ArmorOfferTimerViewModel;
    std::shared_ptr<OfferTimerViewModel> GhostOfferTimerViewModel;
    std::shared_ptr<OfferTimerViewModel> TrajectoryOfferTimerViewModel;
    std::string LevelText;
    DevUtilities::MVVM::RelayCommand<> ShowProfileInfo;

    void Dispose() override;

private:
    std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<int>> _score;
    std::vector<std::unique_ptr<DevUtilities::IDisposable>> _disposables;
};

}  // namespace Swishfall::UI::ViewModels

/*
 * Prepares what the in-game overlay shows. The constructor settles the caption, makes a panel view
 * model for each side and an offer timer view model for each booster, and shares the score
 * property of the level context. It also subscribes to the stored avatar and frame ids, so that a
 * newly picked skin is written into the player's unit info, which the player's panel reads. Those
 * subscriptions last until Dispose.
 */
#include "ui/screens/ingame/InGameScreenViewModel.h"

#include <array>

#include "core/match/game/LevelContext.h"
#include "core/match/offers/OffersContainer.h"
#include "devutilities/reactivity/Extensions.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "meta/skins/SkinConfig.h"
#include "meta/text/StringTable.h"

namespace Swishfall::UI::ViewModels {

std::string InGameScreenViewModel::StageName(int tournamentGameIndex) {
    static const std::array<const char*, 5> STAGES = {"Last 32", "Last 16", "Quarter", "Semi-Final", "Final"};
    // The index is checked while still signed, since a negative one would turn into a huge value
    // in the cast below.
    if (tournamentGameIndex < 0 || tournamentGameIndex >= static_cast<int>(STAGES.size())) {
        return {};
    }
    return STAGES[static_cast<std::size_t>(tournamentGameIndex)];
}

InGameScreenViewModel::InGameScreenViewModel(const Core::Game::LevelContext& levelContext,
                                             Services::Storage& storage,
                                             const Helpers::StorageHelper& storageHelper,
                                             std::shared_ptr<SettingsPanelViewModel> settingsPanelViewModel,
                                             Core::Offers::OffersContainer& offers,
                                             std::function<void()> onPlayerProfileClick)
    : SettingsPanel(std::move(settingsPanelViewModel)),
      ShowProfileInfo(std::move(onPlayerProfileClick)),
      _score(levelContext.PlayerScore) {
    // StageName gives an English name that serves as the key for Tr, so index 3 looks up
    // "Semi-Final". Outside a tournament the level number fills {0}.
    LevelText = levelContext.IsTournament ? Meta::Text::Tr(StageName(levelContext.TournamentGameIndex))
                                          : Meta::Text::Tr("关卡 {0}", storageHelper.GetLevelNumber());
    EnemyPanel = std::make_shared<ViewModels::PlayerPanelViewModel>(levelContext.BotInfo);
    PlayerPanel = std::make_shared<ViewModels::PlayerPanelViewModel>(levelContext.PlayerInfo);

    using DevUtilities::Reactivity::Extensions::Subscribe;
    // These are shared pointers to the same properties the player's panel holds, so setting a
    // value here reaches the panel. The callbacks keep their own copies, but hold the helper only
    // by plain pointer.
    auto avatar = levelContext.PlayerInfo.Avatar;
    auto frame = levelContext.PlayerInfo.Frame;
    const Helpers::StorageHelper* helper = &storageHelper;
    // The id passed in is ignored; the helper is asked for the current skin instead, and its icon
    // is what the panel needs.
    _disposables.push_back(Subscribe<std::string>(storage.AvatarSkinId, [avatar, helper](const std::string&) {
        avatar->SetValue(helper->GetAvatarSkin().Icon());
    }));
    _disposables.push_back(Subscribe<std::string>(storage.FrameSkinId, [frame, helper](const std::string&) {
        frame->SetValue(helper->GetFrameSkin().Icon());
    }));

    ArmorOfferTimerViewModel = std::make_shared<OfferTimerViewModel>(offers.Armor());
    GhostOfferTimerViewModel = std::make_shared<OfferTimerViewModel>(offers.Ghost());
    TrajectoryOfferTimerViewModel = std::make_shared<OfferTimerViewModel>(offers.Trajectory());
}

InGameScreenViewModel::~InGameScreenViewModel() {
    Dispose();
}

// Clearing the list makes a second call harmless, which matters because the destructor calls this
// again after an explicit Dispose.
void InGameScreenViewModel::Dispose() {
    for (auto& token : _disposables) {
        token->Dispose();
    }
    _disposables.clear();
}

}  // namespace Swishfall::UI::ViewModels

#include "ui/screens/profile/PlayerInfoScreenViewModel.h"

#include <utility>
#include <vector>

#include "meta/record/Storage.h"
#include "meta/skins/SkinsConfig.h"
#include "ui/screens/profile/NameRule.h"

namespace Swishfall::UI::ViewModels {

namespace {

// One tab of pictures: a slot per skin in catalogue order, selecting into `skinId` and the preview.
std::shared_ptr<SkinsShopTabPanelViewModel> PictureTab(
    int index, Services::Storage& storage, Services::SDK& sdk,
    const std::vector<Meta::Skins::SkinConfig>& skins,
    DevUtilities::Reactivity::IReactiveProperty<std::string>& skinId,
    DevUtilities::Reactivity::ReactiveProperty<Meta::IconSpec>& preview,
    DevUtilities::Reactivity::IReactiveProperty<int>& currentTabIndex) {
    std::vector<std::shared_ptr<SkinShopSlotViewModel>> slots;
    slots.reserve(skins.size());
    for (const Meta::Skins::SkinConfig& skin : skins) {
        slots.push_back(std::make_shared<SkinShopSlotViewModel>(
            storage, sdk, skin, skinId,
            [&preview](const Meta::Skins::SkinConfig& chosen) { preview.SetValue(chosen.Icon()); }));
    }
    return std::make_shared<SkinsShopTabPanelViewModel>(index, currentTabIndex, std::move(slots));
}

// The picture of the catalogue's skin with the stored id; an id the catalogue does not know shows the
// default one, as the game plays it.
Meta::IconSpec StoredIcon(const Meta::Skins::SkinConfig* found, const Meta::Skins::SkinConfig& fallback) {
    return (found != nullptr ? *found : fallback).Icon();
}

}  // namespace

PlayerInfoScreenViewModel::PlayerInfoScreenViewModel(Services::Storage& storage, Services::SDK& sdk,
                                                     const Meta::Skins::SkinsConfig& skinsConfig,
                                                     std::function<void()> onClose)
    : Close([this] {
          // The close button and the back key may both arrive: the name is stored and the screen left once.
          if (_closed) {
              return;
          }
          _closed = true;
          NameRule::Apply(_storage, Username.Value());
          if (_onClose) {
              _onClose();
          }
      }),
      CoinsTicketsPanel(std::make_shared<ViewModels::CoinsTicketsPanelViewModel>(storage)),
      Settings(std::make_shared<SettingsPanelViewModel>(storage)),
      _storage(storage),
      _onClose(std::move(onClose)) {
    Username.SetValue(storage.Username.Value());
    Avatar.SetValue(
        StoredIcon(skinsConfig.FindAvatar(storage.AvatarSkinId.Value()), skinsConfig.FirstDefaultAvatar()));
    Frame.SetValue(
        StoredIcon(skinsConfig.FindFrame(storage.FrameSkinId.Value()), skinsConfig.FirstDefaultFrame()));
    TabControlViewModel = std::make_shared<ViewModels::SkinsShopTabControlViewModel>(
        std::vector{PictureTab(AVATARS_TAB, storage, sdk, skinsConfig.Avatars(), storage.AvatarSkinId, Avatar,
                               _currentTabIndex),
                    PictureTab(FRAMES_TAB, storage, sdk, skinsConfig.Frames(), storage.FrameSkinId, Frame,
                               _currentTabIndex)});
}

PlayerInfoScreenViewModel::~PlayerInfoScreenViewModel() {
    Dispose();
}

void PlayerInfoScreenViewModel::Dispose() {
    CoinsTicketsPanel->Dispose();
    TabControlViewModel->Dispose();
}

}  // namespace Swishfall::UI::ViewModels

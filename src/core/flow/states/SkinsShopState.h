#pragma once

#include <memory>

#include "devutilities/fsm/StateBase.h"

namespace Platform {
class Animator;
class Engine;
}  // namespace Platform

namespace Swishfall::Services {
class GUIFactory;
class IScreenFader;
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Helpers {
class StorageHelper;
}

namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::Core::Basketball {
class BallSkinChanger;
class HatSkinChanger;
class UnitSkinChanger;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::UI::Views {
class SkinsShopScreenView;
}

namespace Swishfall::GameStates {

// The skins shop: its own scene with the showcase unit in the stored skins, and the shop screen over it.
// Selecting a skin dresses the showcase at once; buying and storing are the screen's. The way back goes
// through the level loading, so the next duel wears what was chosen. Every visit loads the scene afresh.
class SkinsShopState final : public DevUtilities::FSM::StateBase<int> {
public:
    static constexpr const char* ENTER_PLACEMENT = "enter_skins_shop_state";
    static constexpr const char* EXIT_PLACEMENT = "exit_skins_shop_state";

    // Everything must outlive the state.
    SkinsShopState(DevUtilities::FSM::IStateMachine* stateMachine, Platform::Engine& engine,
                   Services::IScreenFader& screenFader, Services::GUIFactory& guiFactory,
                   Services::Storage& storage, Services::SDK& sdk,
                   const Meta::Skins::SkinsConfig& skinsConfig, Helpers::StorageHelper& storageHelper);
    ~SkinsShopState() override;
    SkinsShopState(const SkinsShopState&) = delete;
    SkinsShopState& operator=(const SkinsShopState&) = delete;

    void Enter(int payload) override;
    void Exit() override;

    // What a driver or a test reads; null until the shop scene has loaded and after leaving.
    UI::Views::SkinsShopScreenView* ShopView() const;
    Platform::Animator* Animator() const;
    Core::Basketball::UnitSkinChanger* UnitSkinChanger() const;
    Core::Basketball::BallSkinChanger* BallSkinChanger() const;
    Core::Basketball::HatSkinChanger* HatSkinChanger() const;

private:
    struct Visit;

    void OnSceneLoaded();
    void Return(int visitId);

    Platform::Engine& _engine;
    Services::IScreenFader& _screenFader;
    Services::GUIFactory& _gui;
    Services::Storage& _storage;
    Services::SDK& _sdk;
    const Meta::Skins::SkinsConfig& _skinsConfig;
    Helpers::StorageHelper& _storageHelper;
    // Numbers the visits, so that a late scene load or fade for one that has been left is dropped.
    int _visitGeneration = 0;
    std::unique_ptr<Visit> _visit;
};

}  // namespace Swishfall::GameStates

// The screens the duel state opens around a level, and what it does on their callbacks.
#include "core/flow/states/GameState.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/match/Pause.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/offers/OffersContainer.h"
#include "meta/gui/GUIFactory.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/Log.h"
#include "toolkit/SDK.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/menu/ShopScreenView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"

namespace Swishfall::GameStates {

void GameState::CreateGUI() {
    CreateInGameGUI();
    HandleMenuGUI();
    if (_storage.ShowInitialTicketsPopup.Value() && _storageHelper.GetLevelNumber() >= 3) {
        _ticketsPopupView = &_guiFactory.CreateView<UI::Views::RvTicketsPopupView>();
        auto* view = _ticketsPopupView;
        view->Initialize(std::make_shared<UI::ViewModels::RvTicketsPopupViewModel>(_storage, [this, view] {
            _storage.ShowInitialTicketsPopup.SetValue(false);
            view->DestroyInstance();
            if (_ticketsPopupView == view) {
                _ticketsPopupView = nullptr;
            }
        }));
        _soundPlayer.Play(_soundList.Popup());
    }
}

void GameState::CreateInGameGUI() {
    _inGameGUI = &_guiFactory.CreateView<UI::Views::InGameScreenView>();
    _inGameGUI->Initialize(std::make_shared<UI::ViewModels::InGameScreenViewModel>(
        _levelContext, _storage, _storageHelper,
        std::make_shared<UI::ViewModels::SettingsPanelViewModel>(_storage), *_offers, [this] {
            if (!_isLevelRunning) {
                // No profile screen in this build yet: the press is only logged.
                Platform::Log::Debug("Player profile requested");
            }
        }));
}

void GameState::HandleMenuGUI() {
    _menuGUI = &_guiFactory.CreateView<UI::Views::MenuScreenView>();
    auto locked = [](const char* what) {
        return [what] { Platform::Log::Info(std::string(what) + " is not available in this build"); };
    };
    _menuGUI->Initialize(std::make_shared<UI::ViewModels::MenuScreenViewModel>(
        _storageHelper, _missionsService, _skinsConfig, _storage, _sdk,
        [this] {
            if (_menuGUI != nullptr) {
                _menuGUI->DestroyInstance();
                _menuGUI = nullptr;
            }
            _sdk.SendLevelStart(_storageHelper.GetLevelNumber(), _storage.CyrcleIndex.Value() + 1,
                                _storage.LevelIndex.Value(), "regular");
            StartGame();
        },
        locked("The missions screen"), locked("The tournament"),
        [this] {
            auto& shop = _guiFactory.CreateView<UI::Views::ShopScreenView>();
            shop.Initialize(std::make_shared<UI::ViewModels::ShopScreenViewModel>(
                _storage, [view = Platform::ComponentHandle<UI::Views::ShopScreenView>(shop)] {
                    if (auto* open = view.Get()) {
                        open->DestroyInstance();
                    }
                }));
        },
        locked("The skins shop")));
}

void GameState::ShowScorePopup() {
    Pause::SetIsEnabled(true);
    _soundPlayer.Play(_soundList.Popup());
    _scorePopupView = &_guiFactory.CreateView<UI::Views::ScorePopupView>();
    auto* view = _scorePopupView;
    _scorePopupView->Initialize(
        std::make_shared<UI::ViewModels::ScorePopupViewModel>(_levelContext, [this, view] {
            view->DestroyInstance();
            if (_scorePopupView == view) {
                _scorePopupView = nullptr;
            }
            Pause::SetIsEnabled(false);
        }));
}

void GameState::ShowWinScreen() {
    _winScreenView = &_guiFactory.CreateView<UI::Views::WinScreenView>();
    auto* view = _winScreenView;
    const int generation = _levelGeneration;
    _winScreenView->Initialize(std::make_shared<UI::ViewModels::WinScreenViewModel>(
        _sdk, _storage, _storageHelper.GetLevelNumber(), LEVEL_REWARD, [this, view, generation] {
            if (generation != _levelGeneration) {
                return;
            }
            view->DestroyInstance();
            _winScreenView = nullptr;
            // The bonus level arrives with its own state; until then every win goes on to the next level.
            GoToLoadState();
        }));
}

void GameState::ShowLoseScreen() {
    ShowLoseScreen([this] {
        _storageHelper.IncreaseLevelIndex();
        GoToLoadState();
    });
}

void GameState::ShowLoseScreen(std::function<void()> onSkip) {
    _loseScreenView = &_guiFactory.CreateView<UI::Views::LoseScreenView>();
    auto* view = _loseScreenView;
    const int generation = _levelGeneration;
    auto close = [this, view, generation] {
        if (generation != _levelGeneration || _loseScreenView != view) {
            return false;
        }
        view->DestroyInstance();
        _loseScreenView = nullptr;
        return true;
    };
    _loseScreenView->Initialize(std::make_shared<UI::ViewModels::LoseScreenViewModel>(
        _storage, _sdk,
        [close, onSkip = std::move(onSkip)] {
            if (close()) {
                onSkip();
            }
        },
        [this, close] {
            if (close()) {
                GoToLoadState();
            }
        }));
}

}  // namespace Swishfall::GameStates

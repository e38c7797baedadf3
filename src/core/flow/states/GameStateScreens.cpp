// The screens the duel state opens around a level, and what it does on their callbacks.
#include "core/flow/states/GameState.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/flow/states/BonusLevelState.h"
#include "core/flow/states/SkinsShopState.h"
#include "core/flow/states/TournamentState.h"
#include "core/match/Constants.h"
#include "core/match/Pause.h"
#include "core/match/Timer.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/offers/OffersContainer.h"
#include "meta/gui/GUIFactory.h"
#include "meta/gui/IScreenFader.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/Log.h"
#include "toolkit/SDK.h"
#include "ui/screens/bonus/BonusLevelPopupView.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/helpers/GUIHelper.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/ingame/SettingsPanelView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/menu/ShopScreenView.h"
#include "ui/screens/missions/MissionsScreenView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"
#include "ui/screens/popups/UnlockedPopupView.h"
#include "ui/screens/profile/NamePopupView.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"

namespace Swishfall::GameStates {

// Needs a current level, whose record receives each screen's handle. The in-game screen is created
// before the menu. The tickets and name popups are tested on their own, while the tournament and
// missions popups share an either-or, so one level opens three popups at the most.
void GameState::CreateGUI() {
    CreateInGameGUI();
    HandleMenuGUI();
    // The flag is cleared by the popup's own callback, not on opening. At level 2 a set flag shows
    // nothing and stays set, and from level 3 on the popup comes back until that callback has run.
    if (_storage.ShowInitialTicketsPopup.Value() && _storageHelper.GetLevelNumber() >= 3) {
        auto& popup = _guiFactory.CreateView<UI::Views::RvTicketsPopupView>();
        _level->TicketsPopup = popup;
        // The callback takes a copy of the handle, so the handle must be stored in the level
        // first. With its own copy it can close the popup even when the level has gone.
        popup.Initialize(std::make_shared<UI::ViewModels::RvTicketsPopupViewModel>(
            _storage, [this, view = _level->TicketsPopup] {
                _storage.ShowInitialTicketsPopup.SetValue(false);
                if (auto* open = view.Get()) {
                    open->DestroyInstance();
                }
                // By now the level may be gone or be another one, so the record is cleared only
                // while it still names this popup.
                if (_level && _level->TicketsPopup == view) {
                    _level->TicketsPopup.Reset();
                }
            }));
        _soundPlayer.Play(_soundList.Popup());
    }
    // Each unlock popup shows once: its flag is set as it opens, so leaving the level without answering
    // does not bring it back.
    const int levelNumber = _storageHelper.GetLevelNumber();
    // Taken by value into both unlock callbacks, so an answer given after this level was left
    // matches no current level and is dropped.
    const int levelId = _level->Id();
    if (levelNumber == Constants::LVL_NUMBER_TO_SHOW_TOURNAMENT &&
        !_storage.IgnoreTournamentUnlockedPopup.Value()) {
        _storage.IgnoreTournamentUnlockedPopup.SetValue(true);
        _level->TournamentUnlockPopup = _guiHelper.ShowTournamentUnlockPopup([this, levelId] {
            if (IsCurrentLevel(levelId)) {
                EnterTournament();
            }
        });
    } else if (levelNumber == Constants::LVL_NUMBER_TO_SHOW_MISSIONS &&
               !_storage.IgnoreMissionsUnlockedPopup.Value()) {
        _storage.IgnoreMissionsUnlockedPopup.SetValue(true);
        _level->MissionsUnlockedPopup = _guiHelper.ShowMissionsUnlockedPopup([this, levelId] {
            if (IsCurrentLevel(levelId)) {
                ShowMissionsScreen();
            }
        });
    }
    // Unlike the unlock flags above, this one stays set until the popup's callback clears it, so a
    // popup left unanswered opens again on the next level.
    if (_storage.ShowPlayerUsernamePopup.Value()) {
        _level->NamePopup =
            _guiHelper.ShowNamePopup([this] { _storage.ShowPlayerUsernamePopup.SetValue(false); });
    }
}

// Also run by RebuildScreensForLanguage, so it takes all it needs from the state and the level and
// overwrites the level's handle. The level's Offers must exist by then, as they are dereferenced
// here.
void GameState::CreateInGameGUI() {
    auto& screen = _guiFactory.CreateView<UI::Views::InGameScreenView>();
    _level->InGameScreen = screen;
    screen.Initialize(std::make_shared<UI::ViewModels::InGameScreenViewModel>(
        _levelContext, _storage, _storageHelper,
        std::make_shared<UI::ViewModels::SettingsPanelViewModel>(_storage), *_level->Offers, [this] {
            // Only before the duel starts, and one profile at a time.
            if (_isLevelRunning || !_level || _level->PlayerInfoScreen.IsAlive()) {
                return;
            }
            // The handle stored here is what the check above reads to refuse a second profile
            // while this one is alive.
            _level->PlayerInfoScreen = _guiHelper.ShowPlayerInfoScreen([] {});
        }));
}

// Needs a current level. Each screen is rebuilt only if it is open: once the start tap has closed
// the menu, just the in-game screen is replaced.
void GameState::RebuildScreensForLanguage() {
    // Built again at the same place among the canvas's screens, so the menu stays over the in-game screen.
    if (auto* old = _level->InGameScreen.Get()) {
        // The panel's state and the screen's place belong to the old screen, so both are read
        // before it is destroyed.
        const bool unfolded = old->Parts().SettingsPanel->IsShowing();
        const std::size_t place = old->Owner().GetTransform().GetSiblingIndex();
        old->DestroyInstance();
        CreateInGameGUI();
        // CreateInGameGUI has put the new screen's handle into the level, so this is the
        // replacement and not `old`.
        UI::Views::InGameScreenView& screen = *_level->InGameScreen.Get();
        screen.Owner().GetTransform().SetSiblingIndex(place);
        if (unfolded) {
            screen.Parts().SettingsPanel->ShowUnfolded();
        }
    }
    if (auto* old = _level->MenuScreen.Get()) {
        const std::size_t place = old->Owner().GetTransform().GetSiblingIndex();
        old->DestroyInstance();
        HandleMenuGUI();
        _level->MenuScreen.Get()->Owner().GetTransform().SetSiblingIndex(place);
    }
}

// Builds the menu and decides where each of its callbacks leads. Start closes the menu and begins
// the duel, missions and the shop open a screen while the menu stays, and the tournament and skins
// shop leave the level behind a fade.
void GameState::HandleMenuGUI() {
    auto& menu = _guiFactory.CreateView<UI::Views::MenuScreenView>();
    _level->MenuScreen = menu;
    menu.Initialize(std::make_shared<UI::ViewModels::MenuScreenViewModel>(
        _storageHelper, _missionsService, _skinsConfig, _storage, _sdk,
        [this] {
            if (_level) {
                if (auto* open = _level->MenuScreen.Get()) {
                    open->DestroyInstance();
                }
                // RebuildScreensForLanguage builds a menu only where this handle finds one, so
                // clearing it keeps the menu from returning during the duel.
                _level->MenuScreen.Reset();
            }
            _sdk.SendLevelStart(_storageHelper.GetLevelNumber(), _storageHelper.GetCycleNumber(),
                                _storage.LevelIndex.Value(), "regular");
            StartGame();
        },
        [this] { ShowMissionsScreen(); }, [this] { EnterTournament(); },
        [this] {
            // The level keeps no handle to this screen, so the close callback carries its own,
            // made from the view just created.
            auto& shop = _guiFactory.CreateView<UI::Views::ShopScreenView>();
            shop.Initialize(std::make_shared<UI::ViewModels::ShopScreenViewModel>(
                _storage, [view = Platform::ComponentHandle<UI::Views::ShopScreenView>(shop)] {
                    if (auto* open = view.Get()) {
                        open->DestroyInstance();
                    }
                }));
        },
        [this, levelId = _level->Id()] {
            // The id was fixed when the menu was built. The fade takes time, so the level is
            // checked again before anything is torn down.
            _screenFader.FadeIn([this, levelId] {
                if (!IsCurrentLevel(levelId)) {
                    return;
                }
                if (auto* open = _level->MenuScreen.Get()) {
                    open->DestroyInstance();
                }
                _level->MenuScreen.Reset();
                // Comes before the change of state, because leaving this state destroys the level
                // that is being disposed here.
                DisposeAll();
                _stateMachine->ChangeState<SkinsShopState, int>(0);
            });
        }));
}

void GameState::EnterTournament() {
    if (!_level) {
        return;
    }
    // The id is read now and not inside the callback. If level 7 is left and level 8 entered
    // during the fade, 7 no longer matches and the player stays in level 8.
    _screenFader.FadeIn([this, levelId = _level->Id()] {
        if (!IsCurrentLevel(levelId)) {
            return;
        }
        if (auto* menu = _level->MenuScreen.Get()) {
            menu->DestroyInstance();
        }
        _level->MenuScreen.Reset();
        DisposeAll();
        _stateMachine->ChangeState<TournamentState, int>(0);
    });
}

// Reached from the menu and from the missions popup. A second call while the screen is alive does
// nothing, and a handle whose screen has been destroyed does not block a new one.
void GameState::ShowMissionsScreen() {
    if (!_level || _level->MissionsScreen.IsAlive()) {
        return;
    }
    auto& screen = _guiFactory.CreateView<UI::Views::MissionsScreenView>();
    _level->MissionsScreen = screen;
    // Each opening makes its own timer and hands its ownership to the view model.
    screen.Initialize(std::make_shared<UI::ViewModels::MissionsScreenViewModel>(
        _storage, _sdk, _missionsService, std::make_unique<Core::Timer>(_coroutineRunner),
        [this, view = _level->MissionsScreen] {
            if (auto* open = view.Get()) {
                open->DestroyInstance();
            }
            if (_level && _level->MissionsScreen == view) {
                _level->MissionsScreen.Reset();
            }
        }));
}

// The pause starts before the popup is built and lasts until the popup's callback runs, so whoever
// closes the popup must do it through that callback.
void GameState::ShowScorePopup() {
    Pause::SetIsEnabled(true);
    _soundPlayer.Play(_soundList.Popup());
    auto& popup = _guiFactory.CreateView<UI::Views::ScorePopupView>();
    _level->ScorePopup = popup;
    popup.Initialize(std::make_shared<UI::ViewModels::ScorePopupViewModel>(
        _levelContext, [this, view = _level->ScorePopup] {
            if (auto* open = view.Get()) {
                open->DestroyInstance();
            }
            if (_level && _level->ScorePopup == view) {
                _level->ScorePopup.Reset();
            }
            // Stands outside both checks, since the pause is not part of the level: it has to end
            // even if the popup or the level has already gone.
            Pause::SetIsEnabled(false);
        }));
}

// Replaces the in-game screen with the win screen, whose callback picks the way on: the bonus
// level's offer or the load state.
void GameState::ShowWinScreen() {
    _level->CloseInGameScreen();
    auto& screen = _guiFactory.CreateView<UI::Views::WinScreenView>();
    _level->WinScreen = screen;
    const int levelId = _level->Id();
    screen.Initialize(std::make_shared<UI::ViewModels::WinScreenViewModel>(
        _sdk, _storage, _storageHelper.GetLevelNumber(), LEVEL_REWARD,
        [this, view = _level->WinScreen, levelId] {
            if (!IsCurrentLevel(levelId)) {
                return;
            }
            if (auto* open = view.Get()) {
                open->DestroyInstance();
            }
            _level->WinScreen.Reset();
            // Levels 4, 8, 12, ... lead to the bonus level's offer: the next one is 5, 9, 13, ...
            if (_storageHelper.GetLevelNumber() % 4 == 1) {
                ShowBonusLevelPopup();
            } else {
                GoToLoadState();
            }
        }));
}

// Declining goes to the load state at once, and accepting fades in first and then enters the bonus
// level.
void GameState::ShowBonusLevelPopup() {
    auto& popup = _guiFactory.CreateView<UI::Views::BonusLevelPopupView>();
    _level->BonusLevelPopup = popup;
    const int levelId = _level->Id();
    popup.Initialize(std::make_shared<UI::ViewModels::BonusLevelPopupViewModel>(
        _storage, _sdk, [this, view = _level->BonusLevelPopup, levelId](bool play) {
            // An advert that ends after the offer was answered or the level left answers nothing.
            if (!IsCurrentLevel(levelId) || _level->BonusLevelPopup != view) {
                return;
            }
            if (auto* open = view.Get()) {
                open->DestroyInstance();
            }
            // Clearing the handle marks the offer as answered: a second answer compares its own
            // handle with an empty one and returns.
            _level->BonusLevelPopup.Reset();
            if (!play) {
                GoToLoadState();
                return;
            }
            _screenFader.FadeIn([this, levelId] {
                // The check above held before the fade, so the level has to be tested once more
                // after it.
                if (IsCurrentLevel(levelId)) {
                    _stateMachine->ChangeState<BonusLevelState, int>(0);
                }
            });
        }));
    _soundPlayer.Play(_soundList.Popup());
}

// Skipping moves the stored level index on before the load state is entered, while the restart
// callback goes there without touching it.
void GameState::ShowLoseScreen() {
    ShowLoseScreen([this] {
        _storageHelper.IncreaseLevelIndex();
        GoToLoadState();
    });
}

// Skip and restart share `close`, so one lose screen takes one answer, whichever comes first.
void GameState::ShowLoseScreen(std::function<void()> onSkip) {
    _level->CloseInGameScreen();
    auto& screen = _guiFactory.CreateView<UI::Views::LoseScreenView>();
    _level->LoseScreen = screen;
    // Both callbacks hold a copy of this, but each copy tests the level's live handle. The first
    // answer clears it, so the other copy returns false.
    auto close = [this, view = _level->LoseScreen, levelId = _level->Id()] {
        if (!IsCurrentLevel(levelId) || _level->LoseScreen != view) {
            return false;
        }
        if (auto* open = view.Get()) {
            open->DestroyInstance();
        }
        _level->LoseScreen.Reset();
        return true;
    };
    screen.Initialize(std::make_shared<UI::ViewModels::LoseScreenViewModel>(
        _storage, _sdk,
        [close, onSkip = std::move(onSkip)] {
            // The screen is closed before `onSkip` runs, because `onSkip` may leave the level and
            // `close` still needs it.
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

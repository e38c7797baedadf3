/*
 * Runs one tournament game out of stored values: the stored index picks the playground and the
 * pay, and the stored refresh date tells whether the entry still belongs to the current window.
 * Play waits on the ladder popup, whose buy and continue handlers check that date first, then
 * close the popup and start the duel. Results are stored before the screen changes, since the next
 * game is a fresh entry that reads its index from storage. Callbacks that come back from a fade or
 * the prize screen compare the level's id and do nothing once another level is current.
 */
#include "core/flow/states/TournamentState.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/match/Timer.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/basketball/BoosterTrigger.h"
#include "core/match/tournament/TournamentPlaygrounds.h"
#include "devutilities/extensions/SceneExtensions.h"
#include "devutilities/variables/Balance.h"
#include "meta/config/GameConfig.h"
#include "meta/gui/IScreenFader.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "toolkit/SDK.h"
#include "ui/screens/endgame/TournamentWinScreenView.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"
#include "ui/screens/tournament/TournamentPopupView.h"

namespace Swishfall::GameStates {

UI::Views::TournamentPopupView* TournamentState::Popup() const {
    return _popup.Get();
}

UI::Views::TournamentWinScreenView* TournamentState::PrizeScreen() const {
    return _prizeScreen.Get();
}

void TournamentState::Enter(int payload) {
    _popup.Reset();
    _prizeScreen.Reset();
    _popupViewModel.reset();
    _sdk.ShowInter(ENTER_PLACEMENT);
    GameState::Enter(payload);
}

Core::Game::LevelContext TournamentState::CreateLevelContext() {
    // Before the stored game is read: a window that has passed starts a new tournament at its first game.
    _storageHelper.UpdateTournamentRefreshDateIfNeed();
    return Core::Game::LevelContext::Create(_storage, _storageHelper, _gameConfig, _skinsConfig,
                                            *_services.Random, true);
}

Platform::GameObject& TournamentState::CreatePlayground() {
    Platform::Scene* scene = Level()->Scene();
    auto* playgrounds =
        scene != nullptr
            ? DevUtilities::Extensions::FindComponentOfType<Core::Tournament::TournamentPlaygrounds>(*scene)
            : nullptr;
    // The index was read in CreateLevelContext, after the window check. A missing scene, a scene
    // without playgrounds and a null from ActivatePlayground all end in the fallback below.
    Platform::GameObject* playground =
        playgrounds != nullptr ? playgrounds->ActivatePlayground(_levelContext.TournamentGameIndex) : nullptr;
    if (playground == nullptr) {
        Platform::Log::Error("The duel scene has no tournament playgrounds; playing on the level's own");
        playground = &GameState::CreatePlayground();
    }
    // No booster is offered in a tournament, so its pickup stays off.
    if (auto* booster = playground->GetComponentInChildren<Core::Basketball::BoosterTrigger>(true)) {
        booster->Owner().SetActive(false);
    }
    return *playground;
}

void TournamentState::CreateGUI() {
    CreateInGameGUI();
    CreateTournamentGUI();
}

void TournamentState::CreateTournamentGUI() {
    auto& popup = OpenLevelScreen<UI::Views::TournamentPopupView>();
    _popup = popup;
    auto panel = std::make_shared<UI::ViewModels::CoinsTicketsPanelViewModel>(_storage);
    auto timer = std::make_shared<Core::Timer>(_coroutineRunner);
    // Checked again because time may have passed since the level context was made; the countdown
    // is measured against the date this leaves in storage.
    _storageHelper.UpdateTournamentRefreshDateIfNeed();
    timer->Start(CountdownSeconds());
    auto viewModel = std::make_shared<UI::ViewModels::TournamentPopupViewModel>(
        timer, _storage, panel, [this] { OnContinue(); }, [this] { OnReturn(); }, [this] { OnBuy(); });
    // Must come before the move, which empties the local pointer. The weak reference lets OnBuy
    // reach the view model without keeping it alive.
    _popupViewModel = viewModel;
    popup.Initialize(std::move(viewModel));
}

int TournamentState::CountdownSeconds() const {
    const Platform::DateTime now = _engine.WallClock().Now();
    const Platform::DateTime refresh = _storage.TournamentRefreshDate.Value();
    if (now >= refresh) {
        return _gameConfig.TournamentRefreshPeriodInSeconds();
    }
    // Integer division drops the part second: 90.9 seconds left gives 90. The cap is applied in 64
    // bits, before the narrowing cast.
    const std::int64_t seconds = (refresh - now).Ticks / Platform::TimeSpan::TICKS_PER_SECOND;
    return static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max()));
}

int TournamentState::GameIndex() const {
    // GAME_COUNT itself is allowed and means every game is won: a stored 5 stays 5, 9 becomes 5
    // and -2 becomes 0.
    return std::clamp(_storage.TournamentGameIndex.Value(), 0, GAME_COUNT);
}

void TournamentState::ClosePopup() {
    if (auto* popup = _popup.Get()) {
        popup->DestroyInstance();
    }
    _popup.Reset();
}

bool TournamentState::StartsNewWindow() {
    // On true the caller must return at once: the popup is gone and the fade to a new entry has
    // begun.
    if (_engine.WallClock().Now() < _storage.TournamentRefreshDate.Value()) {
        return false;
    }
    // The window ended while the ladder was open: the game is entered again, into the new window, rather
    // than played (or paid for) in the one that is over.
    ClosePopup();
    GoToNextGame();
    return true;
}

void TournamentState::OnBuy() {
    if (StartsNewWindow()) {
        return;
    }
    // Refused when the entry is already bought, the tournament is over for this window or the
    // coins are short: 299 is refused, 300 leaves a balance of 0.
    if (_storage.TournamentPurchased.Value() || _storage.TournamentCompleted.Value() ||
        _storage.CoinsAmount.Value() < ENTRY_PRICE) {
        // The popup stays; its countdown, stopped by the press, goes on.
        if (auto viewModel = _popupViewModel.lock(); viewModel && _popup.IsAlive()) {
            viewModel->ResumeCountdown(CountdownSeconds());
        }
        return;
    }
    {
        // The price and the purchased flag are stored as one change, so the coins are not taken
        // without the entry.
        const auto transaction = _storage.Transaction();
        _storage.CoinsAmount.SetValue(_storage.CoinsAmount.Value() - ENTRY_PRICE);
        _storage.TournamentPurchased.SetValue(true);
    }
    ClosePopup();
    SendLevelStartAnalytics();
    StartGame();
}

void TournamentState::OnContinue() {
    if (StartsNewWindow()) {
        return;
    }
    ClosePopup();
    SendLevelStartAnalytics();
    StartGame();
}

void TournamentState::OnReturn() {
    ClosePopup();
    DisposeAll();
    GoToLoadState();
}

void TournamentState::SendLevelStartAnalytics() {
    const int index = _storage.TournamentGameIndex.Value();
    _sdk.SendLevelStart(index + 1, 1, index, "tournament");
}

void TournamentState::OnWin() {
    _sdk.SendLevelCompleted();
    _soundPlayer.Play(_soundList.Victory());
    // Taken before the transaction raises the stored index; computed afterwards it would be one
    // too high. From a stored 2, won is 3 and the pay 300; from 4 it is 5, which also books the
    // prize.
    const int won = std::min(GameIndex() + 1, GAME_COUNT);
    {
        // The game, its pay and, after the final, the prize still to claim are stored together: a game
        // killed before the prize screen pays has the prize paid at the next start.
        const auto transaction = _storage.Transaction();
        _storage.TournamentGameIndex.SetValue(won);
        DevUtilities::ScriptableVariables::AddToBalance(_storage.CoinsAmount,
                                                        static_cast<std::int64_t>(won) * STAGE_REWARD);
        if (won == GAME_COUNT) {
            _storage.TournamentCompleted.SetValue(true);
            _storage.PendingLevelReward.SetValue(PRIZE);
        }
    }
    if (won == GAME_COUNT) {
        ShowPrizeScreen();
    } else {
        GoToNextGame();
    }
}

void TournamentState::ShowPrizeScreen() {
    auto& screen = OpenLevelScreen<UI::Views::TournamentWinScreenView>();
    _prizeScreen = screen;
    screen.Initialize(std::make_shared<UI::ViewModels::TournamentWinScreenViewModel>(
        _storage, _sdk, PRIZE, [this, levelId = Level()->Id()] {
            if (IsCurrentLevel(levelId)) {
                // The screen closes with the level, once the fade has covered it.
                GoToLoadState();
            }
        }));
}

void TournamentState::GoToNextGame() {
    const int levelId = Level()->Id();
    _screenFader.FadeIn([this, levelId] {
        // The fade ends later, when this level may already have been left. The payload carries
        // nothing: the coming game is chosen by the stored index.
        if (IsCurrentLevel(levelId)) {
            _stateMachine->ChangeState<TournamentState, int>(0);
        }
    });
}

void TournamentState::OnLose() {
    // The knock-out is stored before the regular loss handling; a skip from the lose screen takes
    // it back.
    _storage.TournamentCompleted.SetValue(true);
    GameState::OnLose();
}

void TournamentState::ShowLoseScreen() {
    GameState::ShowLoseScreen([this] {
        // The callback runs when the player skips the lost game. Indices 0 to 3 only move on,
        // without pay, and lift the flag that OnLose set.
        if (GameIndex() >= GAME_COUNT - 1) {
            // A skipped final counts as won: its pay and the prize.
            OnWin();
            return;
        }
        {
            const auto transaction = _storage.Transaction();
            _storage.TournamentGameIndex.SetValue(GameIndex() + 1);
            _storage.TournamentCompleted.SetValue(false);
        }
        GoToNextGame();
    });
}

}  // namespace Swishfall::GameStates

#pragma once

#include <memory>

#include "core/flow/states/GameState.h"
#include "platform/engine/Handle.h"

namespace Swishfall::UI::Views {
class TournamentPopupView;
class TournamentWinScreenView;
}  // namespace Swishfall::UI::Views

namespace Swishfall::UI::ViewModels {
class TournamentPopupViewModel;
}

namespace Swishfall::GameStates {

// One game of the tournament, a knock-out of five duels played once per tournament window. It plays the
// duel as the regular state does, on the stage's own playground, with the ladder popup in place of the
// menu, and pays by the stage instead of advancing the level. Each game is one entry; the state enters
// itself again for the next game and goes back to the regular duel when the player leaves.
class TournamentState final : public GameState {
public:
    static constexpr int GAME_COUNT = 5;
    static constexpr int ENTRY_PRICE = 300;
    // A won game pays this times the number of games now won: 100 for the first, 500 for the final.
    static constexpr int STAGE_REWARD = 100;
    static constexpr int PRIZE = 1000;
    static constexpr const char* ENTER_PLACEMENT = "enter_tournament_state";

    using GameState::GameState;

    void Enter(int payload) override;

    UI::Views::TournamentPopupView* Popup() const;
    UI::Views::TournamentWinScreenView* PrizeScreen() const;

protected:
    Core::Game::LevelContext CreateLevelContext() override;
    Platform::GameObject& CreatePlayground() override;
    void CreateGUI() override;
    void OnWin() override;
    void OnLose() override;
    void ShowLoseScreen() override;

private:
    void CreateTournamentGUI();
    void SendLevelStartAnalytics();
    void OnBuy();
    void OnContinue();
    void OnReturn();
    void ClosePopup();
    // Re-enters the state when the stored window has passed; false while it lasts.
    bool StartsNewWindow();
    void ShowPrizeScreen();
    // Fades out of this game into the next one.
    void GoToNextGame();
    // Whole seconds to the next tournament window; a whole period when the stored date has passed.
    int CountdownSeconds() const;
    // The stored game index, held to the games there are, so a damaged record neither overflows nor pays
    // past the final.
    int GameIndex() const;

    Platform::ComponentHandle<UI::Views::TournamentPopupView> _popup;
    Platform::ComponentHandle<UI::Views::TournamentWinScreenView> _prizeScreen;
    std::weak_ptr<UI::ViewModels::TournamentPopupViewModel> _popupViewModel;
};

}  // namespace Swishfall::GameStates

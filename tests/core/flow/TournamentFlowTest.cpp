/*
 * Plays tournaments through the real menu, ladder, match, lose and prize screens, and checks the
 * storage record against tables of expected values. A case boots at level 7 with a given record,
 * enters the tournament from the regular menu, then performs steps that press real buttons and
 * wait for the screen that should follow. The steps depend on each other: a win or a loss needs a
 * running level, a skip or restart needs the lose screen, and a claim needs the prize screen. The
 * shared test clock decides whether the tournament window is still open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/flow/states/TournamentState.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/game/LevelContext.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/controls/MainMenuNavButton.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/TournamentWinScreenView.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/tournament/TournamentPopupView.h"
#include "ui/screens/tournament/TournamentScreenRowView.h"

using SwishfallFlowTests::FlowFixture;

namespace {

// The player's actions as data, so that a table row can list them. NewWindow is the exception: it
// lets time pass and then enters again.
enum class Step { Enter, Buy, Continue, Win, Lose, Skip, Restart, Claim, Double, Return, NewWindow };

const char* NameOf(Step step) {
    switch (step) {
        case Step::Enter:
            return "enter";
        case Step::Buy:
            return "buy";
        case Step::Continue:
            return "continue";
        case Step::Win:
            return "win";
        case Step::Lose:
            return "lose";
        case Step::Skip:
            return "skip";
        case Step::Restart:
            return "restart";
        case Step::Claim:
            return "claim";
        case Step::Double:
            return "double";
        case Step::Return:
            return "return";
        case Step::NewWindow:
            return "new window";
    }
    // Reached only by a value outside the enumerators, since each of those returns above.
    return "?";
}

// What the record holds after a step.
struct Stored {
    bool Purchased = false;
    // Set by the fifth win, but also by a loss, so it means that the tournament is over rather
    // than won. Skipping a lost game clears it again, except after the final.
    bool Completed = false;
    // Games passed so far, which is also the zero-based index of the game to play next. It runs
    // from 0 to 5, and 5 means that no game is left.
    int GameIndex = 0;
    int Coins = 0;
    int Tickets = 0;
};

struct Move {
    Step Do;
    // The whole expected record, not the change made by the step, so values that must stay put are
    // checked too.
    Stored After;
};

struct TournamentCase {
    const char* Name;
    // The record at level 7 before the start.
    Stored Start;
    std::vector<Move> Moves;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of its raw bytes. It has to stay in the same namespace as the type.
void PrintTo(const TournamentCase& c, std::ostream* os) {
    *os << c.Name;
}

class TournamentFlowTest : public FlowFixture {
protected:
    Swishfall::GameStates::TournamentState& Tournament() { return entry->Tournament(); }
    // Compares addresses: the tournament is being played when the current game is the tournament
    // state object itself.
    bool InTournament() { return &Game() == &Tournament(); }

    void BootAtLevelSeven(const Stored& start) {
        Boot([this, &start](Swishfall::Services::Storage& record) {
            // Kept 24 hours ahead so that the date still lies in the future after a test moves the
            // clock on by 6 hours.
            record.MissionsRefreshDateTime.SetValue(clock->Now() + Platform::TimeSpan::FromHours(24));
            // Zero-based, so 6 is level 7.
            record.LevelIndex.SetValue(6);
            // The three popup flags are set so that these popups do not stand between the boot and
            // the regular menu.
            record.IgnoreTournamentUnlockedPopup.SetValue(true);
            record.ShowInitialTicketsPopup.SetValue(false);
            record.ShowPlayerUsernamePopup.SetValue(false);
            record.CoinsAmount.SetValue(start.Coins);
            record.TicketsAmount.SetValue(start.Tickets);
            record.TournamentPurchased.SetValue(start.Purchased);
            record.TournamentCompleted.SetValue(start.Completed);
            record.TournamentGameIndex.SetValue(start.GameIndex);
            // The window has 5 hours left, which fixes two numbers elsewhere: the ladder's timer
            // reads 05:00:00, and an advance of 6 hours is enough to end the window. Change them
            // together.
            record.TournamentRefreshDate.SetValue(clock->Now() + Platform::TimeSpan::FromHours(5));
        });
        ASSERT_TRUE(RunUntil([this] { return AtRegularMenu(); })) << "the menu never showed";
    }

    // A menu counts as the regular one only while the current game is not the tournament. Waiting
    // for this shows that the player has really left it.
    bool AtRegularMenu() { return !InTournament() && AtMenu(); }
    bool AtLadder() { return InTournament() && Tournament().Popup() != nullptr; }
    // What may follow a passed game: the ladder while games remain, the prize screen after the
    // final.
    bool AtLadderOrPrize() { return AtLadder() || (InTournament() && Tournament().PrizeScreen() != nullptr); }

    const Swishfall::UI::Views::TournamentPopupParts& Ladder() { return Tournament().Popup()->Parts(); }

    static void Press(Platform::UI::Button& button) {
        // Pressing through code would also work on a hidden button, so its visibility is asserted
        // first. The assertion returns from this helper alone, and the caller goes on unless it
        // checks for fatal failures.
        ASSERT_TRUE(button.Owner().ActiveInHierarchy()) << button.Owner().Name() << " is hidden";
        button.Press();
    }

    void Goals(bool player) {
        // Up to three baskets for one side. The state and the hoop are checked again before each
        // one, because a deciding basket may end the match and take the hoop away before the count
        // is reached.
        for (int i = 0; i < 3 && InTournament() && Game().Hoop() != nullptr; ++i) {
            // Hands the ball straight to the hoop, so no throw has to be aimed. Whose ball it is
            // decides who scores. The casts reach Ball() through the common Unit base for both
            // sides.
            Game().Hoop()->OnBall(
                player ? static_cast<Swishfall::Core::Basketball::Unit&>(*Game().Player()).Ball()
                       : static_cast<Swishfall::Core::Basketball::Unit&>(*Game().Bot()).Ball());
            RunSeconds(0.6F);
            // Waits for the score popup to go before the next basket. The result is not asserted;
            // if the limit of 200 runs out, the loop simply carries on.
            RunUntil([this] { return Game().ScorePopup() == nullptr; }, 200);
        }
    }

    // Performs one step and waits for the screen it leads to, so the next step can start at once.
    // Its assertions end only this call, which is why the table test wraps it in
    // ASSERT_NO_FATAL_FAILURE.
    void Do(Step step) {
        switch (step) {
            case Step::Enter: {
                // Entry is possible from the regular menu only. A step list must therefore leave
                // the tournament, by Return, Restart, Claim or Double, before it enters again.
                ASSERT_TRUE(AtRegularMenu());
                auto* button = Game()
                                   .MenuScreen()
                                   ->Parts()
                                   .TournamentButton->Owner()
                                   .GetComponent<Platform::UI::Button>();
                button->Press();
                ASSERT_TRUE(RunUntil([this] { return AtLadder(); })) << "the ladder never showed";
                return;
            }
            case Step::NewWindow:
                // Six hours exceed the five that the boot leaves on the window, so the entry that
                // follows meets a new one.
                clock->Advance(Platform::TimeSpan::FromHours(6));
                Do(Step::Enter);
                return;
            // A paid entry costs 300 coins and starts the first game directly, so a Win or Lose
            // may follow without a Continue. Nothing is asserted about the level here, because one
            // test presses this button with too few coins and expects no game.
            case Step::Buy:
                Press(*Ladder().BuyButton);
                return;
            case Step::Continue:
                Press(*Ladder().ContinueButton);
                ASSERT_TRUE(Game().IsLevelRunning());
                return;
            case Step::Win:
                ASSERT_TRUE(Game().IsLevelRunning());
                Goals(true);
                // Either screen is accepted, as the step does not know which game was played. The
                // record compared afterwards tells the two apart.
                ASSERT_TRUE(RunUntil([this] { return AtLadderOrPrize(); }))
                    << "no ladder or prize after the win";
                return;
            case Step::Lose:
                ASSERT_TRUE(Game().IsLevelRunning());
                // The bot scores instead. The loss is stored as soon as the lose screen shows,
                // before the player has chosen between skipping and restarting.
                Goals(false);
                ASSERT_TRUE(RunUntil([this] { return Game().LoseScreen() != nullptr; })) << "no lose screen";
                return;
            case Step::Skip:
                // A skip spends a ticket if there is one and otherwise plays an advert, so the
                // same press works with 1 ticket or 0. The game counts as passed: index 0 becomes
                // 1, and the tournament is open again.
                Press(*Game().LoseScreen()->Parts().SkipButton);
                ASSERT_TRUE(RunUntil([this] { return AtLadderOrPrize(); }))
                    << "no ladder or prize after the skip";
                return;
            case Step::Restart:
                Press(*Game().LoseScreen()->Parts().RestartButton);
                // A restart here does not replay the lost game. It leads out to the regular menu,
                // and the tournament stays completed.
                ASSERT_TRUE(RunUntil([this] { return AtRegularMenu(); })) << "restart did not leave";
                return;
            // Both buttons pay the prize and lead back to the menu: Claim adds 1000 coins, Double
            // adds 2000.
            case Step::Claim:
            case Step::Double: {
                auto* prize = Tournament().PrizeScreen();
                ASSERT_NE(prize, nullptr);
                Press(step == Step::Claim ? *prize->Parts().ClaimButton : *prize->Parts().DoubleButton);
                ASSERT_TRUE(RunUntil([this] { return AtRegularMenu(); })) << "the prize did not lead back";
                return;
            }
            case Step::Return:
                Press(*Ladder().ReturnButton);
                ASSERT_TRUE(RunUntil([this] { return AtRegularMenu(); })) << "return did not leave";
                return;
        }
    }

    Stored Read() {
        // Aggregate initialisation goes by position, so this order has to match the fields of
        // Stored. A swap of the two flags, or of two of the numbers, would still compile.
        return {Record().TournamentPurchased.Value(), Record().TournamentCompleted.Value(),
                Record().TournamentGameIndex.Value(), Record().CoinsAmount.Value(),
                Record().TicketsAmount.Value()};
    }
};

// Adds the table parameter to the shared fixture, so the plain TEST_F tests can use the same steps
// without having one.
class TournamentTableTest : public TournamentFlowTest, public testing::WithParamInterface<TournamentCase> {};

}  // namespace

TEST_P(TournamentTableTest, TheRecordHoldsTheTournamentAfterEveryStep) {
    const TournamentCase& c = GetParam();
    BootAtLevelSeven(c.Start);
    Do(Step::Enter);
    for (std::size_t i = 0; i < c.Moves.size(); ++i) {
        const Move& move = c.Moves[i];
        // Names the step in each failure message, counting from 1. The same action can occur
        // several times in one case, so its name alone would not be enough.
        SCOPED_TRACE(std::string("step ") + std::to_string(i + 1) + ": " + NameOf(move.Do));
        // Stops the case at the first step that breaks. Without it the later steps would run from
        // the wrong screen and could dereference views that are not there.
        ASSERT_NO_FATAL_FAILURE(Do(move.Do));
        // The fields are compared with EXPECT, so one failed step reports each field that differs
        // rather than just the first.
        const Stored now = Read();
        EXPECT_EQ(now.Purchased, move.After.Purchased);
        EXPECT_EQ(now.Completed, move.After.Completed);
        EXPECT_EQ(now.GameIndex, move.After.GameIndex);
        EXPECT_EQ(now.Coins, move.After.Coins);
        EXPECT_EQ(now.Tickets, move.After.Tickets);
    }
    EXPECT_EQ(Record().LevelIndex.Value(), 6) << "a tournament never advances the level";
    EXPECT_EQ(Record().MissionsStats.CompletedLevelsCount.Value(), 0) << "nor counts a completed level";
    EXPECT_EQ(Record().PendingLevelReward.Value(), 0) << "no prize is left to pay at the next start";
}

// Winning game n pays n times 100 coins. With 400 coins the entry leaves 100, then the five wins
// give 200, 400, 700, 1100 and 1600, and the claim makes 2600. A skipped game before the final
// pays nothing: the coins stay at 0 while the index moves on. A skipped final does pay its 500,
// and doubling the prize then gives 2500. Entering again after the end shows the finished
// tournament and charges nothing.
INSTANTIATE_TEST_SUITE_P(Tournaments, TournamentTableTest,
                         testing::Values(TournamentCase{"buy_and_win_every_game",
                                                        {false, false, 0, 400, 1},
                                                        {{Step::Buy, {true, false, 0, 100, 1}},
                                                         {Step::Win, {true, false, 1, 200, 1}},
                                                         {Step::Continue, {true, false, 1, 200, 1}},
                                                         {Step::Win, {true, false, 2, 400, 1}},
                                                         {Step::Continue, {true, false, 2, 400, 1}},
                                                         {Step::Win, {true, false, 3, 700, 1}},
                                                         {Step::Continue, {true, false, 3, 700, 1}},
                                                         {Step::Win, {true, false, 4, 1100, 1}},
                                                         {Step::Continue, {true, false, 4, 1100, 1}},
                                                         {Step::Win, {true, true, 5, 1600, 1}},
                                                         {Step::Claim, {true, true, 5, 2600, 1}},
                                                         {Step::Enter, {true, true, 5, 2600, 1}},
                                                         {Step::Return, {true, true, 5, 2600, 1}}}},
                                         TournamentCase{"lost_game_restarted_ends_the_tournament",
                                                        {false, false, 0, 300, 1},
                                                        {{Step::Buy, {true, false, 0, 0, 1}},
                                                         {Step::Win, {true, false, 1, 100, 1}},
                                                         {Step::Continue, {true, false, 1, 100, 1}},
                                                         {Step::Lose, {true, true, 1, 100, 1}},
                                                         {Step::Restart, {true, true, 1, 100, 1}},
                                                         {Step::Enter, {true, true, 1, 100, 1}}}},
                                         TournamentCase{"lost_game_skipped_with_a_ticket",
                                                        {false, false, 0, 300, 1},
                                                        {{Step::Buy, {true, false, 0, 0, 1}},
                                                         {Step::Lose, {true, true, 0, 0, 1}},
                                                         {Step::Skip, {true, false, 1, 0, 0}},
                                                         {Step::Continue, {true, false, 1, 0, 0}},
                                                         {Step::Win, {true, false, 2, 200, 0}}}},
                                         TournamentCase{"lost_game_skipped_with_an_advert",
                                                        {true, false, 2, 0, 0},
                                                        {{Step::Continue, {true, false, 2, 0, 0}},
                                                         {Step::Lose, {true, true, 2, 0, 0}},
                                                         {Step::Skip, {true, false, 3, 0, 0}}}},
                                         TournamentCase{"lost_final_skipped_counts_as_won",
                                                        {true, false, 4, 0, 1},
                                                        {{Step::Continue, {true, false, 4, 0, 1}},
                                                         {Step::Lose, {true, true, 4, 0, 1}},
                                                         {Step::Skip, {true, true, 5, 500, 0}},
                                                         {Step::Double, {true, true, 5, 2500, 0}}}},
                                         TournamentCase{"a_new_window_starts_a_new_tournament",
                                                        {true, true, 3, 500, 1},
                                                        {{Step::Return, {true, true, 3, 500, 1}},
                                                         {Step::NewWindow, {false, false, 0, 500, 1}},
                                                         {Step::Buy, {true, false, 0, 200, 1}}}}),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

struct LadderCase {
    const char* Name;
    Stored Start;
    int Current;  // -1: no stage
    // The number of rows, counted from the first, that show their reward as won.
    int Won;
    bool Buy, Continue;
};

void PrintTo(const LadderCase& c, std::ostream* os) {
    *os << c.Name;
}

class TournamentLadderTest : public TournamentFlowTest, public testing::WithParamInterface<LadderCase> {};

}  // namespace

TEST_P(TournamentLadderTest, TheLadderShowsWhereThePlayerStandsAndWhatIsOffered) {
    const LadderCase& c = GetParam();
    BootAtLevelSeven(c.Start);
    Do(Step::Enter);
    // With Current 3 and Won 3, the player icon is on row 3 alone and the rewards on rows 0, 1 and
    // 2. A Current of -1 matches no row, so the icon has to be off on all five.
    for (int i = 0; i < 5; ++i) {
        const auto& row = *Ladder().Rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.PlayerIcon().ActiveSelf(), i == c.Current) << "stage " << i;
        EXPECT_EQ(row.RewardIcon().ActiveSelf(), i < c.Won) << "stage " << i;
    }
    // Buy and Continue are not on offer together: an unpaid tournament shows the first, a paid one
    // still running shows the second, and a finished one shows neither.
    EXPECT_EQ(Ladder().BuyButton->Owner().ActiveSelf(), c.Buy);
    EXPECT_EQ(Ladder().ContinueButton->Owner().ActiveSelf(), c.Continue);
    EXPECT_TRUE(Ladder().ReturnButton->Owner().ActiveSelf()) << "return is always offered";
    EXPECT_TRUE(Ladder().ReturnButton->AnswersBack);
    EXPECT_EQ(Ladder().TimerText->GetText(), "05:00:00") << "the time to the stored refresh date";
}

// The last two cases are both purchased and completed and differ only in the index: 5 lights all
// the rewards, 2 lights two. Neither places the player on a stage.
INSTANTIATE_TEST_SUITE_P(
    Ladders, TournamentLadderTest,
    testing::Values(LadderCase{"fresh", {false, false, 0, 400, 1}, 0, 0, true, false},
                    LadderCase{"fourth_game", {true, false, 3, 400, 1}, 3, 3, false, true},
                    LadderCase{"all_won", {true, true, 5, 400, 1}, -1, 5, false, false},
                    LadderCase{"knocked_out", {true, true, 2, 400, 1}, -1, 2, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TournamentFlowTest, TheMenuButtonEntersTheCurrentStageOnItsOwnPlayground) {
    // Two games are passed, so the third is next. That one game appears below as the label
    // "Quarter", as child 2 of the playgrounds and as "tournament 3" in the reported start.
    BootAtLevelSeven({true, false, 2, 400, 1});
    Do(Step::Enter);
    EXPECT_EQ(sdk.Interstitials, std::vector<std::string>{"enter_tournament_state"});
    EXPECT_EQ(Game().InGameScreen()->Parts().LevelText->GetText(), "Quarter");
    EXPECT_EQ(Game().MenuScreen(), nullptr) << "the ladder takes the menu's place";
    const Platform::Transform* stage = &Game().Hoop()->Owner().GetTransform();
    // Climbs from the hoop until the parent is the playgrounds' root, which leaves stage at the
    // root's direct child. If the hoop does not hang under that root, the climb ends at an object
    // without a parent, and the next assertion fails.
    while (stage->Parent() != nullptr && stage->Parent()->Owner().Name() != "TournamentPlaygrounds") {
        stage = stage->Parent();
    }
    ASSERT_NE(stage->Parent(), nullptr) << "played in place, not copied";
    // Compares addresses, so a copy of the playground would not pass.
    EXPECT_EQ(&stage->Parent()->GetChild(2), stage) << "the third game's own playground";
    EXPECT_FALSE(stage->Parent()->GetChild(1).Owner().ActiveSelf()) << "the other games' stay off";
    Do(Step::Continue);
    EXPECT_EQ(sdk.Starts, std::vector<std::string>{"tournament 3"});
    EXPECT_EQ(Game().BoosterTrigger(), nullptr) << "no booster in a tournament";
}

TEST_F(TournamentFlowTest, AnEntryTheBalanceCannotPayLeavesTheLadderOpenWithItsClockRunning) {
    // One coin short of the entry price of 300.
    BootAtLevelSeven({false, false, 0, 299, 1});
    Do(Step::Enter);
    const std::string before = Ladder().TimerText->GetText();
    Do(Step::Buy);
    EXPECT_EQ(Read().Coins, 299);
    EXPECT_FALSE(Read().Purchased);
    EXPECT_FALSE(Game().IsLevelRunning());
    ASSERT_TRUE(AtLadder());
    // A little over a second, so that a timer showing whole seconds has to change at least once.
    RunSeconds(1.1F);
    EXPECT_NE(Ladder().TimerText->GetText(), before) << "the countdown goes on";
}

TEST_F(TournamentFlowTest, TheWonFinalKeepsItsPrizeUntilTheScreenPaysIt) {
    // Four games are passed and the final is next. The coins start at 0, so the sums below are
    // purely what is paid.
    BootAtLevelSeven({true, false, 4, 0, 1});
    Do(Step::Enter);
    Do(Step::Continue);
    Do(Step::Win);
    ASSERT_NE(Tournament().PrizeScreen(), nullptr);
    // The final's own 500 are paid at once, while the prize of 1000 is only noted as pending.
    // Claiming moves it over: 500 becomes 1500 and the pending amount returns to 0, so it cannot
    // be paid twice.
    EXPECT_EQ(Read().Coins, 500);
    EXPECT_EQ(Record().PendingLevelReward.Value(), 1000)
        << "a run ended here has the prize paid at its next start";
    Do(Step::Claim);
    EXPECT_EQ(Read().Coins, 1500);
    EXPECT_EQ(Record().PendingLevelReward.Value(), 0) << "claimed: the next start pays nothing more";
}

namespace {

struct WindowCase {
    const char* Name;
    Stored Start;
    // The button pressed after the window has ended: Buy, or else Continue.
    Step Press;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.Name;
}

class TournamentWindowTest : public TournamentFlowTest, public testing::WithParamInterface<WindowCase> {};

}  // namespace

TEST_P(TournamentWindowTest, AWindowThatEndsWhileTheLadderIsOpenIsNeitherPaidForNorPlayed) {
    const WindowCase& c = GetParam();
    BootAtLevelSeven(c.Start);
    Do(Step::Enter);
    // The clock passes the refresh date while the ladder stays open, so its buttons still belong
    // to the old window.
    clock->Advance(Platform::TimeSpan::FromHours(6));
    // Presses the button directly, because Do(Step::Continue) would assert a running level, and
    // here none may start.
    Press(c.Press == Step::Buy ? *Ladder().BuyButton : *Ladder().ContinueButton);
    EXPECT_FALSE(Game().IsLevelRunning());
    // The old ladder must first be seen to go. Waiting only for a ladder would succeed at once on
    // the one that is still open.
    ASSERT_TRUE(RunUntil([this] { return !AtLadder(); })) << "the ladder stayed";
    ASSERT_TRUE(RunUntil([this] { return AtLadder(); })) << "the tournament was not entered again";
    const Stored now = Read();
    EXPECT_FALSE(now.Purchased);
    EXPECT_FALSE(now.Completed);
    // The continue case starts at game 3 with its entry paid; the new window drops both.
    EXPECT_EQ(now.GameIndex, 0);
    EXPECT_EQ(now.Coins, 400) << "nothing paid for the window that ended";
    EXPECT_TRUE(Ladder().BuyButton->Owner().ActiveSelf()) << "the new window's entry is offered";
    EXPECT_EQ(Game().InGameScreen()->Parts().LevelText->GetText(), "Last 32");
}

// One case for each button that could start a game from an outdated ladder. Both hold 400 coins,
// enough for an entry, so a lack of money cannot be what prevents it.
INSTANTIATE_TEST_SUITE_P(Windows, TournamentWindowTest,
                         testing::Values(WindowCase{"buy", {false, false, 0, 400, 1}, Step::Buy},
                                         WindowCase{"continue", {true, false, 3, 400, 1}, Step::Continue}),
                         [](const auto& info) { return std::string(info.param.Name); });

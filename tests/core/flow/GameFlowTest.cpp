/*
 * Plays whole duels through the running game and checks both what the screens show and what the
 * stored record holds afterwards. A test boots the game, sometimes with a callback that edits the
 * record first, waits for the menu, starts the duel through the menu's dispatcher and scores by
 * handing a ball straight to the hoop. It then moves time on with RunSeconds or RunUntil and reads
 * the screens, the record and the tallies kept by sdk. Screens are reached through Game() and are
 * null while closed, so waits and null checks come before their parts are used. The loss, menu and
 * zoom suites run one script over a table of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "FlowFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/BoosterTrigger.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/offers/OffersContainer.h"
#include "meta/gui/ScreenFader.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/controls/MainMenuNavButton.h"
#include "ui/controls/MenuScreenStartDispatcher.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/offers/OfferPopupView.h"
#include "ui/screens/offers/OfferTimerView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"

using SwishfallFlowTests::FlowFixture;

namespace {

// The ASSERT macros return only from the function they stand in, so the helpers that use them have
// to return void.
class GameFlowTest : public FlowFixture {
protected:
    void StartDuel() {
        // The dispatcher is reached through the menu screen, which is null once a duel has
        // started, so the menu has to be up first.
        ASSERT_TRUE(RunUntil([this] { return AtMenu(); })) << "the menu never showed";
        Game().MenuScreen()->Parts().StartDispatcher->OnStart();
        ASSERT_TRUE(Game().IsLevelRunning());
    }
    // A ball through the ring as the hoop reports it; the goals are spaced past the double-count guard.
    void PlayerGoal() {
        // The wait comes after the ball, so tests that must look at the very moment of a goal call
        // OnBall themselves instead of this helper.
        Game().Hoop()->OnBall(Game().Player()->Ball());
        RunSeconds(0.6F);
    }
    // LossTest calls this three times in a row, with no wait for a popup between, and expects one
    // recorded failure.
    void BotGoal() {
        Game().Hoop()->OnBall(Game().Bot()->Ball());
        RunSeconds(0.1F);
    }
    // Passes when no popup is open, so it can also be called before the first goal, as the play
    // time test does in its loop.
    void WaitForScorePopupToClose() {
        ASSERT_TRUE(RunUntil([this] { return Game().ScorePopup() == nullptr; }, 200));
    }
    // The in-game screen exists under the menu too, so the caption can be read before a duel
    // starts. It shows the level index plus one: index 0 reads "关卡 1".
    std::string LevelCaption() { return Game().InGameScreen()->Parts().LevelText->GetText(); }
};

// Follows one win from the start tap to the next level's menu. The order of the checks is the
// point: level and pending reward change on the winning ball, the shown balance after the coins
// have flown, and the stored balance last.
TEST_F(GameFlowTest, AFirstWinPaysTheLevelRewardAndLoadsLevelTwo) {
    Boot();
    // The payment is checked as a difference from this value, so the test does not depend on the
    // balance a new record starts with.
    const int coins = Record().CoinsAmount.Value();
    StartDuel();
    EXPECT_EQ(LevelCaption(), "关卡 1");
    EXPECT_EQ(sdk.Starts, std::vector<std::string>{"regular 1"});
    EXPECT_EQ(Game().MenuScreen(), nullptr) << "the start tap closes the menu";

    PlayerGoal();
    PlayerGoal();
    WaitForScorePopupToClose();
    // Handed over directly, without PlayerGoal's 0.6 s, so the checks below see the record before
    // any time has passed since the winning ball.
    Game().Hoop()->OnBall(Game().Player()->Ball());
    EXPECT_EQ(Record().LevelIndex.Value(), 1) << "the level advances at the winning ball";
    EXPECT_EQ(Record().PendingLevelReward.Value(), 50) << "a kill from here on keeps the reward";
    EXPECT_EQ(sdk.Completed, 1);
    EXPECT_EQ(Record().MissionsStats.CompletedLevelsCount.Value(), 1);
    EXPECT_EQ(Record().MissionsStats.PassLevelBeforeBotScoresBall.Value(), 1);
    // The two waits bracket the delay: 1.1 s is still short of 1.2 s, and 1.1 + 0.2 = 1.3 s is
    // past it.
    RunSeconds(1.1F);
    EXPECT_EQ(Game().WinScreen(), nullptr) << "the win screen waits 1.2 s";
    RunSeconds(0.2F);
    ASSERT_NE(Game().WinScreen(), nullptr);

    Platform::UI::Button& skip = *Game().WinScreen()->Parts().SkipButton;
    EXPECT_FALSE(skip.Owner().ActiveInHierarchy()) << "skip shows only after 3 s";
    RunSeconds(3.1F);
    ASSERT_TRUE(skip.Owner().ActiveInHierarchy());
    skip.Press();
    EXPECT_EQ(Record().CoinsAmount.Value(), coins) << "the coins arrive after they have flown";
    // This moment has to fall between two events: the text has finished counting up, but the
    // record is not yet paid. After a further 0.2 s, 1.62 s from the press, the payment must be
    // in.
    RunSeconds(1.42F);
    EXPECT_EQ(Game().WinScreen()->Parts().CoinsText->GetText(), std::to_string(coins + 50))
        << "the balance counts up as the coins land";
    EXPECT_EQ(Record().CoinsAmount.Value(), coins) << "shown before it is paid";
    RunSeconds(0.2F);
    EXPECT_EQ(Record().CoinsAmount.Value(), coins + 50);
    EXPECT_EQ(Record().MissionsStats.CollectedCoinsCount.Value(), 50) << "the coin watcher counts the gain";
    EXPECT_EQ(Record().PendingLevelReward.Value(), 0) << "the next start must not pay it again";

    // Nothing more is pressed: after the skip the game goes on to the next level's menu by itself.
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    EXPECT_EQ(LevelCaption(), "关卡 2");
    EXPECT_EQ(Record().LevelIndex.Value(), 1);
    EXPECT_EQ(Record().CoinsAmount.Value(), coins + 50) << "paid once";
    // Loading a second level must not initialise the sdk again.
    EXPECT_EQ(sdk.Initialized, 1);
}

TEST_F(GameFlowTest, TheSecondGoalPausesTheDuelUntilTheScorePopupCloses) {
    Boot();
    StartDuel();
    PlayerGoal();
    EXPECT_EQ(Game().ScorePopup(), nullptr);
    // No time passes after this ball, so the popup and the pause must be there as soon as the call
    // returns.
    Game().Hoop()->OnBall(Game().Player()->Ball());
    ASSERT_NE(Game().ScorePopup(), nullptr);
    EXPECT_TRUE(Swishfall::Pause::IsEnabled());
    EXPECT_EQ(Game().ScorePopup()->PlayerScoreText().GetText(), "2");
    EXPECT_EQ(Game().ScorePopup()->EnemyScoreText().GetText(), "0");

    // Frozen: no physics step while paused, and a press does not start aiming.
    Platform::PhysicsWorld& physics = engine.Scenes().GetActiveScene().Physics();
    // The step count serves as the clock of the physics: equal before and after half a second
    // means nothing was simulated, and a higher count later proves that the pause has ended.
    const std::int64_t steps = physics.StepCount();
    engine.GetInput().PointerDown({270, 300});
    RunSeconds(0.5F);
    EXPECT_EQ(physics.StepCount(), steps);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0F) << "no slow motion: the press was ignored";
    // Released before the popup closes, so no held press is carried into the running duel.
    engine.GetInput().PointerUp();

    WaitForScorePopupToClose();
    EXPECT_FALSE(Swishfall::Pause::IsEnabled());
    RunSeconds(0.1F);
    EXPECT_GT(physics.StepCount(), steps) << "stepping again once the popup closed";
    // The popup shows goals while the in-game screen shows points, at 10 a goal: 2 goals read "2"
    // there and "20" here.
    EXPECT_EQ(Game().InGameScreen()->Parts().ScoreText->GetText(), "20");
}

// Both calls are made with no frame between them, so the second falls inside the delay. Goals and
// points are separate values, and each must have counted one ball: 1 goal, 10 points.
TEST_F(GameFlowTest, TwoPlayerBallsWithinTheDetectionDelayCountOnce) {
    Boot();
    StartDuel();
    Game().Hoop()->OnBall(Game().Player()->Ball());
    Game().Hoop()->OnBall(Game().Player()->Ball());
    EXPECT_EQ(Game().LevelContext()->PlayerInfo.Balls->Value(), 1);
    EXPECT_EQ(Game().LevelContext()->PlayerScore->Value(), 10);
}

// Both skip values press the same button. Whether a ticket or an advert pays for the skip follows
// from the number of tickets in the case, not from this choice.
enum class AfterLoss { Restart, SkipWithTicket, SkipWithAdvert };

// Tickets is the balance written at boot, and the After values are what the record must hold at
// the next menu. With 1 ticket a skip leaves 0 tickets, level index 1 and no adverts; with 0
// tickets it leaves 0, index 1 and one advert.
struct LossCase {
    const char* Name;
    AfterLoss Choice;
    int Tickets;
    int LevelIndexAfter;
    int TicketsAfter;
    int Adverts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it must stay in the namespace of LossCase.
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.Name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LossTest : public GameFlowTest, public testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, TheLoseScreenRestartsOrSkipsTheLevel) {
    const LossCase& c = GetParam();
    Boot([&c](Swishfall::Services::Storage& record) { record.TicketsAmount.SetValue(c.Tickets); });
    StartDuel();
    BotGoal();
    BotGoal();
    BotGoal();
    EXPECT_EQ(sdk.Failed, 1);
    EXPECT_EQ(Record().LevelIndex.Value(), 0);
    ASSERT_TRUE(RunUntil([this] { return Game().LoseScreen() != nullptr; }, 120));
    const auto& parts = Game().LoseScreen()->Parts();
    // The two icons exclude each other: one ticket or more shows the ticket, none shows the
    // advert's icon.
    EXPECT_EQ(parts.TicketIcon->ActiveSelf(), c.Tickets > 0);
    EXPECT_EQ(parts.RvIcon->ActiveSelf(), c.Tickets == 0);
    if (c.Choice == AfterLoss::Restart) {
        parts.RestartButton->Press();
    } else {
        parts.SkipButton->Press();
    }
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    // Compared only at the next menu, when the choice has taken effect. A restart must leave level
    // index and tickets as they were.
    EXPECT_EQ(Record().LevelIndex.Value(), c.LevelIndexAfter);
    EXPECT_EQ(Record().TicketsAmount.Value(), c.TicketsAfter);
    EXPECT_EQ(static_cast<int>(sdk.Adverts.size()), c.Adverts);
    EXPECT_EQ(Record().MissionsStats.CompletedLevelsCount.Value(), 0)
        << "a skipped loss is not a completed level";
}

INSTANTIATE_TEST_SUITE_P(Choices, LossTest,
                         testing::Values(LossCase{"Restart", AfterLoss::Restart, 1, 0, 1, 0},
                                         LossCase{"SkipWithTicket", AfterLoss::SkipWithTicket, 1, 1, 0, 0},
                                         LossCase{"SkipWithAdvert", AfterLoss::SkipWithAdvert, 0, 1, 0, 1}),
                         [](const testing::TestParamInfo<LossCase>& info) {
                             // The result becomes part of the test's name, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.Name);
                         });

// Level three is stored as index 2. The tickets are followed all the way: 0 at boot, 4 after the
// gift, 3 once the booster is taken.
TEST_F(GameFlowTest, LevelThreeGivesTicketsAndOffersABoosterThatRunsForFourMinutes) {
    Boot([](Swishfall::Services::Storage& record) {
        record.LevelIndex.SetValue(2);
        record.TicketsAmount.SetValue(0);
    });
    ASSERT_TRUE(RunUntil([this] { return Game().TicketsPopup() != nullptr; }));
    Game().TicketsPopup()->RvButton().Press();
    EXPECT_EQ(Record().TicketsAmount.Value(), 4);
    EXPECT_FALSE(Record().ShowInitialTicketsPopup.Value()) << "the gift is given once";
    RunSeconds(0.1F);
    EXPECT_EQ(Game().TicketsPopup(), nullptr);

    StartDuel();
    ASSERT_NE(Game().BoosterTrigger(), nullptr);
    EXPECT_TRUE(Game().BoosterTrigger()->Owner().ActiveSelf()) << "every third level offers a booster";
    // The test does not choose the booster, so it reads here which one was offered and later
    // checks that one's timer and state.
    ASSERT_TRUE(Game().OfferedBooster().has_value());
    const auto* pickup = Game().BoosterTrigger()->Owner().GetComponent<Platform::ShapeRenderer>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->Overlay) << "the pickup shows the offered booster's picture";

    // Claiming hides the pickup and pauses the duel. The pause lasts until the offer is answered,
    // which the press on the take button does below.
    Game().BoosterTrigger()->Claimed();
    EXPECT_FALSE(Game().BoosterTrigger()->Owner().ActiveSelf());
    ASSERT_NE(Game().OfferPopup(), nullptr);
    EXPECT_TRUE(Swishfall::Pause::IsEnabled());
    EXPECT_TRUE(Game().OfferPopup()->Parts().TicketIcon->ActiveSelf());
    Game().OfferPopup()->Parts().TakeButton->Press();
    EXPECT_EQ(Record().TicketsAmount.Value(), 3);
    // This flag is what keeps later levels from offering a booster; the next test starts with it
    // set.
    EXPECT_TRUE(Record().BlockOffers.Value());
    EXPECT_FALSE(Swishfall::Pause::IsEnabled());
    EXPECT_TRUE(sdk.Adverts.empty()) << "a ticket replaces the advert";

    const auto& screen = Game().InGameScreen()->Parts();
    Swishfall::UI::Views::OfferTimerView* timer = nullptr;
    switch (*Game().OfferedBooster()) {
        case Swishfall::Core::Offers::OfferType::Armor:
            timer = screen.ArmorOfferView;
            EXPECT_TRUE(Game().Offers()->Armor().IsActive());
            break;
        case Swishfall::Core::Offers::OfferType::Ghost:
            timer = screen.GhostOfferView;
            EXPECT_TRUE(Game().Offers()->Ghost().IsActive());
            break;
        case Swishfall::Core::Offers::OfferType::Trajectory:
            timer = screen.TrajectoryOfferView;
            EXPECT_TRUE(Game().Offers()->Trajectory().IsActive());
            break;
    }
    EXPECT_TRUE(timer->Owner().ActiveSelf());
    EXPECT_EQ(timer->Text().GetText(), "4:00");
    // Slightly more than one second, so that the countdown has surely passed from 4:00 to 3:59 but
    // not yet to 3:58.
    RunSeconds(1.05F);
    EXPECT_EQ(timer->Text().GetText(), "3:59");
}

// Uses level index 2, where the test above does get an offer, so the blocking flag is what makes
// the difference. The trigger object still exists in the level; it is only inactive.
TEST_F(GameFlowTest, NoBoosterIsOfferedAgainUntilAWin) {
    Boot([](Swishfall::Services::Storage& record) {
        record.LevelIndex.SetValue(2);
        record.BlockOffers.SetValue(true);
        record.ShowInitialTicketsPopup.SetValue(false);
    });
    StartDuel();
    EXPECT_FALSE(Game().BoosterTrigger()->Owner().ActiveSelf());
    EXPECT_FALSE(Game().OfferedBooster().has_value());
}

}  // namespace

namespace {

// LevelIndex counts from zero, so the level number is one higher: skins open at level 3, missions
// at 5 and the tournament at 7.
struct MenuCase {
    int LevelIndex;
    bool Skins;
    bool Missions;
    bool Tournament;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << "level index " << c.LevelIndex;
}

class MenuUnlockTest : public FlowFixture, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuUnlockTest, NavigationButtonsUnlockByLevelNumber) {
    const MenuCase& c = GetParam();
    Boot([&c](Swishfall::Services::Storage& record) {
        record.LevelIndex.SetValue(c.LevelIndex);
        // At these levels the tickets popup could otherwise open over the menu.
        record.ShowInitialTicketsPopup.SetValue(false);
    });
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    const auto& parts = Game().MenuScreen()->Parts();
    EXPECT_EQ(parts.SkinsShopButton->IsActive(), c.Skins);
    EXPECT_EQ(parts.MissionsButton->IsActive(), c.Missions);
    EXPECT_EQ(parts.TournamentButton->IsActive(), c.Tournament);
    // The store is expected at each level in the table, so it has no column of its own.
    EXPECT_TRUE(parts.StoreButton->Owner().ActiveSelf());
}

// The first row sits just below the first unlock, and the others sit exactly on the index where
// one more button opens.
INSTANTIATE_TEST_SUITE_P(Levels, MenuUnlockTest,
                         testing::Values(MenuCase{1, false, false, false}, MenuCase{2, true, false, false},
                                         MenuCase{4, true, true, false}, MenuCase{6, true, true, true}));

// PlayerBalls is the number of goals scored before the throw. Three goals win, so 2 makes the
// thrown ball the deciding one and 1 does not.
struct ZoomCase {
    const char* Name;
    int PlayerBalls;
    // From the hoop's centre, and the throw's angle away from the line to the centre, in degrees.
    Platform::Vector2 Offset;
    float AngleOffLine;
    bool Zooms;
};

// GoogleTest prints a parameter through its stream operator when it has one, so a failed case
// shows its name.
std::ostream& operator<<(std::ostream& out, const ZoomCase& c) {
    return out << c.Name;
}

class ZoomTest : public GameFlowTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, ADecisiveThrowFromAboveZoomsForTwoRealSeconds) {
    const ZoomCase& c = GetParam();
    Boot();
    StartDuel();
    for (int i = 0; i < c.PlayerBalls; ++i) {
        PlayerGoal();
    }
    // The second goal pauses the duel behind its popup, and the throw has to come after that
    // pause.
    WaitForScorePopupToClose();
    Swishfall::Core::Basketball::Hoop& hoop = *Game().Hoop();
    const Platform::Vector3 centre = hoop.Center();
    const Platform::Vector2 from{centre.x + c.Offset.x, centre.y + c.Offset.y};
    // The angle of the line from the throw's start to the centre, turned by the case's offset.
    // From (-3, 2) it is atan2(-2, 3), about -33.7 degrees; with 10 degrees added the throw goes
    // at about -23.7.
    const float toHoop = std::atan2(-c.Offset.y, -c.Offset.x) + c.AngleOffLine * 3.14159265F / 180.0F;
    // Reports a throw with its start and a direction of length one, taken from the cosine and sine
    // of the angle. One frame runs before the result is read.
    Game().Player()->Ball().OnThrow(from, Platform::Vector2{std::cos(toHoop), std::sin(toHoop)});
    engine.RunFrames(1);

    // Without a zoom, all three things it would change must still have their normal values: time
    // scale, screen controls and camera priority.
    if (!c.Zooms) {
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0F);
        EXPECT_TRUE(frontend.Events().Enabled());
        EXPECT_EQ(hoop.VirtualCamera().Priority, 0);
        return;
    }
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), Swishfall::GameStates::GameState::ZOOM_TIME_SCALE);
    EXPECT_FALSE(frontend.Events().Enabled()) << "screen controls ignore the pointer during the zoom";
    EXPECT_EQ(hoop.VirtualCamera().Priority, Swishfall::GameStates::GameState::ZOOM_CAMERA_PRIORITY);
    // Real seconds: at a quarter speed, game time has moved only half a second when it ends.
    const double gameStart = Platform::Time::Elapsed();
    RunSeconds(1.9F);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.25F) << "still zooming after 1.9 real seconds";
    RunSeconds(0.2F);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0F);
    EXPECT_TRUE(frontend.Events().Enabled());
    EXPECT_EQ(hoop.VirtualCamera().Priority, 0);
    // Of the 2.1 s that ran, 2.0 went at a quarter speed and 0.1 at full speed: 0.5 + 0.1 = 0.6 s
    // of game time, with 0.05 s allowed for frame rounding.
    EXPECT_NEAR(Platform::Time::Elapsed() - gameStart, 2.0 * 0.25 + 0.1, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, ZoomTest,
    testing::Values(ZoomCase{"straight_at_the_hoop_from_above", 2, {-3.0F, 2.0F}, 0.0F, true},
                    ZoomCase{"a_little_off_the_line", 2, {-3.0F, 2.0F}, 10.0F, true},
                    ZoomCase{"far_off_the_line", 2, {-3.0F, 2.0F}, 90.0F, false},
                    ZoomCase{"from_below_the_hoop", 2, {-3.0F, -1.0F}, 0.0F, false},
                    ZoomCase{"not_the_deciding_ball", 1, {-3.0F, 2.0F}, 0.0F, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GameFlowTest, TheProfileButtonAnswersOnlyBeforeTheDuelStarts) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    // The button belongs to the in-game screen, which stays through the profile's opening and
    // closing and the start of the duel, so one reference serves the whole test.
    Platform::UI::Button& profile = *Game().InGameScreen()->Parts().PlayerProfileButton;
    profile.Press();
    ASSERT_NE(Game().PlayerInfoScreen(), nullptr);
    Swishfall::UI::Views::PlayerInfoScreenView* first = Game().PlayerInfoScreen();
    profile.Press();
    EXPECT_EQ(Game().PlayerInfoScreen(), first) << "one profile at a time";
    first->Parts().CloseButton->Press();
    RunSeconds(0.1F);
    EXPECT_EQ(Game().PlayerInfoScreen(), nullptr);
    EXPECT_TRUE(AtMenu()) << "closing returns to the menu";
    StartDuel();
    profile.Press();
    RunSeconds(0.1F);
    EXPECT_EQ(Game().PlayerInfoScreen(), nullptr);
}

// Only a duel's own time counts: from the start tap to its end, whichever way the level is left; a visit to
// the menu that starts no duel adds nothing, nor counts the duel before it again.
TEST_F(GameFlowTest, PlayTimeCountsEachStartedDuelOnce) {
    Boot([this](Swishfall::Services::Storage& record) {
        // Missions dealt at boot would start their counters again, play time among them, so the
        // next deal is put a day ahead.
        record.MissionsRefreshDateTime.SetValue(clock->Now() + Platform::TimeSpan::FromHours(24));
    });
    const auto playtime = [this] { return Record().MissionsStats.PlaytimeInSeconds.Value(); };
    // Leaves the level and waits for the next one's menu; the old menu stays up while the screen fades.
    const auto leave = [this] {
        Game().GoToLoadState();
        return RunUntil([this] { return !Game().IsSceneReady(); }) && RunUntil([this] { return AtMenu(); });
    };
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    // Long enough to show up: if menu time counted, the total after the 10 s duel would be about
    // 30 and break the upper bound of 11.
    RunSeconds(20.0F);
    StartDuel();
    RunSeconds(10.0F);
    ASSERT_TRUE(leave());
    EXPECT_GE(playtime(), 10);
    EXPECT_LE(playtime(), 11) << "the menu's time before the start tap is not play";
    const int afterDuel = playtime();

    RunSeconds(30.0F);
    ASSERT_TRUE(leave());
    EXPECT_EQ(playtime(), afterDuel) << "a visit without a duel adds nothing";

    StartDuel();
    RunSeconds(5.0F);
    // The wait stands before each goal because the second one opens the score popup; in the first
    // round there is none and it passes.
    for (int goal = 0; goal < 3; ++goal) {
        WaitForScorePopupToClose();
        PlayerGoal();
    }
    const int atWin = playtime();
    // The duel ran 5 s plus the 0.6 s after each of the first two goals, at least 6.2 s before the
    // winning ball, so at least 6 whole seconds are added.
    EXPECT_GE(atWin, afterDuel + 6) << "the duel counts at its end";
    ASSERT_TRUE(RunUntil([this] { return Game().WinScreen() != nullptr; }, 300));
    // Time spent on the win screen before leaving, which would raise the total if it were counted
    // or if leaving added the duel again.
    RunSeconds(5.0F);
    ASSERT_TRUE(leave());
    EXPECT_EQ(playtime(), atWin) << "the win screen is not play, and the duel is not counted twice";
}

}  // namespace

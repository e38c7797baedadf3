/*
 * Plays the bonus level through the running game: hoop scoring with its doubling zone, the pool of
 * thrown balls, the countdown and the way back, and the offer that can follow a won duel. The
 * tests boot through the shared fixture, then either switch straight to the bonus state or win a
 * duel to reach the offer. Coins, tickets and level are read from the record, the clock from the
 * screen's text. The bonus scene must be registered before its state is entered, and its player
 * and context are usable only once it has loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "core/flow/states/BonusLevelState.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "core/match/bonus/BonusLevelPlayer.h"
#include "core/match/bonus/BonusLevelSceneContext.h"
#include "core/match/scene/BonusLevelScene.h"
#include "devutilities/components/TriggerDispatcher3D.h"
#include "meta/gui/GUIFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/controls/MenuScreenStartDispatcher.h"
#include "ui/screens/bonus/BonusLevelPopupView.h"
#include "ui/screens/bonus/BonusLevelScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/menu/MenuScreenView.h"

using Swishfall::Core::BonusLevel::BonusLevelPlayer;
using Swishfall::Core::BonusLevel::BonusLevelSceneContext;
using Swishfall::GameStates::BonusLevelState;
using SwishfallFlowTests::FlowFixture;

namespace {

class BonusLevelFlowTest : public FlowFixture {
protected:
    // The game on a record whose next win is level 4's, with the bonus level's scene built as the game
    // builds it.
    void BootAtLevel4(int tickets = 1) {
        // The level index counts from 0, so 3 is level 4; winning it moves the index to 4, which
        // is level 5, where the offer is due.
        Boot([tickets](Swishfall::Services::Storage& record) {
            record.LevelIndex.SetValue(3);
            record.TicketsAmount.SetValue(tickets);
            record.ShowInitialTicketsPopup.SetValue(false);
        });
        // Done after Boot because the scene is built from the duel data that Boot fills in. The
        // lambda runs when the scene loads and reads both sets of data from the fixture then, so
        // they must stay in place for the whole test.
        bonusData = Swishfall::Core::Scenes::LoadBonusLevelSceneData(SwishfallTests::AssetsDirectory());
        engine.Scenes().Register(
            Swishfall::Constants::BONUS_LEVEL_SCENE_INDEX, "BonusLevel", [this](Platform::Scene& scene) {
                Swishfall::Core::Scenes::BuildBonusLevelScene(scene, sceneData.Duel, bonusData);
            });
    }

    BonusLevelState& Bonus() { return entry->BonusLevel(); }
    // Dereferenced without a check, as is the context below, so call these only after
    // EnterBonusLevel has seen the scene ready.
    BonusLevelPlayer& Player() { return *Bonus().Player(); }
    BonusLevelSceneContext& Context() { return *Bonus().Context(); }

    // From the duel's menu, or afresh from a visit under way.
    void EnterBonusLevel() {
        // Accepts a running visit as well as the menu, so a test can call this again to start over
        // without leaving first.
        ASSERT_TRUE(RunUntil([this] { return AtMenu() || Bonus().IsSceneReady(); }))
            << "the menu never showed";
        entry->StateMachine().ChangeState<BonusLevelState, int>(0);
        ASSERT_TRUE(RunUntil([this] { return Bonus().IsSceneReady(); })) << "the bonus level never loaded";
    }

    // Wins the duel from its menu and closes the win screen.
    void WinAndCloseWinScreen() {
        ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
        // Starts the match through the menu's own dispatcher, as no pointer input is simulated
        // here.
        Game().MenuScreen()->Parts().StartDispatcher->OnStart();
        // Three hits win the duel. Each waits until the previous score popup has gone, and the
        // hoop is told of the ball directly, so no throw has to be aimed.
        for (int goal = 0; goal < 3; ++goal) {
            ASSERT_TRUE(RunUntil([this] { return Game().ScorePopup() == nullptr; }, 300));
            Game().Hoop()->OnBall(Game().Player()->Ball());
            RunSeconds(0.6F);
        }
        ASSERT_TRUE(RunUntil([this] { return Game().WinScreen() != nullptr; }, 200));
        RunSeconds(3.1F);
        Game().WinScreen()->Parts().SkipButton->Press();
        // A win leads either to the offer or straight to the next level's menu; waiting for both
        // lets the same helper serve tests with and without an offer.
        ASSERT_TRUE(RunUntil([this] { return Game().BonusLevelPopup() != nullptr || AtMenu(); }, 300));
    }

    // A ball of the pool through the x2 zone, as the zone's trigger reports it.
    void ThroughX2(Swishfall::Core::Basketball::Ball& ball) {
        // Calls the trigger's handler with the ball's collider, so doubling can be tested without
        // flying a ball through the zone.
        Context().X2Trigger().TriggerEnter(Context().X2Trigger(), ball.Collider());
    }

    Swishfall::Core::Scenes::BonusLevelSceneData bonusData;
};

// The things that can happen during a visit, in the order a case lists them. X2ByNoBall sends the
// zone a collider that belongs to the player's figure instead of a ball.
enum class Step { X2, X2ByNoBall, Miss, X3, X10 };

// Points is the total for the whole visit, written by hand. It is kept apart from the sum the test
// builds from the game's own flag, so a wrong flag cannot confirm itself.
struct HoopCase {
    const char* Name;
    std::vector<Step> Steps;
    int Points;
};

TEST_F(BonusLevelFlowTest, HoopHitsAddTheirPointsToTheCoinsAtOnceDoubledAfterTheX2Zone) {
    // The doubling is a flag, not a counter: two passes and a 3 give 6, not 12. A hit uses it up,
    // so x2, 10, 3 gives 20 + 3 = 23.
    const std::vector<HoopCase> cases = {
        {"plain 3", {Step::X3}, 3},
        {"plain 10", {Step::X10}, 10},
        {"x2 then 10", {Step::X2, Step::X10}, 20},
        {"x2, a miss, then 3: the flag waits for a hit", {Step::X2, Step::Miss, Step::X3}, 6},
        {"the flag is cleared by the hit", {Step::X2, Step::X10, Step::X3}, 23},
        {"two passes double once", {Step::X2, Step::X2, Step::X3}, 6},
        {"only a ball arms the zone", {Step::X2ByNoBall, Step::X3}, 3},
    };
    BootAtLevel4();
    EnterBonusLevel();
    // The cases share one boot. Entering again resets the score but not the coins, which live in
    // the record, so each case measures from the coins it found.
    for (const HoopCase& c : cases) {
        EnterBonusLevel();
        const int coins = Record().CoinsAmount.Value();
        int expected = 0;
        for (const Step step : c.Steps) {
            // Taken anew for each step, and the same copy can serve repeatedly because hits are
            // reported by hand and no ball is thrown.
            Swishfall::Core::Basketball::Ball& ball = *Player().Balls().front();
            switch (step) {
                case Step::X2:
                    ThroughX2(ball);
                    break;
                case Step::X2ByNoBall: {
                    auto& unitShape = *Player().Owner().GetComponentInChildren<Platform::Collider>(true);
                    Context().X2Trigger().TriggerEnter(Context().X2Trigger(), unitShape);
                    break;
                }
                case Step::Miss:
                    // A miss is only time passing with no hit reported; the flag has to outlast
                    // it.
                    RunSeconds(2.0F);
                    break;
                case Step::X3:
                case Step::X10: {
                    const int value = step == Step::X3 ? 3 : 10;
                    // The flag must be read before the hoop is told of the ball, since the hit
                    // clears it.
                    expected += Bonus().Got2X() ? 2 * value : value;
                    (step == Step::X3 ? Context().X3Hoop() : Context().X10Hoop()).OnBall(ball);
                    EXPECT_EQ(Record().CoinsAmount.Value(), coins + expected)
                        << c.Name << ": paid at the hit";
                    EXPECT_FALSE(Bonus().Got2X()) << c.Name;
                    break;
                }
            }
        }
        // Compares the sum built from the flag with the hand-written total; the next lines then
        // hold score, coins and screen text to that same total.
        EXPECT_EQ(expected, c.Points) << c.Name;
        EXPECT_EQ(Bonus().Score(), c.Points) << c.Name;
        EXPECT_EQ(Record().CoinsAmount.Value(), coins + c.Points) << c.Name;
        EXPECT_EQ(Bonus().Screen()->Parts().ScoreText->GetText(), std::to_string(c.Points)) << c.Name;
    }
}

TEST_F(BonusLevelFlowTest, AThrownCopyKeepsItsSizeForASecondThenShrinksIn31StepsBackToThePool) {
    BootAtLevel4();
    EnterBonusLevel();
    const std::size_t pool = static_cast<std::size_t>(Player().CachedBallsCount());
    ASSERT_EQ(Player().Balls().size(), pool);
    ASSERT_EQ(Player().IdleBallsCount(), pool);
    Player().ThrowBall({2.0F, 8.0F, 0.0F});
    ASSERT_EQ(Player().IdleBallsCount(), pool - 1);
    // Idle copies are inactive objects, so after one throw the only active one is the thrown copy.
    Swishfall::Core::Basketball::Ball* thrown = nullptr;
    for (auto* ball : Player().Balls()) {
        if (ball->GetTransform().Owner().ActiveSelf()) {
            thrown = ball;
        }
    }
    ASSERT_NE(thrown, nullptr);
    // Stays usable after the copy vanishes, because the copy is switched off and kept in the pool,
    // not destroyed.
    Platform::Transform& t = thrown->GetTransform();
    EXPECT_FLOAT_EQ(Player().FakeBall().LocalScale().x, 0.0F) << "the held ball starts growing back";
    // One frame short of a second at 60 frames a second, so the shrink has not begun.
    engine.RunFrames(59);
    EXPECT_FLOAT_EQ(t.LocalScale().x, BonusLevelPlayer::BALL_SCALE) << "full size for the first second";
    EXPECT_NEAR(Player().FakeBall().LocalScale().x, BonusLevelPlayer::BALL_SCALE, 1e-4F)
        << "the held ball has grown back in 0.6 s";
    std::vector<float> steps;
    for (int frame = 0; frame < 60 && thrown->GetTransform().Owner().ActiveSelf(); ++frame) {
        engine.RunFrames(1);
        // Records a size only when it changes, so frames that hold the size do not count as steps.
        // The loop stops when the copy is switched off, or after 60 frames if it never is.
        if (steps.empty() || t.LocalScale().x != steps.back()) {
            steps.push_back(t.LocalScale().x);
        }
    }
    EXPECT_FALSE(thrown->GetTransform().Owner().ActiveSelf()) << "gone after its shrink";
    // 31 steps from 0.85 to 0, one a frame as each 0.01 s wait ends on the next frame, then the copy goes
    // back at the template's size.
    ASSERT_EQ(steps.size(), 32U);
    // Step k has (30 - k)/30 of the full size: full at k = 0, 0.425 at k = 15, nothing at k = 30.
    // The entry after these is the size restored for the next throw.
    for (std::size_t k = 0; k <= 30; ++k) {
        EXPECT_NEAR(steps[k], BonusLevelPlayer::BALL_SCALE * static_cast<float>(30 - k) / 30.0F, 1e-5F) << k;
    }
    EXPECT_FLOAT_EQ(steps.back(), BonusLevelPlayer::BALL_SCALE);
    EXPECT_EQ(Player().IdleBallsCount(), pool);
    EXPECT_EQ(Player().Balls().size(), pool) << "a returned copy is used again";
}

TEST_F(BonusLevelFlowTest, AThrowWithEveryPooledBallInFlightMakesOneMoreCopy) {
    BootAtLevel4();
    EnterBonusLevel();
    const std::size_t pool = static_cast<std::size_t>(Player().CachedBallsCount());
    // Runs one time more than the pool holds. No frame passes between the throws, so none of the
    // earlier copies can have come back in time to be reused.
    for (std::size_t i = 0; i <= pool; ++i) {
        Player().ThrowBall({1.0F, 6.0F, 0.0F});
    }
    ASSERT_EQ(Player().Balls().size(), pool + 1);
    int flying = 0;
    for (auto* ball : Player().Balls()) {
        flying += ball->GetTransform().Owner().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(flying, static_cast<int>(pool + 1));
    // The new copy counts at the hoops like the others.
    const int coins = Record().CoinsAmount.Value();
    Context().X3Hoop().OnBall(*Player().Balls().back());
    EXPECT_EQ(Record().CoinsAmount.Value(), coins + 3);
}

TEST_F(BonusLevelFlowTest, TheClockCountsDownAndTheEndGoesBackToTheLadderCountingTheVisitOnce) {
    BootAtLevel4();
    const int level = Record().LevelIndex.Value();
    EnterBonusLevel();
    const auto& timer = Bonus().Screen()->Parts().TimerText;
    EXPECT_EQ(timer->GetText(), "00:00") << "the first tick comes a second later";
    // The visit lasts 45 seconds: this second brings the display to 00:44, and the 44 seconds run
    // further down use up the rest.
    RunSeconds(1.0F);
    EXPECT_EQ(timer->GetText(), "00:44");
    EXPECT_EQ(Bonus().Screen()->Parts().UsernameText->GetText(), Record().Username.Value());
    EXPECT_EQ(sdk.Starts.back(), "bonus 1");
    EXPECT_EQ(sdk.Interstitials.back(), "enter_bonus_level");

    // The hoop goes away with its scene. A handle can be asked whether it is still alive, which a
    // plain reference could not tell.
    const Platform::ComponentHandle<Swishfall::Core::Basketball::Hoop> hoop = &Context().X10Hoop();
    Swishfall::Core::Basketball::Ball* ball = Player().Balls().front();
    RunSeconds(44.0F);
    EXPECT_EQ(sdk.Interstitials.back(), "exit_bonus_level");
    EXPECT_EQ(Record().MissionsStats.BonusLevelPlaysCount.Value(), 0) << "counted on leaving, not before";
    // Hits count until the fade has covered the screen.
    const int coins = Record().CoinsAmount.Value();
    hoop.Get()->OnBall(*ball);
    EXPECT_EQ(Record().CoinsAmount.Value(), coins + 10);
    // The scene stops being ready within two seconds of the clock running out, and the visit must
    // be counted by then.
    ASSERT_TRUE(RunUntil([this] { return !Bonus().IsSceneReady(); }, 120));
    EXPECT_EQ(Record().MissionsStats.BonusLevelPlaysCount.Value(), 1);
    if (hoop.IsAlive()) {
        hoop.Get()->OnBall(*ball);
    }
    EXPECT_EQ(Record().CoinsAmount.Value(), coins + 10) << "a hit after the end fade counts nothing";
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    EXPECT_EQ(Record().LevelIndex.Value(), level) << "the ladder goes on where it was";
    // Checked again at the menu, so that finishing the way back does not add a second count.
    EXPECT_EQ(Record().MissionsStats.BonusLevelPlaysCount.Value(), 1) << "once";

    // A second visit starts from nothing and restarts the clock.
    EnterBonusLevel();
    EXPECT_EQ(Bonus().Score(), 0);
    RunSeconds(1.0F);
    EXPECT_EQ(Bonus().Screen()->Parts().TimerText->GetText(), "00:44");
}

TEST_F(BonusLevelFlowTest, WinningLevel4OffersTheBonusLevelForATicket) {
    BootAtLevel4(1);
    WinAndCloseWinScreen();
    ASSERT_NE(Game().BonusLevelPopup(), nullptr) << "level 5 is next: the offer opens";
    auto& popup = *Game().BonusLevelPopup();
    EXPECT_FALSE(popup.Parts().CloseButton->Owner().ActiveInHierarchy()) << "close shows after 3 s";
    EXPECT_TRUE(popup.Parts().TicketIcon->ActiveInHierarchy());
    EXPECT_FALSE(popup.Parts().RvIcon->ActiveInHierarchy());
    // No frame is run before the checks below: the ticket is taken within the press itself, and no
    // advert is asked for.
    popup.Parts().PlayButton->Press();
    EXPECT_EQ(Record().TicketsAmount.Value(), 0);
    EXPECT_TRUE(sdk.Adverts.empty());
    ASSERT_TRUE(RunUntil([this] { return Bonus().IsSceneReady(); }));
}

TEST_F(BonusLevelFlowTest, ClosingTheOfferPlaysTheNextLevelAndSpendsNothing) {
    BootAtLevel4(1);
    WinAndCloseWinScreen();
    ASSERT_NE(Game().BonusLevelPopup(), nullptr);
    Platform::UI::Button& close = *Game().BonusLevelPopup()->Parts().CloseButton;
    // 2.9 s and a further 0.2 s are 174 and 12 frames, which bracket the 3 s delay closely from
    // both sides.
    RunSeconds(2.9F);
    EXPECT_FALSE(close.Owner().ActiveInHierarchy());
    RunSeconds(0.2F);
    ASSERT_TRUE(close.Owner().ActiveInHierarchy());
    EXPECT_TRUE(close.AnswersBack);
    close.Press();
    EXPECT_EQ(Game().BonusLevelPopup(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return AtMenu(); }));
    EXPECT_FALSE(Bonus().IsSceneReady());
    EXPECT_EQ(Record().TicketsAmount.Value(), 1);
    // The index moved from 3 to 4 through the duel's win; turning the offer down does not change
    // it again.
    EXPECT_EQ(Record().LevelIndex.Value(), 4);
}

TEST_F(BonusLevelFlowTest, WithNoTicketsTheOfferAsksForAnAdvertAndWaitsForItsReward) {
    BootAtLevel4(0);
    WinAndCloseWinScreen();
    ASSERT_NE(Game().BonusLevelPopup(), nullptr);
    auto& popup = *Game().BonusLevelPopup();
    EXPECT_TRUE(popup.Parts().RvIcon->ActiveInHierarchy());
    sdk.GrantAdverts = false;
    popup.Parts().PlayButton->Press();
    EXPECT_EQ(sdk.Adverts, std::vector<std::string>{"bonus_lvl_popup"});
    RunSeconds(0.5F);
    EXPECT_NE(Game().BonusLevelPopup(), nullptr) << "an advert closed early answers nothing";
    sdk.GrantAdverts = true;
    popup.Parts().PlayButton->Press();
    // The reward opens the level directly and is not banked as a ticket, so the count stays at 0.
    EXPECT_EQ(Record().TicketsAmount.Value(), 0);
    ASSERT_TRUE(RunUntil([this] { return Bonus().IsSceneReady(); }));
}

TEST_F(BonusLevelFlowTest, OtherWinsGoStraightOnToTheNextLevel) {
    // Boots without the bonus scene, because a win of level 5 must not lead there. The index
    // starts at 4, so the win makes it 5, level 6.
    Boot([](Swishfall::Services::Storage& record) {
        record.LevelIndex.SetValue(4);
        record.ShowInitialTicketsPopup.SetValue(false);
        record.IgnoreMissionsUnlockedPopup.SetValue(true);
    });
    WinAndCloseWinScreen();
    EXPECT_EQ(Game().BonusLevelPopup(), nullptr) << "level 6 is next: no offer";
}

}  // namespace

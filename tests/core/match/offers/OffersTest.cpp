/*
 * Checks the life of the timed boosters: applying, expiring, stopping, and resuming in a later
 * level. Two clocks are at work. The wall clock decides the end time written to the record and
 * what is left of it when a level starts, while a running booster counts down in scaled game time.
 * The tests move the two separately, by setting the manual clock or by running frames, to show
 * which one a result depends on. A full period is four minutes, or 240 seconds, and a journal
 * notes each enable and disable the container raises.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TestRecord.h"
#include "core/match/offers/OffersContainer.h"
#include "devutilities/services/CoroutineRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using namespace Swishfall::Core::Offers;
using namespace Platform;

namespace {

// The engine's frames are a sixtieth of a second long, so seconds times this is the number of
// frames to run.
constexpr int FRAMES_PER_SECOND = 60;

DateTime At(int hour, int minute, int second, int millisecond = 0) {
    return *DateTime::FromParts(2026, 3, 14, hour, minute, second, millisecond);
}

// One level's offers over an in-memory record, the real task runner and a wall clock the test moves.
class OffersTest : public testing::Test {
protected:
    OffersTest() {
        _offers->OnOfferEnable.Subscribe([this](OfferType type) { Note("enable", type); });
        _offers->OnOfferDisable.Subscribe([this](OfferType type) { Note("disable", type); });
    }

    void Note(const char* what, OfferType type) {
        _journal.push_back(std::string(what) + " " + std::string(ToString(type)));
    }

    // The next level: a fresh container over the same record and clock.
    void NewLevel() {
        // The old container goes before the new one is built; assigning alone would have both
        // alive over the same record for a moment. Its subscriptions go with it, so they are made
        // again below, while the journal carries on.
        _offers.reset();
        _offers = std::make_unique<OffersContainer>(_record.Storage, _runner, _clock);
        _offers->OnOfferEnable.Subscribe([this](OfferType type) { Note("enable", type); });
        _offers->OnOfferDisable.Subscribe([this](OfferType type) { Note("disable", type); });
    }

    // The order of these members matters: the scene and the runner live in the engine, and the
    // offers are made from the record, the runner and the clock, so they come after all of them.
    Engine _engine;
    Scene& _scene = _engine.Scenes().CreateScene("test");
    DevUtilities::Services::CoroutineRunner& _runner =
        _scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
    SwishfallTests::TestRecord _record;
    ManualWallClock _clock{At(12, 0, 0)};
    std::unique_ptr<OffersContainer> _offers =
        std::make_unique<OffersContainer>(_record.Storage, _runner, _clock);
    std::vector<std::string> _journal;
};

using Journal = std::vector<std::string>;

TEST_F(OffersTest, EachOfferIsBoundToItsOwnStoredEndTimeAndStartsInactive) {
    struct Case {
        Offer& (OffersContainer::*Get)();
        OfferType Type;
        DevUtilities::ScriptableVariables::DateTimeVariable Swishfall::Services::Storage::*Stored;
    };
    using Swishfall::Services::Storage;
    const Case cases[] = {
        {&OffersContainer::Armor, OfferType::Armor, &Storage::ArmorOfferEndTime},
        {&OffersContainer::Ghost, OfferType::Ghost, &Storage::GhostOfferEndTime},
        {&OffersContainer::Trajectory, OfferType::Trajectory, &Storage::TrajectoryOfferEndTime},
    };
    int minute = 0;
    for (const Case& c : cases) {
        Offer& offer = ((*_offers).*c.Get)();
        EXPECT_EQ(offer.Type(), c.Type);
        EXPECT_FALSE(offer.IsActive());
        // A different minute for each offer, so that one bound to another's variable shows up:
        // applied at 12:01, 12:02 and 12:03, they end at 12:05, 12:06 and 12:07.
        _clock.Set(At(12, ++minute, 0));
        offer.Apply();
        EXPECT_EQ((_record.Storage.*c.Stored).Value(), At(12, minute + 4, 0)) << ToString(c.Type);
    }
    EXPECT_EQ(_journal, (Journal{"enable Armor", "enable Ghost", "enable Trajectory"}));
}

TEST_F(OffersTest, ApplyStoresTheEndRaisesEnableOnceAndExpiresAfterTheDurationInGameTime) {
    Offer& armor = _offers->Armor();
    int enables = 0;
    armor.OnEnable.Subscribe([&](Offer& sender) {
        EXPECT_EQ(&sender, &armor);
        ++enables;
    });
    armor.Apply();
    EXPECT_EQ(enables, 1);
    EXPECT_TRUE(armor.IsActive());
    EXPECT_EQ(_record.Storage.ArmorOfferEndTime.Value(), At(12, 4, 0));
    EXPECT_EQ(armor.Timer().LeftTime().TotalSeconds(), 240.0);

    // The wall clock stays at noon throughout, so the expiry one second later comes from game time
    // alone.
    _engine.RunFrames(239 * FRAMES_PER_SECOND);
    EXPECT_TRUE(armor.IsActive());
    EXPECT_EQ(armor.Timer().LeftTime().TotalSeconds(), 1.0);
    _engine.RunFrames(FRAMES_PER_SECOND);
    EXPECT_FALSE(armor.IsActive());
    EXPECT_EQ(_journal, (Journal{"enable Armor", "disable Armor"}));
    EXPECT_EQ(_record.Storage.ArmorOfferEndTime.Value(), At(12, 4, 0))
        << "expiry leaves the stored end alone";
}

TEST_F(OffersTest, ApplyingAnActiveOfferEndsTheOldPeriodAndRestartsAFullOne) {
    Offer& ghost = _offers->Ghost();
    ghost.Apply();
    _engine.RunFrames(100 * FRAMES_PER_SECOND);
    _clock.Advance(TimeSpan::FromSeconds(100));
    // Applied at 12:01:40, so the new end is 12:05:40. The first period had 140 s to go and would
    // run out within the 239 s played below if its timer were still counting.
    ghost.Apply();
    EXPECT_EQ(_journal, (Journal{"enable Ghost", "disable Ghost", "enable Ghost"}));
    EXPECT_EQ(_record.Storage.GhostOfferEndTime.Value(), At(12, 5, 40));
    EXPECT_EQ(ghost.Timer().LeftTime().TotalSeconds(), 240.0);
    _engine.RunFrames(239 * FRAMES_PER_SECOND);
    EXPECT_TRUE(ghost.IsActive()) << "the first period's timer must not expire the second";
}

TEST_F(OffersTest, SlowMotionStretchesTheRunningBoosterButNotItsStoredEnd) {
    Offer& trajectory = _offers->Trajectory();
    trajectory.Apply();
    Time::SetTimeScale(0.25F);
    // 240 s of frames at a quarter of the speed are 60 s of game time, which leaves 180 of the
    // 240.
    _engine.RunFrames(240 * FRAMES_PER_SECOND);
    EXPECT_TRUE(trajectory.IsActive());
    EXPECT_EQ(trajectory.Timer().LeftTime().TotalSeconds(), 180.0);
    EXPECT_EQ(_record.Storage.TrajectoryOfferEndTime.Value(), At(12, 4, 0));
}

TEST_F(OffersTest, StopAllFreezesTheTimersWithoutRaisingOrDeactivating) {
    _offers->Armor().Apply();
    _offers->Trajectory().Apply();
    _engine.RunFrames(10 * FRAMES_PER_SECOND);
    _offers->StopAll();
    // Longer than the 230 s left, so a timer that was still running would expire here and add to
    // the journal.
    _engine.RunFrames(300 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal, (Journal{"enable Armor", "enable Trajectory"}));
    EXPECT_TRUE(_offers->Armor().IsActive());
    EXPECT_EQ(_offers->Armor().Timer().LeftTime().TotalSeconds(), 230.0);
    EXPECT_FALSE(_offers->Ghost().IsActive());
    EXPECT_EQ(_record.Storage.ArmorOfferEndTime.Value(), At(12, 4, 0));
    _offers.reset();  // the end of the level: still nothing raised
    EXPECT_EQ(_journal.size(), 2U);
}

TEST_F(OffersTest, ALaterLevelResumesABoosterForTheWholeSecondsLeftOnTheWallClock) {
    struct Case {
        const char* Name;
        DateTime StoredEnd;
        DateTime Now;
        int ExpectedSeconds;  // 0: not resumed
    };
    // At 12:03:58.300 there are 1.7 s left, which are cut to 1. Half a second is cut to 0 and does
    // not count as active. With the clock set back an hour, 3600 s would be left, and the cap
    // makes that 240.
    const Case cases[] = {
        {"two minutes left", At(12, 4, 0), At(12, 2, 0), 120},
        {"fractions are cut", At(12, 4, 0), At(12, 3, 58, 300), 1},
        {"half a second left", At(12, 4, 0), At(12, 3, 59, 500), 0},
        {"exactly at the end", At(12, 4, 0), At(12, 4, 0), 0},
        {"ended long ago", At(12, 4, 0), At(18, 0, 0), 0},
        {"a whole period left", At(12, 4, 0), At(12, 0, 0), 240},
        {"clock set back: at most one period", At(12, 4, 0), At(11, 4, 0), 240},
    };
    for (const Case& c : cases) {
        _journal.clear();
        _record.Storage.ArmorOfferEndTime.SetValue(c.StoredEnd);
        _clock.Set(c.Now);
        NewLevel();
        _offers->Armor().ApplyIfStillActive();
        if (c.ExpectedSeconds == 0) {
            EXPECT_FALSE(_offers->Armor().IsActive()) << c.Name;
            EXPECT_TRUE(_journal.empty()) << c.Name;
            EXPECT_EQ(_record.Storage.ArmorOfferEndTime.Value(), c.StoredEnd) << c.Name;
            continue;
        }
        EXPECT_TRUE(_offers->Armor().IsActive()) << c.Name;
        EXPECT_EQ(_journal, Journal{"enable Armor"}) << c.Name;
        EXPECT_EQ(_offers->Armor().Timer().LeftTime().TotalSeconds(), c.ExpectedSeconds) << c.Name;
        // Resuming writes the end again from the seconds granted. In the row with fractions,
        // 12:03:58.300 plus 1 s, cut to the whole second, is 12:03:59, a second earlier than
        // before.
        EXPECT_EQ(_record.Storage.ArmorOfferEndTime.Value(),
                  c.Now.AddSeconds(c.ExpectedSeconds).TruncatedToSecond())
            << c.Name;
    }
}

TEST_F(OffersTest, ABoosterTakenWhileTheClockWasDaysAheadEndsWithinItsPeriodOnceTheClockIsBack) {
    _clock.Set(At(12, 0, 0).AddSeconds(3 * 24 * 3600));
    _offers->Armor().Apply();
    _offers->StopAll();
    // The stored end is now about three days away. Resuming caps it at one period from the present
    // time, 12:00:30 + 240 s = 12:04:30, and writes that back.
    _clock.Set(At(12, 0, 30));
    NewLevel();
    _journal.clear();
    _offers->Armor().ApplyIfStillActive();
    ASSERT_TRUE(_offers->Armor().IsActive());
    EXPECT_EQ(_offers->Armor().Timer().LeftTime().TotalSeconds(), 240.0) << "what the pill counts down";
    EXPECT_EQ(_record.Storage.ArmorOfferEndTime.Value(), At(12, 4, 30)) << "the record says the same";
    _engine.RunFrames(240 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal, (Journal{"enable Armor", "disable Armor"}));

    // A later level or a restart finds the shortened end, not the one from three days ahead.
    _clock.Set(At(12, 4, 31));
    NewLevel();
    _offers->Armor().ApplyIfStillActive();
    EXPECT_FALSE(_offers->Armor().IsActive());
}

TEST_F(OffersTest, ANeverTakenBoosterIsNotResumed) {
    _offers->Armor().ApplyIfStillActive();
    _offers->Ghost().ApplyIfStillActive();
    _offers->Trajectory().ApplyIfStillActive();
    EXPECT_TRUE(_journal.empty());
    EXPECT_FALSE(_record.Store.HasKey("ArmorOfferEndTime")) << "resuming writes nothing";
}

TEST_F(OffersTest, ABoosterCarriesOverToTheNextLevelAndExpiresThere) {
    _offers->Ghost().Apply();
    _engine.RunFrames(60 * FRAMES_PER_SECOND);
    _offers->StopAll();
    // Only 60 s were played but 75 s passed on the wall clock. What carries over is 240 - 75 = 165
    // s, not the 180 the old timer had left.
    _clock.Advance(TimeSpan::FromSeconds(75));  // the level took a little longer on the wall clock
    NewLevel();
    _journal.clear();
    _offers->Ghost().ApplyIfStillActive();
    EXPECT_EQ(_journal, Journal{"enable Ghost"});
    EXPECT_EQ(_offers->Ghost().Timer().LeftTime().TotalSeconds(), 165.0);
    _engine.RunFrames(165 * FRAMES_PER_SECOND);
    EXPECT_EQ(_journal, (Journal{"enable Ghost", "disable Ghost"}));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/match/AssetsDirectory.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/SDK.h"
#include "ui/screens/endgame/LoseScreenViewModel.h"
#include "ui/screens/endgame/Roulette.h"
#include "ui/screens/endgame/TournamentWinScreenViewModel.h"
#include "ui/screens/endgame/WinScreenProgressViewModel.h"
#include "ui/screens/endgame/WinScreenViewModel.h"
#include "ui/screens/ingame/InGameScreenViewModel.h"
#include "ui/screens/menu/CoinsTicketsPanelViewModel.h"
#include "ui/screens/offers/OfferTimerViewModel.h"

using namespace Swishfall::UI::ViewModels;

namespace {

using SwishfallTests::AssetsDirectory;

class AdvertSdk final : public Swishfall::Services::SDK {
public:
    void Initialize() override {}
    // Notes each request even when no reward follows, so tests can count the adverts shown as well
    // as the rewards given.
    void ShowRv(const std::string& placement, std::function<void()> onSuccess) override {
        Placements.push_back(placement);
        if (Grant && onSuccess) {
            onSuccess();
        }
    }
    // Adverts pay by default here, and a test turns this off to play one that was closed early.
    bool Grant = true;
    std::vector<std::string> Placements;
};

class RecordTest : public testing::Test {
protected:
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{1};
    // Built from the store and generator above, and the record below is a reference into it, so
    // the order of these members matters.
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(AssetsDirectory(), store, random);
    Swishfall::Services::Storage& record = catalog->Storage();
    AdvertSdk sdk;
};

// For a given next level, the number on the first stage of the strip and the position in the strip
// at which that level stands.
struct StripCase {
    int NextLevel;
    int FirstStage;
    int NextIndex;
};

TEST(WinScreenProgressTest, EachWindowStartsOnThePreviousBonusStage) {
    // The first stage moves in steps of four: 1 for next levels 2 to 5, 5 for 6 to 9, then 9. Next
    // level 9 is still the last position of the window that starts on 5 (5 + 4), and 10 opens a
    // new window at position 1, with stage 9 before it already completed.
    const StripCase cases[] = {{2, 1, 1}, {5, 1, 4}, {6, 5, 1}, {8, 5, 3}, {9, 5, 4}, {10, 9, 1}};
    for (const StripCase& c : cases) {
        const WinScreenProgressViewModel strip(c.NextLevel);
        for (int i = 0; i < WinScreenProgressViewModel::STAGE_COUNT; ++i) {
            const auto& stage = strip.Stages[static_cast<std::size_t>(i)];
            EXPECT_EQ(stage.Number, c.FirstStage + i) << "next level " << c.NextLevel;
            EXPECT_EQ(stage.IsNext, i == c.NextIndex) << "next level " << c.NextLevel << ", stage " << i;
            EXPECT_EQ(stage.IsCompleted, i < c.NextIndex) << "next level " << c.NextLevel << ", stage " << i;
        }
    }
}

TEST(RouletteTest, TheMultiplierIsTheLastSegmentPassedAndZeroLeftOfAll) {
    Platform::UI::RectTransform pointer;
    const Swishfall::UI::Controls::Roulette roulette(pointer, 200.0F, 1.0F,
                                                     {{-100.0F, 2}, {0.0F, 5}, {50.0F, 3}});
    // A segment's start belongs to it: -100 gives 2 and 0 gives 5, while -1 is still in the first
    // segment. The last segment has no end, so 400 gives 3.
    const std::pair<float, int> cases[] = {{-150.0F, 0}, {-100.0F, 2}, {-1.0F, 2}, {0.0F, 5},
                                           {49.9F, 5},   {50.0F, 3},   {400.0F, 3}};
    for (const auto& [x, value] : cases) {
        EXPECT_EQ(roulette.ValueAt(x), value) << x;
    }
}

TEST(OfferTimerTest, TheTextShowsMinutesAndTwoDigitSeconds) {
    // Seconds are padded to two digits and minutes are not: 99 seconds are one minute and 39,
    // shown as 1:39, and 5 shows as 0:05.
    const std::pair<double, const char*> cases[] = {
        {240, "4:00"}, {239, "3:59"}, {99, "1:39"}, {5, "0:05"}, {0, "0:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(OfferTimerViewModel::FormatLeftTime(Platform::TimeSpan::FromSeconds(seconds)), text)
            << seconds;
    }
}

TEST(InGameScreenTest, TournamentStagesAreNamedAndOtherIndicesAreEmpty) {
    // Indices just outside the range on both sides give an empty string.
    const std::pair<int, const char*> cases[] = {
        {0, "Last 32"}, {1, "Last 16"}, {2, "Quarter"}, {3, "Semi-Final"}, {4, "Final"}, {5, ""}, {-1, ""}};
    for (const auto& [index, name] : cases) {
        EXPECT_EQ(InGameScreenViewModel::StageName(index), name) << index;
    }
}

TEST_F(RecordTest, TheTicketEffectPlaysOnlyBelowTheLowestCountSeen) {
    // Set before the panel is built, so 2 is the lowest count the panel starts from.
    record.TicketsAmount.SetValue(2);
    CoinsTicketsPanelViewModel panel(record);
    int plays = 0;
    panel.OnTicketTaked.Subscribe([&plays] { ++plays; });
    record.TicketsAmount.SetValue(5);
    EXPECT_EQ(plays, 0) << "gaining plays nothing";
    record.TicketsAmount.SetValue(4);
    EXPECT_EQ(plays, 0) << "4 is not below the lowest count, 2";
    record.TicketsAmount.SetValue(1);
    EXPECT_EQ(plays, 1);
    panel.Dispose();
    // 0 is below the lowest count so far, 1, so a panel still listening would play the effect
    // again.
    record.TicketsAmount.SetValue(0);
    EXPECT_EQ(plays, 1) << "a disposed panel no longer listens";
}

TEST_F(RecordTest, TheRouletteRewardIsPaidOnceAfterTheAdvertAndNotAtAllWithout) {
    record.CoinsAmount.SetValue(100);
    int closes = 0;
    WinScreenViewModel win(sdk, record, 2, 50, [&closes] { ++closes; });
    sdk.Grant = false;
    // An advert without a reward neither pays nor closes, which leaves the same screen ready for
    // the second try.
    win.GetBonusReward.Execute(3);
    EXPECT_EQ(record.CoinsAmount.Value(), 100);
    EXPECT_EQ(closes, 0);
    sdk.Grant = true;
    win.GetBonusReward.Execute(3);
    // The reward of 50 times the multiplier 3 is 150, on top of the 100 already held.
    EXPECT_EQ(record.CoinsAmount.Value(), 250);
    EXPECT_EQ(closes, 1);
    // Skipping after the bonus must not add the plain reward either.
    win.Skip.Execute();
    EXPECT_EQ(record.CoinsAmount.Value(), 250) << "no second payment";
    EXPECT_EQ(sdk.Placements, (std::vector<std::string>{"win_screen_roulette", "win_screen_roulette"}));
}

TEST_F(RecordTest, SkippingALossTakesATicketOrAnAdvertThatWasWatched) {
    int skips = 0;
    // No tickets when the screen is built, so its ticket flag is false and stays the icon's
    // choice.
    record.TicketsAmount.SetValue(0);
    LoseScreenViewModel lose(
        record, sdk, [&skips] { ++skips; }, [] {});
    EXPECT_FALSE(lose.TicketUsage);
    sdk.Grant = false;
    lose.Skip.Execute();
    EXPECT_EQ(skips, 0) << "an advert closed early skips nothing";
    // A ticket gained while the screen is open. The next skip spends it and shows no advert, so
    // the count of placements stays at one.
    record.TicketsAmount.SetValue(1);
    lose.Skip.Execute();
    EXPECT_EQ(skips, 1) << "the live count decides, not the icon";
    EXPECT_EQ(record.TicketsAmount.Value(), 0);
    EXPECT_EQ(sdk.Placements.size(), 1U);
}

TEST_F(RecordTest, TheTournamentPrizeIsClaimedOrDoubledByAWatchedAdvertOnce) {
    struct Case {
        const char* Name;
        bool Double;
        bool Watched;
        int Coins;
        int Closes;
    };
    const Case cases[] = {
        {"claim", false, false, 1000, 1},
        {"double, watched", true, true, 2000, 1},
        {"double, closed early", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        record.CoinsAmount.SetValue(0);
        sdk.Grant = c.Watched;
        int closes = 0;
        // Each case gets a new screen, because a prize can be taken once per screen.
        TournamentWinScreenViewModel screen(record, sdk, 1000, [&closes] { ++closes; });
        (c.Double ? screen.Double : screen.Claim).Execute();
        EXPECT_EQ(record.CoinsAmount.Value(), c.Coins) << c.Name;
        EXPECT_EQ(closes, c.Closes) << c.Name;
    }
    // Two entries for three cases: claiming shows no advert, and the one closed early is noted as
    // well.
    EXPECT_EQ(sdk.Placements, (std::vector<std::string>{"tournament_win_screen_double_button",
                                                        "tournament_win_screen_double_button"}));
}

TEST_F(RecordTest, ALateAdvertAfterAClaimPaysNothingMore) {
    // The advert stand-in keeps the reward callback, as a real network would while it plays.
    class LateSdk final : public Swishfall::Services::SDK {
    public:
        void Initialize() override {}
        // Keeps a copy of the callback without running it, so the advert is still open when the
        // prize is claimed.
        void ShowRv(const std::string&, std::function<void()> onSuccess) override { Pending = onSuccess; }
        std::function<void()> Pending;
    } late;
    record.CoinsAmount.SetValue(0);
    {
        // The doubling advert is started first and the prize is then claimed while it plays. The
        // inner block destroys the screen before the advert ends, so the late callback must find
        // out that the prize is gone without using the screen.
        TournamentWinScreenViewModel screen(record, late, 1000, [] {});
        screen.Double.Execute();
        screen.Claim.Execute();
    }
    ASSERT_TRUE(late.Pending);
    late.Pending();  // the screen is gone by now
    // The claim's 1000 is the whole payment; the late callback adds nothing to it.
    EXPECT_EQ(record.CoinsAmount.Value(), 1000);
}

}  // namespace

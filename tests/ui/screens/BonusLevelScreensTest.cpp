/*
 * Checks how the bonus level popup answers its creator and how the bonus screen writes its clock.
 * The popup reports through a callback, true for play and false for close, which the fixture
 * collects in order. The SDK here holds an advert's success callback until the test calls it, so a
 * test can look at the state before the reward or destroy the popup first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/match/AssetsDirectory.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "toolkit/SDK.h"
#include "ui/screens/bonus/BonusLevelPopupViewModel.h"
#include "ui/screens/bonus/BonusLevelScreenViewModel.h"

using Swishfall::UI::ViewModels::BonusLevelPopupViewModel;
using Swishfall::UI::ViewModels::BonusLevelScreenViewModel;

namespace {

// Adverts that end as the test says; the success callback is kept so a test can end one late.
class LateAdvertSdk final : public Swishfall::Services::SDK {
public:
    void Initialize() override {}
    void ShowRv(const std::string& placement, std::function<void()> onSuccess) override {
        Placements.push_back(placement);
        // Only the latest callback is kept, and nothing calls it but the test.
        Pending = std::move(onSuccess);
    }
    std::vector<std::string> Placements;
    std::function<void()> Pending;
};

class BonusLevelPopupTest : public testing::Test {
protected:
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{1};
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);
    Swishfall::Services::Storage& record = catalog->Storage();
    LateAdvertSdk sdk;
    std::vector<bool> results;
    std::function<void(bool)> result = [this](bool play) { results.push_back(play); };
};

TEST_F(BonusLevelPopupTest, PlayTakesATicketWhileThereIsOneAndElseWaitsForTheAdvertsReward) {
    record.TicketsAmount.SetValue(1);
    BonusLevelPopupViewModel popup(record, sdk, result);
    EXPECT_TRUE(popup.IsTicketUsage);
    popup.Play.Execute();
    EXPECT_EQ(record.TicketsAmount.Value(), 0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(sdk.Placements.empty()) << "a ticket replaces the advert";

    // The icon keeps showing the ticket, but the rule reads the count at each press.
    EXPECT_TRUE(popup.IsTicketUsage);
    // IsTicketUsage still says true, but the count is now 0, so this press has to ask for an
    // advert and take no ticket below zero.
    popup.Play.Execute();
    EXPECT_EQ(sdk.Placements, std::vector<std::string>{"bonus_lvl_popup"});
    EXPECT_EQ(results.size(), 1U) << "nothing until the advert rewards";
    EXPECT_EQ(record.TicketsAmount.Value(), 0);
    sdk.Pending();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(BonusLevelPopupTest, AnAdvertEndingAfterThePopupWentStillAnswersItsCreator) {
    record.TicketsAmount.SetValue(0);
    auto popup = std::make_unique<BonusLevelPopupViewModel>(record, sdk, result);
    EXPECT_FALSE(popup->IsTicketUsage);
    popup->Play.Execute();
    // The popup is gone before the reward arrives, so the callback must hold all it needs itself
    // and not reach back into the popup.
    popup.reset();
    sdk.Pending();
    EXPECT_EQ(results, std::vector<bool>{true}) << "the creator decides whether it still listens";
}

TEST_F(BonusLevelPopupTest, CloseAnswersNoAndSpendsNothing) {
    record.TicketsAmount.SetValue(2);
    BonusLevelPopupViewModel popup(record, sdk, result);
    popup.Close.Execute();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(record.TicketsAmount.Value(), 2);
}

TEST(BonusLevelScreenTest, TheClockShowsWholeSecondsAfter00Colon) {
    // The "00:" part is fixed and seconds are padded to two digits without rolling into minutes,
    // so 100 gives "00:100". Negative values count as 0.
    const std::pair<long long, const char*> cases[] = {{45, "00:45"}, {44, "00:44"},   {9, "00:09"},
                                                       {0, "00:00"},  {100, "00:100"}, {-3, "00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(BonusLevelScreenViewModel::FormatSeconds(seconds), text) << seconds;
    }
}

}  // namespace

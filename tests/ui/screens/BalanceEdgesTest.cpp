#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/match/AssetsDirectory.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/missions/MissionsService.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "toolkit/SDK.h"
#include "ui/controls/CounterRewardHandler.h"
#include "ui/screens/endgame/TournamentWinScreenViewModel.h"
#include "ui/screens/endgame/WinScreenProgressViewModel.h"
#include "ui/screens/endgame/WinScreenViewModel.h"
#include "ui/screens/menu/MenuScreenViewModel.h"
#include "ui/screens/offers/RvTicketsPopupViewModel.h"

using namespace Swishfall::UI::ViewModels;
using Swishfall::Services::Storage;

namespace {

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

// Adverts succeed at once, before ShowRv returns. The check is needed because calling an empty
// std::function throws.
class GrantingSdk final : public Swishfall::Services::SDK {
public:
    void Initialize() override {}
    void ShowRv(const std::string&, std::function<void()> onSuccess) override {
        if (onSuccess) {
            onSuccess();
        }
    }
};

// Every way the game adds coins or tickets, each run on one fresh record.
struct Payer {
    const char* Name;
    bool Coins;  // else tickets
    // Holds the sum before any limit, so it needs 64 bits: a reward of MAX times 3 is 6442450941.
    std::int64_t Amount;
    std::function<void(Storage&, Swishfall::Services::SDK&)> Pay;
};

const std::vector<Payer>& Payers() {
    static const std::vector<Payer> payers = {
        {"win screen skip", true, 50,
         [](Storage& record, auto& sdk) { WinScreenViewModel(sdk, record, 2, 50, [] {}).Skip.Execute(); }},
        {"win screen roulette x5", true, 250,
         [](Storage& record, auto& sdk) {
             WinScreenViewModel(sdk, record, 2, 50, [] {}).GetBonusReward.Execute(5);
         }},
        {"win screen roulette, a huge reward", true, 3 * std::int64_t{MAX},
         [](Storage& record, auto& sdk) {
             WinScreenViewModel(sdk, record, 2, MAX, [] {}).GetBonusReward.Execute(3);
         }},
        {"tournament claim", true, 1000,
         [](Storage& record, auto& sdk) {
             TournamentWinScreenViewModel(record, sdk, 1000, [] {}).Claim.Execute();
         }},
        {"tournament double", true, 2000,
         [](Storage& record, auto& sdk) {
             TournamentWinScreenViewModel(record, sdk, 1000, [] {}).Double.Execute();
         }},
        {"tournament double of the largest prize", true, MAX,
         [](Storage& record, auto& sdk) {
             // The table lists MAX here, not twice that. The outcome is the same, since any start
             // from 0 up plus MAX is already held at MAX.
             TournamentWinScreenViewModel(record, sdk, MAX, [] {}).Double.Execute();
         }},
        {"coins reward handler", true, 100,
         [](Storage& record, auto&) {
             Swishfall::UI::Controls::CounterRewardHandler::Coins(record, 100)->Handle();
         }},
        {"tickets reward handler", false, 2,
         [](Storage& record, auto&) {
             Swishfall::UI::Controls::CounterRewardHandler::Tickets(record, 2)->Handle();
         }},
        {"tickets gift popup", false, RvTicketsPopupViewModel::GIFT_TICKETS,
         [](Storage& record, auto&) { RvTicketsPopupViewModel(record, [] {}).GetTickets.Execute(); }},
    };
    return payers;
}

class BalanceEdgesTest : public testing::Test {
protected:
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{1};
    // The order of these members matters: the catalog is loaded with the store and the generator
    // above it, and record below refers into the catalog.
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);
    Storage& record = catalog->Storage();
    GrantingSdk sdk;
};

// Held to 0..MAX, counting a negative stored balance as 0.
std::int32_t Expected(std::int32_t stored, std::int64_t amount) {
    const std::int64_t from = stored < 0 ? 0 : stored;
    // Added in 64 bits so the sum cannot wrap before it is compared. From 2147483600 a reward of
    // 100 gives 2147483700 and is held to 2147483647; from -50 a reward of 250 gives 250, not 200.
    const std::int64_t sum = from + amount;
    return sum > MAX ? MAX : static_cast<std::int32_t>(sum);
}

}  // namespace

TEST_F(BalanceEdgesTest, EveryRewardIsHeldToTheBalanceRangeAndTouchesNoOtherBalance) {
    // 2147483600 lies 47 below MAX, so a reward of 2 still fits while one of 50 is cut off. The
    // negative starts must count as 0.
    const std::vector<std::int32_t> stored = {0, 7, 2147483600, MAX - 1, MAX, -1, -50, MIN};
    for (const Payer& payer : Payers()) {
        for (const std::int32_t start : stored) {
            Storage::IntVariable& paid = payer.Coins ? record.CoinsAmount : record.TicketsAmount;
            Storage::IntVariable& other = payer.Coins ? record.TicketsAmount : record.CoinsAmount;
            // The record is shared by all the cases, so both balances are set again before each
            // payment. The level is noted as well, because a reward must not move it.
            paid.SetValue(start);
            other.SetValue(1234);
            const int level = record.LevelIndex.Value();

            payer.Pay(record, sdk);

            const std::string name = std::string(payer.Name) + " from " + std::to_string(start);
            EXPECT_EQ(paid.Value(), Expected(start, payer.Amount)) << name;
            EXPECT_GE(paid.Value(), 0) << name;
            EXPECT_EQ(other.Value(), 1234) << name;
            EXPECT_EQ(record.LevelIndex.Value(), level) << name;
        }
    }
}

TEST_F(BalanceEdgesTest, TheMenuAdvertsTicketsAreHeldAtTheTop) {
    Platform::ManualWallClock clock(*Platform::DateTime::FromParts(2026, 3, 14, 12, 0, 0));
    Swishfall::Helpers::StorageHelper helper(record, catalog->GameConfig(), catalog->SkinsConfig(), clock,
                                             random);
    Swishfall::Helpers::MissionsService missions(catalog->MissionsList(), record, catalog->GameConfig(),
                                                 clock, random);
    for (const std::int32_t start : {0, MAX - 1, MAX, MIN}) {
        record.TicketsAmount.SetValue(start);
        // Built anew after the balance is set, so each start is seen by a menu that opens with it.
        MenuScreenViewModel menu(helper, missions, catalog->SkinsConfig(), record, sdk, {}, {}, {}, {}, {});
        menu.GetTicketsForRv.Execute();
        EXPECT_EQ(record.TicketsAmount.Value(), Expected(start, MenuScreenViewModel::TICKETS_COUNT_FOR_AD))
            << "from " << start;
    }
}

TEST(WinStripEdgesTest, TheStripNearTheTopOfTheLevelNumbersStaysInsideTheIntRange) {
    for (const int next : {MAX, MAX - 1, MAX - 2, MAX - 3, MAX - 4, MAX - 5, 1, 2, 5}) {
        // Near MAX a strip that simply counted on past the next level would leave the int range,
        // so its numbers have to be placed to fit. Low values check the other end.
        const Swishfall::UI::ViewModels::WinScreenProgressViewModel strip(next);
        for (std::size_t i = 1; i < strip.Stages.size(); ++i) {
            EXPECT_EQ(strip.Stages[i].Number, strip.Stages[i - 1].Number + 1) << "next " << next;
        }
        int nextStages = 0;
        for (const auto& stage : strip.Stages) {
            nextStages += stage.IsNext ? 1 : 0;
            // The next level itself is not yet completed: with next 5, stage 4 is and stage 5 is
            // not.
            EXPECT_EQ(stage.IsCompleted, stage.Number < next) << "next " << next;
        }
        EXPECT_EQ(nextStages, 1) << "next " << next << ": the next level is on the strip";
    }
}

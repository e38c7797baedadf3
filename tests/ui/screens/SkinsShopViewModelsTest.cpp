/*
 * Checks the shop's view models without any view or engine, through their commands and reactive
 * values. Slots, tabs and the screen are built over an in-memory store, a record and a scripted
 * advert service; a test sets the balances, executes a command and reads back the record, the
 * store, the skins passed to the setter and the flags a view would show. Ownership is kept in the
 * store under the skin's id, and the selected skin is the record's AvatarSkinId, which the slots
 * follow. Both last between table rows, so the slot tables reset them for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devutilities/reactivity/ReactiveProperty.h"
#include "meta/MetaTestSupport.h"
#include "meta/record/Storage.h"
#include "meta/skins/SkinConfig.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "toolkit/SDK.h"
#include "ui/screens/skins/SkinShopSlotViewModel.h"
#include "ui/screens/skins/SkinsShopScreenViewModel.h"
#include "ui/screens/skins/SkinsShopTabPanelViewModel.h"

using namespace Swishfall::UI::ViewModels;
using Swishfall::Meta::Skins::Currency;
using Swishfall::Meta::Skins::SkinConfig;

namespace {

// Rewarded adverts that end as the test says: granted, failed, or held until the test ends them.
class AdvertSdk final : public Swishfall::Services::SDK {
public:
    void Initialize() override {}
    // Every request is logged, whatever its outcome. Hold is looked at before Grant, so a held
    // advert does not pay out until the test calls Held; a failed one simply does not call back.
    void ShowRv(const std::string& placement, std::function<void()> onSuccess) override {
        Placements.push_back(placement);
        if (Hold) {
            Held = std::move(onSuccess);
        } else if (Grant && onSuccess) {
            onSuccess();
        }
    }
    bool Grant = true;
    bool Hold = false;
    std::function<void()> Held;
    std::vector<std::string> Placements;
};

class SkinShopTest : public testing::Test {
protected:
    Platform::MemoryKeyValueStore store;
    Swishfall::Services::Storage record{store, MetaTestSupport::TestRecord()};
    AdvertSdk sdk;
    // The three skins cover the ways to own one: free from the start, for 100 coins, or for an
    // advert or ticket. They look up ownership in `store`, so it is declared before them.
    SkinConfig free{store, "free", {"smile", {}}, Currency::Coins, 0, true};
    SkinConfig coinSkin{store, "coin", {"cat", {}}, Currency::Coins, 100, false};
    SkinConfig advertSkin{store, "advert", {"fox", {}}, Currency::Rv, 0, false};
    std::vector<std::string> shown;

    void SetUp() override { record.AvatarSkinId.SetValue("free"); }

    // Makes a slot without the optional preview property, so selecting a skin that is not owned
    // does nothing. Each skin handed to the setter adds its id to `shown`.
    std::shared_ptr<SkinShopSlotViewModel> Slot(const SkinConfig& skin) {
        return std::make_shared<SkinShopSlotViewModel>(
            record, sdk, skin, record.AvatarSkinId,
            [this](const SkinConfig& selected) { shown.push_back(selected.Id()); });
    }
};

struct SlotLook {
    const SkinConfig* Skin;
    int Coins;
    int Tickets;
    int Stored;  // the ownership entry; -1 for none
    bool Owned, Rv, Ticket, Price, Affordable, Current;
};

TEST_F(SkinShopTest, TheSlotShowsOneBuyButtonByCurrencyTicketsAndOwnership) {
    // Covers the edges: 99 coins cannot pay a price of 100 and 100 coins can. Only a stored 1
    // counts as owned, so the rows with 2 and 0 still offer the purchase. With 3 tickets an advert
    // skin shows the ticket button in place of the advert one.
    const SlotLook cases[] = {
        // skin, coins, tickets, stored; owned, advert, ticket, price, affordable (a price of 0 always is),
        // current
        {&free, 0, 0, -1, true, false, false, false, true, true},
        {&coinSkin, 99, 0, -1, false, false, false, true, false, false},
        {&coinSkin, 100, 0, -1, false, false, false, true, true, false},
        {&coinSkin, 100, 0, 1, true, false, false, false, true, false},
        {&coinSkin, 500, 0, 2, false, false, false, true, true, false},
        {&advertSkin, 0, 0, -1, false, true, false, false, true, false},
        {&advertSkin, 0, 3, -1, false, false, true, false, true, false},
        {&advertSkin, 0, 3, 1, true, false, false, false, true, false},
        {&advertSkin, 0, 0, 0, false, true, false, false, true, false},
    };
    for (const SlotLook& c : cases) {
        // The ids double as ownership keys, so without this a skin owned in one row would still be
        // owned in the next.
        for (const char* id : {"free", "coin", "advert"}) {
            store.DeleteKey(id);
        }
        record.AvatarSkinId.SetValue("free");
        record.CoinsAmount.SetValue(c.Coins);
        record.TicketsAmount.SetValue(c.Tickets);
        // With -1 the key stays absent and the skin's own default decides: the free skin is owned,
        // the others are not.
        if (c.Stored >= 0) {
            store.SetInt(c.Skin->Id(), c.Stored);
        }
        auto slot = Slot(*c.Skin);
        const std::string at = c.Skin->Id() + ", " + std::to_string(c.Coins) + " coins, " +
                               std::to_string(c.Tickets) + " tickets, stored " + std::to_string(c.Stored);
        EXPECT_EQ(slot->IsActive.Value(), c.Owned) << at;
        EXPECT_EQ(slot->Icon.Value().Gray, !c.Owned) << at;
        EXPECT_EQ(slot->IsRvButtonActive.Value(), c.Rv) << at;
        EXPECT_EQ(slot->IsTicketButtonActive.Value(), c.Ticket) << at;
        EXPECT_EQ(slot->IsCoinsButtonActive.Value(), c.Price) << at;
        EXPECT_EQ(slot->IsCoinsButtonInteractable.Value(), c.Affordable) << at;
        EXPECT_EQ(slot->IsCurrent.Value(), c.Current) << at;
    }
}

// The same slot is watched throughout, so its buttons have to follow the ticket count: 1 shows the
// ticket button, 0 the advert button, 2 the ticket button again.
TEST_F(SkinShopTest, TheTicketButtonTurnsIntoTheAdvertButtonWhenTheLastTicketIsSpentElsewhere) {
    record.TicketsAmount.SetValue(1);
    auto slot = Slot(advertSkin);
    EXPECT_TRUE(slot->IsTicketButtonActive.Value());
    record.TicketsAmount.SetValue(0);
    EXPECT_FALSE(slot->IsTicketButtonActive.Value());
    EXPECT_TRUE(slot->IsRvButtonActive.Value());
    record.TicketsAmount.SetValue(2);
    EXPECT_TRUE(slot->IsTicketButtonActive.Value());
    EXPECT_FALSE(slot->IsRvButtonActive.Value());
}

struct Purchase {
    const char* What;
    const SkinConfig* Skin;
    int Coins;
    int Tickets;
    bool AdvertGranted;
    std::function<void(SkinShopSlotViewModel&)> Press;
    bool Bought;
    int CoinsAfter;
    int TicketsAfter;
};

TEST_F(SkinShopTest, EachPathBuysAndSelectsOrChangesNothingWhenItCannotPay) {
    const auto coins = [](SkinShopSlotViewModel& s) { s.BuyForCoins.Execute(); };
    const auto ticket = [](SkinShopSlotViewModel& s) { s.BuyForTicket.Execute(); };
    const auto advert = [](SkinShopSlotViewModel& s) { s.BuyForRv.Execute(); };
    // Paying takes the price once: 250 coins less 100 leaves 150, and the ticket held in that row
    // goes unused. A refused row leaves the balances as they were, such as 99 coins staying 99.
    const Purchase cases[] = {
        {"coins, price equal to the balance", &coinSkin, 100, 0, true, coins, true, 0, 0},
        {"coins, more than the price", &coinSkin, 250, 1, true, coins, true, 150, 1},
        {"coins, one short", &coinSkin, 99, 0, true, coins, false, 99, 0},
        {"ticket, the last one", &advertSkin, 0, 1, true, ticket, true, 0, 0},
        {"ticket, none left", &advertSkin, 0, 0, true, ticket, false, 0, 0},
        {"advert watched", &advertSkin, 0, 0, true, advert, true, 0, 0},
        {"advert failed", &advertSkin, 0, 0, false, advert, false, 0, 0},
    };
    for (const Purchase& c : cases) {
        for (const char* id : {"free", "coin", "advert"}) {
            store.DeleteKey(id);
        }
        shown.clear();
        record.AvatarSkinId.SetValue("free");
        record.CoinsAmount.SetValue(c.Coins);
        record.TicketsAmount.SetValue(c.Tickets);
        sdk.Grant = c.AdvertGranted;
        const SkinConfig& skin = *c.Skin;
        auto slot = Slot(skin);
        c.Press(*slot);
        EXPECT_EQ(skin.IsPurchased(), c.Bought) << c.What;
        // Reads the raw entry too: a purchase writes 1, and the default 0 stands for a key that is
        // still absent.
        EXPECT_EQ(store.GetInt(skin.Id(), 0), c.Bought ? 1 : 0) << c.What;
        EXPECT_EQ(record.AvatarSkinId.Value(), c.Bought ? skin.Id() : "free") << c.What;
        EXPECT_EQ(shown, c.Bought ? std::vector<std::string>{skin.Id()} : std::vector<std::string>{})
            << c.What;
        EXPECT_EQ(slot->IsCurrent.Value(), c.Bought) << c.What;
        EXPECT_EQ(slot->IsActive.Value(), c.Bought) << c.What;
        EXPECT_EQ(record.CoinsAmount.Value(), c.CoinsAfter) << c.What;
        EXPECT_EQ(record.TicketsAmount.Value(), c.TicketsAfter) << c.What;
    }
    // The log is not cleared between rows, so it shows one request for each of the two advert
    // rows, the failed one included, and none for coins or tickets.
    EXPECT_EQ(sdk.Placements, (std::vector<std::string>{"skin_for_rv", "skin_for_rv"}));
}

TEST_F(SkinShopTest, AnOwnedSkinIsNotPaidForAgain) {
    record.CoinsAmount.SetValue(300);
    auto slot = Slot(coinSkin);
    slot->BuyForCoins.Execute();
    // 300 less one price of 100 leaves 200; paying twice would leave 100.
    slot->BuyForCoins.Execute();
    EXPECT_EQ(record.CoinsAmount.Value(), 200);
}

TEST_F(SkinShopTest, SelectingMovesTheFrameAndRunsTheSetterOnlyForAnotherOwnedSkin) {
    store.SetInt("coin", 1);
    auto current = Slot(free);
    auto owned = Slot(coinSkin);
    auto locked = Slot(advertSkin);
    current->Select.Execute();
    locked->Select.Execute();
    EXPECT_TRUE(shown.empty()) << "the current skin and a skin not owned select nothing";
    EXPECT_EQ(record.AvatarSkinId.Value(), "free");
    owned->Select.Execute();
    EXPECT_EQ(shown, std::vector<std::string>{"coin"});
    // Both slots follow the one stored id, so selecting the coin skin takes the frame from the
    // free one without a call to its slot.
    EXPECT_FALSE(current->IsCurrent.Value());
    EXPECT_TRUE(owned->IsCurrent.Value());
    owned->Select.Execute();
    EXPECT_EQ(shown.size(), 1U) << "selecting the selected skin again does not run the setter";
}

TEST_F(SkinShopTest, ASkinNotOwnedIsTriedOnWithoutBeingSelectedAndTheSelectedOneComesBack) {
    // Holds the id of the skin on show, which may differ from the stored selection. Both slots
    // share it, so selecting in one can end the preview in the other.
    auto showing = std::make_shared<DevUtilities::Reactivity::ReactiveProperty<std::string>>("free");
    const auto slot = [this, showing](const SkinConfig& skin) {
        return std::make_shared<SkinShopSlotViewModel>(
            record, sdk, skin, record.AvatarSkinId,
            [this](const SkinConfig& selected) { shown.push_back(selected.Id()); }, showing);
    };
    auto current = slot(free);
    auto locked = slot(advertSkin);
    locked->Select.Execute();
    EXPECT_EQ(shown, std::vector<std::string>{"advert"});
    EXPECT_EQ(record.AvatarSkinId.Value(), "free") << "a preview is not stored";
    EXPECT_FALSE(locked->IsCurrent.Value());
    EXPECT_TRUE(locked->IsPreviewed.Value());
    EXPECT_FALSE(advertSkin.IsPurchased());
    // The stored id is already "free", but "advert" is on show, so the setter must run to bring
    // the selected skin back. The next press finds both equal and does nothing.
    current->Select.Execute();
    EXPECT_EQ(shown, (std::vector<std::string>{"advert", "free"})) << "the selected skin is shown again";
    EXPECT_FALSE(locked->IsPreviewed.Value());
    EXPECT_FALSE(current->IsPreviewed.Value()) << "the selected skin is not a preview";
    current->Select.Execute();
    EXPECT_EQ(shown.size(), 2U) << "and then not again";
}

TEST_F(SkinShopTest, AnAdvertThatEndsAfterTheShopHasGoneStillUnlocksAndSelectsInTheRecord) {
    sdk.Hold = true;
    auto slot = Slot(advertSkin);
    slot->BuyForRv.Execute();
    // With the slot disposed and this reference dropped, the held callback has to do its work
    // through the record and the store.
    slot->Dispose();
    slot.reset();
    ASSERT_TRUE(sdk.Held);
    sdk.Held();
    EXPECT_TRUE(advertSkin.IsPurchased());
    EXPECT_EQ(record.AvatarSkinId.Value(), "advert");
    EXPECT_TRUE(shown.empty()) << "no preview for a shop that has gone";
}

TEST_F(SkinShopTest, TabsFollowTheSharedIndex) {
    DevUtilities::Reactivity::ReactiveProperty<int> index(0);
    SkinsShopTabPanelViewModel first(0, index, {Slot(free)});
    SkinsShopTabPanelViewModel second(1, index, {Slot(coinSkin)});
    EXPECT_TRUE(first.IsActive.Value());
    EXPECT_FALSE(second.IsActive.Value());
    // Open writes 1 to the shared index, and both tabs then work out their own state from it.
    second.Open.Execute();
    EXPECT_EQ(index.Value(), 1);
    EXPECT_FALSE(first.IsActive.Value());
    EXPECT_TRUE(second.IsActive.Value());
    first.Dispose();
    // Index 0 would make the first tab active if it were still subscribed; it stood at false when
    // it was disposed.
    index.SetValue(0);
    EXPECT_FALSE(first.IsActive.Value()) << "a disposed tab no longer follows";
}

struct Exchange {
    int Tickets;
    int CoinsAfter;
    int TicketsAfter;
};

TEST_F(SkinShopTest, TheScreenExchangesTwoTicketsForCoinsAndGrantsTicketsForAnAdvert) {
    const auto catalogue = Swishfall::Meta::Skins::SkinsConfig(
        {Swishfall::Meta::Skins::BallSkinConfig(free, {}, "basketball")},
        {Swishfall::Meta::Skins::UnitSkinConfig(free, {}, {})},
        {Swishfall::Meta::Skins::HatSkinConfig(free, std::nullopt)}, {free}, {free});
    DevUtilities::Reactivity::ReactiveProperty<int> index(0);
    // One exchange turns 2 tickets into 200 coins: 10 + 200 = 210. With 5 tickets only one pair
    // goes, leaving 3, and below 2 the command changes nothing.
    const Exchange cases[] = {{2, 210, 0}, {1, 10, 1}, {0, 10, 0}, {5, 210, 3}};
    for (const Exchange& c : cases) {
        record.CoinsAmount.SetValue(10);
        record.TicketsAmount.SetValue(c.Tickets);
        SkinsShopScreenViewModel screen(
            record, sdk, [] {}, catalogue, {}, {}, {}, index);
        EXPECT_EQ(screen.CanReduceTicketsToCoins.Value(), c.Tickets >= 2) << c.Tickets << " tickets";
        // Executed even when CanReduceTicketsToCoins is false, so the command has to refuse by
        // itself.
        screen.ReduceTicketsToCoins.Execute();
        EXPECT_EQ(record.CoinsAmount.Value(), c.CoinsAfter) << c.Tickets << " tickets";
        EXPECT_EQ(record.TicketsAmount.Value(), c.TicketsAfter) << c.Tickets << " tickets";
    }
    record.TicketsAmount.SetValue(1);
    SkinsShopScreenViewModel screen(
        record, sdk, [] {}, catalogue, {}, {}, {}, index);
    sdk.Grant = false;
    screen.GetTicketsForRv.Execute();
    EXPECT_EQ(record.TicketsAmount.Value(), 1);
    sdk.Grant = true;
    screen.GetTicketsForRv.Execute();
    // The granted advert adds two tickets, 1 + 2 = 3; the failed one before it added none.
    EXPECT_EQ(record.TicketsAmount.Value(), 3);
    EXPECT_EQ(sdk.Placements, (std::vector<std::string>{"skins_shop_tickets", "skins_shop_tickets"}));
    ASSERT_EQ(screen.TabControlViewModel->Panels.size(), 3U);
}

}  // namespace

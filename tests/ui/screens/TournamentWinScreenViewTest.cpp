/*
 * Builds the tournament win screen in a running engine and follows it from the prize shown to the
 * prize paid. The view model gets the record, an advert service, a prize of 1000 and a close
 * callback, and the view shows the prize and its double in short form. Pressing the claim button
 * must credit the record and run the callback once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/match/AssetsDirectory.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "toolkit/SDK.h"
#include "ui/screens/endgame/TournamentWinScreenView.h"

namespace {

using SwishfallTests::AssetsDirectory;

// Drops the callback it is given, so nothing that waits for an advert to finish can happen in this
// test.
class NoAdverts final : public Swishfall::Services::SDK {
public:
    void Initialize() override {}
    void ShowRv(const std::string&, std::function<void()>) override {}
};

TEST(TournamentWinScreenViewTest, ShowsThePrizeAndItsDoubleAndClaimsWithItsButton) {
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{1};
    auto catalog = Swishfall::Meta::AssetCatalog::Load(AssetsDirectory(), store, random);
    Swishfall::Services::Storage& record = catalog->Storage();
    // Starting from zero makes the final balance equal to the amount claimed.
    record.CoinsAmount.SetValue(0);
    NoAdverts sdk;
    // The close callback holds a reference to this counter, so it is declared before the engine
    // and outlives it.
    int closes = 0;
    Platform::Engine engine;
    Platform::UI::Frontend frontend{engine};
    engine.Scenes().Register(1, "duel", [](Platform::Scene&) {});
    engine.Scenes().LoadScene(1);
    engine.RunFrames(1);
    Platform::GameObject& canvas = Platform::UI::UIBuilder::CreateCanvas("Screens", 0);
    auto& view = Swishfall::UI::Views::TournamentWinScreenView::Build(canvas.GetTransform());
    view.Initialize(std::make_shared<Swishfall::UI::ViewModels::TournamentWinScreenViewModel>(
        record, sdk, 1000, [&closes] { ++closes; }));
    engine.RunFrames(2);
    EXPECT_EQ(view.Parts().RewardText->GetText(), "1K");
    EXPECT_EQ(view.Parts().DoubleText->GetText(), "2K");
    std::string error;
    EXPECT_TRUE(Platform::Screenshot("tournament_win.png", &error)) << error;

    view.Parts().ClaimButton->Press();
    // The claim button pays the plain prize, not the 2000 shown as its double.
    EXPECT_EQ(record.CoinsAmount.Value(), 1000);
    EXPECT_EQ(closes, 1);
}

}  // namespace

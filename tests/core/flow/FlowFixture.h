#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/flow/CompositionRoot.h"
#include "core/flow/EntryPoint.h"
#include "core/flow/states/GameState.h"
#include "core/match/AssetsDirectory.h"
#include "core/match/Constants.h"
#include "core/match/Pause.h"
#include "core/match/audio/SoundList.h"
#include "core/match/scene/MatchPrefabs.h"
#include "core/match/scene/ShowcaseScene.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/record/Storage.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Frontend.h"
#include "toolkit/SDK.h"

namespace SwishfallFlowTests {

using SwishfallTests::AssetsDirectory;

// The SDK facade without the toolkit: adverts grant their reward or not as the test says, and every call
// is noted.
class FakeSdk final : public Swishfall::Services::SDK {
public:
    void Initialize() override { ++Initialized; }
    // The reward is granted inside the call, so its effects are in place when a button press
    // returns. With GrantAdverts off only the placement is noted.
    void ShowRv(const std::string& placement, std::function<void()> onSuccess) override {
        Adverts.push_back(placement);
        if (GrantAdverts && onSuccess) {
            onSuccess();
        }
    }
    void ShowInter(const std::string& placement) override { Interstitials.push_back(placement); }
    // Notes the type and number as one string, such as "bonus 1", and drops the two numbers
    // between them.
    void SendLevelStart(std::int32_t levelNumber, std::int32_t, std::int32_t,
                        const std::string& levelType) override {
        Starts.push_back(levelType + " " + std::to_string(levelNumber));
    }
    void SendLevelCompleted() override { ++Completed; }
    void SendLevelFailed() override { ++Failed; }

    bool GrantAdverts = true;
    int Initialized = 0;
    int Completed = 0;
    int Failed = 0;
    std::vector<std::string> Adverts;
    std::vector<std::string> Interstitials;
    std::vector<std::string> Starts;
};

// The whole game on one engine, headless, on a record in memory, with a fixed clock and fixed dice. The
// record can be edited in the constructor's `prepare` step, before boot reads it.
class FlowFixture : public testing::Test {
protected:
    void Boot(const std::function<void(Swishfall::Services::Storage&)>& prepare = {}) {
        // Pause and time scale are shared by the whole process, so they are set both here and in
        // the destructor; otherwise a test that ended while paused would freeze the next one.
        Swishfall::Pause::SetIsEnabled(false);
        Platform::Time::SetTimeScale(1.0F);
        engine.SetWallClock(clock);
        catalog = Swishfall::Meta::AssetCatalog::Load(AssetsDirectory(), store, random);
        // A returning player, so boot goes to the duel rather than the tutorial.
        catalog->Storage().ShowTutorial.SetValue(false);
        // Runs after the tutorial default, so a test can override that too, and before the entry
        // point starts.
        if (prepare) {
            prepare(catalog->Storage());
        }
        sounds = std::make_unique<Swishfall::AudioSystem::SoundList>(Swishfall::AudioSystem::SoundList::Read(
            Platform::LoadDataFile(AssetsDirectory() / "sound_list.json")));
        engine.Scenes().Register(Swishfall::Constants::BOOT_SCENE_INDEX, "Boot", [](Platform::Scene&) {});
        // An empty scene is loaded first, so the engine has a current scene before the game asks
        // for its own.
        engine.Scenes().LoadScene(Swishfall::Constants::BOOT_SCENE_INDEX);
        sceneData = Swishfall::Core::Scenes::RegisterMatchPrefabs(engine.Prefabs(), AssetsDirectory());
        // The builders run when a scene is loaded, not here, and read sceneData through this
        // fixture at that time.
        engine.Scenes().Register(Swishfall::Constants::GAME_SCENE_INDEX, "Duel",
                                 [this](Platform::Scene& scene) {
                                     Swishfall::Core::Scenes::BuildDuelScene(scene, sceneData.Duel);
                                 });
        engine.Scenes().Register(Swishfall::Constants::SHOP_SCENE_INDEX, "SkinsShop",
                                 [this](Platform::Scene& scene) {
                                     Swishfall::Core::Scenes::BuildShowcaseScene(scene, sceneData.Duel);
                                 });
        // The inputs are plain pointers into the fixture's members, so those members have to
        // outlive the root and the entry point.
        Swishfall::Flow::CompositionRootInputs inputs;
        inputs.Engine = &engine;
        inputs.SoundList = sounds.get();
        inputs.GameConfig = &catalog->GameConfig();
        inputs.Storage = &catalog->Storage();
        inputs.EventSystem = &frontend.Events();
        inputs.SoundsSource = &audio;
        inputs.MissionsList = &catalog->MissionsList();
        inputs.SkinsConfig = &catalog->SkinsConfig();
        inputs.Sdk = &sdk;
        inputs.Haptics = &haptics;
        inputs.Random = &random;
        root = std::make_unique<Swishfall::Flow::CompositionRoot>(inputs);
        entry = std::make_unique<Swishfall::Flow::EntryPoint>(*root);
        // Comes last: starting the game can load the scenes registered above.
        entry->Start();
    }

    ~FlowFixture() override {
        Swishfall::Pause::SetIsEnabled(false);
        Platform::Time::SetTimeScale(1.0F);
    }

    Swishfall::GameStates::GameState& Game() { return entry->Game(); }
    Swishfall::Services::Storage& Record() { return catalog->Storage(); }

    // Frames until the condition holds; false if it never did within the limit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        // Tests the condition before each frame and once more after the last, so a condition that
        // already holds costs no frame. The default limit of 600 frames is ten seconds.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            engine.RunFrames(1);
        }
        return condition();
    }
    // The added half rounds to the nearest frame; without it a product that falls just under a
    // whole number would lose one. 3.1 s gives 186 frames.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0F + 0.5F)); }

    bool AtMenu() { return Game().MenuScreen() != nullptr; }

    // The record, data and stand-ins first: the engine's teardown still reaches them.
    std::shared_ptr<Platform::ManualWallClock> clock =
        std::make_shared<Platform::ManualWallClock>(*Platform::DateTime::FromParts(2026, 3, 14, 12, 0, 0, 0));
    Platform::MemoryKeyValueStore store;
    // A fixed seed makes random choices repeat from run to run.
    Platform::RandomGenerator random{20260314};
    std::unique_ptr<Swishfall::Meta::AssetCatalog> catalog;
    std::unique_ptr<Swishfall::AudioSystem::SoundList> sounds;
    Swishfall::Core::Scenes::MatchSceneData sceneData;
    Platform::NullAudioOutput audio;
    Platform::Haptics haptics{false};
    FakeSdk sdk;
    // Destroyed after the frontend, root and entry point, which are declared below it and depend
    // on it.
    Platform::Engine engine;
    Platform::UI::Frontend frontend{engine};
    std::unique_ptr<Swishfall::Flow::CompositionRoot> root;
    std::unique_ptr<Swishfall::Flow::EntryPoint> entry;
};

}  // namespace SwishfallFlowTests

/*
 * Gives match tests one engine with a scene that is stepped by hand, the shipped scene data, and
 * fakes for sound and UI input. Sound and scene data are loaded once and shared by reference,
 * while the engine, scene, record and services are built anew for each test. Physics moves when a
 * test calls Simulate itself, or on fixed steps once StartStepping has registered its callback.
 * Pause is static state, so the fixture switches it off both before and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetsDirectory.h"
#include "TestRecord.h"
#include "core/match/Pause.h"
#include "core/match/audio/ISoundPlayer.h"
#include "core/match/audio/SoundList.h"
#include "core/match/scene/MatchLayers.h"
#include "core/match/scene/MatchPrefabs.h"
#include "core/match/scene/MatchSceneData.h"
#include "core/match/services/VibrationService.h"
#include "devutilities/services/CoroutineRunner.h"
#include "meta/config/GameConfig.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/IUIEventSystem.h"

namespace SwishfallTests {

// Keeps every clip it is asked to play, in order.
class RecordingSoundPlayer final : public Swishfall::AudioSystem::ISoundPlayer {
public:
    // Stores the address, not a copy, so Count tells clips apart by identity: two equal configs at
    // different addresses do not match.
    void Play(const Swishfall::AudioSystem::AudioClipConfig& clip) override { Played.push_back(&clip); }

    int Count(const Swishfall::AudioSystem::AudioClipConfig& clip) const {
        int n = 0;
        for (const auto* played : Played) {
            n += played == &clip ? 1 : 0;
        }
        return n;
    }

    std::vector<const Swishfall::AudioSystem::AudioClipConfig*> Played;
};

class FakeUIEventSystem final : public Platform::IUIEventSystem {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    // One answer for every finger, whatever Enabled returns.
    bool IsPointerOverUI(int /*fingerId*/) const override { return OverUI; }

    bool OverUI = false;

private:
    bool _enabled = true;
};

inline const Swishfall::AudioSystem::SoundList& Sounds() {
    // Built on the first call and kept to the end of the program, so the clip addresses that
    // RecordingSoundPlayer compares stay the same from call to call.
    static const Swishfall::AudioSystem::SoundList sounds = Swishfall::AudioSystem::SoundList::Read(
        Platform::LoadDataFile(AssetsDirectory() / "sound_list.json"));
    return sounds;
}

inline const Swishfall::Core::Scenes::MatchSceneData& SceneData() {
    static const Swishfall::Core::Scenes::MatchSceneData data =
        Swishfall::Core::Scenes::LoadMatchSceneData(AssetsDirectory());
    return data;
}

// The shipped tuning's numbers, with one level per playground.
inline Swishfall::Services::GameConfig::Values TestTuning() {
    Swishfall::Services::GameConfig::Values v;
    v.SlowMotionScale = 0.3F;
    v.ShotImpulseBaseVelocity = 6.0F;
    v.ShotImpulseAdditiveVelocity = 8.0F;
    v.ConfusionDuration = 2.0F;
    v.MaxAngleForHoopZooming = 12.0F;
    v.PlayerInputSensitivity = 1.0F;
    v.HoopDetectionDelay = 0.5F;
    v.EnemyNames = {"Ava", "Bo", "Cy"};
    // Levels follow the order of the playgrounds, so level i carries the name of Playgrounds[i].
    for (const auto& playground : SceneData().Playgrounds) {
        v.Levels.emplace_back(playground.Name, Swishfall::Core::BotLogic::BotConfig(false, 0.5F));
    }
    return v;
}

// One engine with the match's prefabs, a scene of its own (active, stepped by hand as the match steps it:
// once per fixed step while the game is not paused) and the shared services of a match.
class MatchFixture : public testing::Test {
protected:
    MatchFixture() {
        Swishfall::Pause::SetIsEnabled(false);
        // Otherwise the engine would step the physics as well, on top of the steps taken by hand.
        engine.SetAutoSimulation(false);
        engine.Scenes().SetActiveScene(scene);
        Swishfall::Core::Scenes::RegisterMatchPrefabs(engine.Prefabs(), SceneData());
        Swishfall::Core::Scenes::ApplyPhysicsSettings(scene.Physics(), SceneData().Duel);
    }
    ~MatchFixture() override { Swishfall::Pause::SetIsEnabled(false); }

    // The match's per-step callback. Started before anything else registers one, as the match does.
    void StartStepping() {
        // Pause is read on each step, so a pause set between two steps holds back the next
        // Simulate while frames go on running.
        runner.OnFixedUpdate([this] {
            if (!Swishfall::Pause::IsEnabled()) {
                scene.Physics().Simulate(Platform::Time::FixedDeltaTime());
            }
        });
    }

    // Counts 60 frames to a second and rounds to the nearest frame: 0.33 s gives 19.8 + 0.5, cut
    // to 20.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0F + 0.5F)); }

    Platform::GameObject& Playground(const std::string& name) {
        return engine.Prefabs().Instantiate("playground/" + name, nullptr, &scene);
    }

    Swishfall::Core::Scenes::DuelScene BuildDuel() {
        return Swishfall::Core::Scenes::BuildDuelScene(scene, SceneData().Duel);
    }

    // A box on the playground layer (or another) with its top face's centre at `top`.
    Platform::GameObject& Ledge(Platform::Vector2 top, Platform::Vector2 size,
                                int layer = Swishfall::Core::Scenes::MatchLayers::PLAYGROUND) {
        Platform::GameObject& o = scene.CreateGameObject("ledge");
        o.SetLayer(layer);
        // The box is placed by its centre, so half the height comes off: a top at 1.0 with height
        // 0.5 puts the centre at 0.75.
        o.GetTransform().SetPosition({top.x, top.y - 0.5F * size.y, 0.0F});
        o.AddComponent<Platform::BoxCollider>(Platform::Vector3(size.x, size.y, 2.0F));
        return o;
    }

    Platform::Engine engine;
    // The order of these members matters: scene needs engine, runner needs scene, and vibration is
    // built from record and haptics, which must exist before it.
    Platform::Scene& scene = engine.Scenes().CreateScene("duel");
    DevUtilities::Services::CoroutineRunner& runner =
        scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
    TestRecord record;
    Platform::Haptics haptics{false};
    Swishfall::Services::VibrationService vibration{record.Storage, haptics};
    RecordingSoundPlayer sounds;
    Swishfall::Services::GameConfig config{TestTuning()};
    FakeUIEventSystem ui;
};

}  // namespace SwishfallTests

/*
 * Checks that a component holding a list of particle effects starts just the one at the requested
 * index and ignores an index outside the list.
 */
#include <gtest/gtest.h>

#include "core/match/scene/PlayFX.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleEffect.h"

namespace {

TEST(PlayFXTest, PlaysTheEffectAtTheIndexAndNothingForAnIndexWithoutOne) {
    Platform::Engine engine;
    Platform::Scene& scene = engine.Scenes().CreateScene("fx");
    Platform::GameObject& object = scene.CreateGameObject("fx");
    auto& puff = object.AddComponent<Platform::ParticleEffect>();
    auto& confetti = object.AddComponent<Platform::ParticleEffect>();
    auto& fx = object.AddComponent<PlayFX>(std::vector<Platform::ParticleEffect*>{&puff, &confetti});

    fx.FXPlay(1);
    EXPECT_FALSE(puff.IsPlaying());
    EXPECT_TRUE(confetti.IsPlaying());
    // With two effects the valid indices are 0 and 1, so these calls try just past the end and
    // just before the start.
    fx.FXPlay(2);
    fx.FXPlay(-1);
    EXPECT_FALSE(puff.IsPlaying());
    fx.FXPlay(0);
    EXPECT_TRUE(puff.IsPlaying());
}

}  // namespace

/*
 * Checks that ButtonSoundBinder plays the given clip on each press of a button and stops once the
 * binder is destroyed. The button lives in a loaded scene, and a recording player collects the
 * clips.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/match/audio/ButtonSoundBinder.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"

using namespace Swishfall::AudioSystem;

namespace {

class RecordingPlayer final : public ISoundPlayer {
public:
    void Play(const AudioClipConfig& clip) override { Played.push_back(clip.Clip()); }
    std::vector<Platform::AudioClipPtr> Played;
};

}  // namespace

TEST(ButtonSoundBinderTest, EveryClickPlaysTheSoundUntilTheBinderGoes) {
    Platform::Engine engine;
    engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
    // GameObject::Create below is given no scene, so one is loaded first.
    engine.Scenes().LoadScene(1);
    RecordingPlayer player;
    const AudioClipConfig click(
        std::make_shared<Platform::AudioClip>("click", 44100, std::vector<std::int16_t>(10, 0)));
    Platform::GameObject& object = Platform::GameObject::Create("Button");
    auto& button = object.AddComponent<Platform::UI::Button>();
    // SetupFor returns a callable, and applying it to the button puts the binder on the button's
    // object, where GetComponent finds it later.
    ButtonSoundBinder::SetupFor(player, click)(button);
    button.Press();
    button.Press();
    ASSERT_EQ(player.Played.size(), 2U);
    EXPECT_EQ(player.Played[0], click.Clip());

    Platform::GameObject::Destroy(*object.GetComponent<ButtonSoundBinder>());
    // Destruction is completed by running a frame, so the next press must wait for it.
    engine.RunFrames(1);
    button.Press();
    EXPECT_EQ(player.Played.size(), 2U);
}

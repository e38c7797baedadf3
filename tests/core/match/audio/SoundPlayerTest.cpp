/*
 * Plays shipped clips through SoundPlayer into an output that keeps a list instead of making
 * sound. The tests read that list for the names, order and volume of what arrived, and read the
 * log for a clip that could not be played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../AssetsDirectory.h"
#include "core/match/audio/SoundList.h"
#include "core/match/audio/SoundPlayer.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/Log.h"

using namespace Swishfall::AudioSystem;

namespace {

class SoundPlayerTest : public testing::Test {
protected:
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (const auto& played : _output.Played()) {
            names.push_back(played.Name);
        }
        return names;
    }

    SoundList _list =
        SoundList::Read(Platform::LoadDataFile(SwishfallTests::AssetsDirectory() / "sound_list.json"));
    // Declared before the player, which is built on it and must be destroyed first.
    Platform::NullAudioOutput _output;
    SoundPlayer _player{_output};
};

TEST_F(SoundPlayerTest, PlaysTheNamedClipsAsOneShotsThatDoNotCutEachOther) {
    _player.Play(_list.PlayerBallInBasket());
    _player.Play(_list.PlayerBallInBasket());
    _player.Play(_list.Coins());
    // The same clip twice in a row leaves two entries, so a repeat is not merged with the sound
    // before it.
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"PlayerBallInBasket", "PlayerBallInBasket", "Coins"}));
    EXPECT_FLOAT_EQ(_output.Played()[0].Volume, 1.0F);
}

TEST_F(SoundPlayerTest, TheMasterVolumeOfTheSourceSilencesEverySound) {
    _output.SetMasterVolume(0.0F);
    _player.Play(_list.UIClick());
    _output.SetMasterVolume(1.0F);
    _player.Play(_list.UIClick());
    ASSERT_EQ(_output.Played().size(), 2U);
    // A muted sound still reaches the output, with volume 0. The volume is taken at the time of
    // playing, so raising it later leaves this entry alone.
    EXPECT_FLOAT_EQ(_output.Played()[0].Volume, 0.0F);
    EXPECT_FLOAT_EQ(_output.Played()[1].Volume, 1.0F);
}

TEST_F(SoundPlayerTest, AConfigWithoutAClipIsLoggedAndSkipped) {
    // Must exist before Play, as it gathers what is logged during its lifetime.
    Platform::LogCapture log;
    _player.Play(AudioClipConfig{});
    EXPECT_TRUE(_output.Played().empty());
    EXPECT_TRUE(log.Contains("without a clip")) << log.Joined();
}

}  // namespace

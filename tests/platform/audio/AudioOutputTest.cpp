/*
 * Checks two sound outputs, one that records what it is asked to play and one that plays on an SDL
 * audio device. The first is checked by reading back its history, the second by counting the clips
 * that are playing while SDL's dummy driver takes the place of a sound card. Clips are synthesised
 * on the spot, and last three seconds where they must still be playing when counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MixerAudioOutput.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/Synth.h"

using namespace Platform;

namespace {

AudioClip Tone(const char* name, float seconds) {
    ClipRecipe recipe;
    recipe.Name = name;
    SynthLayer layer;
    layer.Duration = seconds;
    recipe.Layers.push_back(layer);
    return Synth::Render(recipe);
}

// The recorded volume is the play's own times the master volume at that moment, and stays within
// 1: 0.5 under master 1 gives 0.5, a play under master 0 is still recorded with 0, and 2 under a
// master set to 7 gives 1.
TEST(NullAudioOutputTest, RecordsEachPlayWithTheVolumeAListenerWouldHear) {
    NullAudioOutput output;
    const AudioClip bounce = Tone("bounce", 0.1F);
    const AudioClip swish = Tone("swish", 0.1F);
    output.PlayOneShot(bounce);
    output.PlayOneShot(swish, 0.5F);
    output.SetMasterVolume(0.0F);
    output.PlayOneShot(bounce);
    output.SetMasterVolume(7.0F);
    EXPECT_FLOAT_EQ(output.MasterVolume(), 1.0F);
    output.PlayOneShot(bounce, 2.0F);

    ASSERT_EQ(output.Played().size(), 4U);
    const float expected[] = {1.0F, 0.5F, 0.0F, 1.0F};
    const char* names[] = {"bounce", "swish", "bounce", "bounce"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(output.Played()[i].Name, names[i]);
        EXPECT_FLOAT_EQ(output.Played()[i].Volume, expected[i]) << i;
    }
}

TEST(NullAudioOutputTest, KeepsOnlyRecentPlaysButCountsAll) {
    NullAudioOutput output;
    const AudioClip clip = Tone("tick", 0.01F);
    // Three times the limit, so that old plays have to be dropped on the way.
    const std::size_t total = NullAudioOutput::HISTORY_LIMIT * 3;
    for (std::size_t i = 0; i < total; ++i) {
        output.PlayOneShot(clip);
    }
    EXPECT_EQ(output.TotalPlays(), total);
    EXPECT_LE(output.Played().size(), NullAudioOutput::HISTORY_LIMIT);
    // The history may be trimmed in batches, but at least half the limit must be left.
    EXPECT_GE(output.Played().size(), NullAudioOutput::HISTORY_LIMIT / 2);
}

TEST(AudioOutputTest, HeadlessNeverOpensADevice) {
    std::unique_ptr<IAudioOutput> output = AudioOutput::Open(true);
    // The cast gives null for another kind of output as well as for no output at all.
    EXPECT_NE(dynamic_cast<NullAudioOutput*>(output.get()), nullptr);
}

// SDL reads the driver's name when its audio starts, so it has to be set before a test opens the
// output.
class MixerAudioOutputTest : public testing::Test {
protected:
    void SetUp() override {
        // The dummy driver needs no sound card; ctest sets it too.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

TEST_F(MixerAudioOutputTest, OneShotsOverlapAndTheOldestGivesWayWhenChannelsRunOut) {
    std::string error;
    // Two channels, so the third play is the first to find none free.
    auto output = MixerAudioOutput::Open(error, 2);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_EQ(output->ChannelCount(), 2);
    const AudioClip longClip = Tone("long", 3.0F);

    output->PlayOneShot(longClip);
    output->PlayOneShot(longClip);
    EXPECT_EQ(output->PlayingCount(), 2) << "the second play does not cut the first";
    output->PlayOneShot(longClip);
    EXPECT_EQ(output->PlayingCount(), 2) << "a third play takes the oldest channel";

    output->SetMasterVolume(0.0F);
    EXPECT_FLOAT_EQ(output->MasterVolume(), 0.0F);
    output->SetMasterVolume(0.25F);
    EXPECT_FLOAT_EQ(output->MasterVolume(), 0.25F);
}

TEST_F(MixerAudioOutputTest, OnlyOneDeviceAtATimeAndItReopensAfterClosing) {
    std::string error;
    auto first = MixerAudioOutput::Open(error);
    ASSERT_NE(first, nullptr) << error;
    std::string secondError;
    EXPECT_EQ(MixerAudioOutput::Open(secondError), nullptr);
    EXPECT_EQ(secondError, "an audio output is already open");
    // Destroying the first output is what lets the next one open; while it lives, a second open
    // gives null and a message.
    first.reset();
    auto again = MixerAudioOutput::Open(error);
    EXPECT_NE(again, nullptr) << error;
}

TEST_F(MixerAudioOutputTest, AnEmptyClipIsIgnored) {
    std::string error;
    auto output = MixerAudioOutput::Open(error);
    ASSERT_NE(output, nullptr) << error;
    // A clip without samples must not take a channel.
    output->PlayOneShot(AudioClip("empty", 44100, {}));
    EXPECT_EQ(output->PlayingCount(), 0);
}

}  // namespace

TEST_F(MixerAudioOutputTest, PausedNothingNewPlaysAndWhatPlaysGoesOnAfter) {
    std::string error;
    auto output = MixerAudioOutput::Open(error, 2);
    ASSERT_NE(output, nullptr) << error;
    const AudioClip longClip = Tone("long", 3.0F);
    output->PlayOneShot(longClip);
    output->SetPaused(true);
    EXPECT_TRUE(output->IsPaused());
    output->PlayOneShot(longClip);
    output->SetPaused(false);
    // Two channels were there for two plays, so the count of 1 comes from the pause and not from a
    // lack of room.
    EXPECT_EQ(output->PlayingCount(), 1) << "the play while paused was dropped, the one before kept";

    NullAudioOutput null;
    null.SetPaused(true);
    null.PlayOneShot(longClip);
    null.SetPaused(false);
    null.PlayOneShot(longClip);
    // The recording output keeps the same rule: a play while paused is not counted.
    EXPECT_EQ(null.TotalPlays(), 1U);
}

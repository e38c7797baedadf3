/*
 * Checks an output that opens its device on a worker thread and can be used before the device is
 * there. An opener held at a promise lets a test decide when the device arrives and look at the
 * output on both sides of that moment. Until then plays are dropped and counted, while volume and
 * pause are kept and handed to the device. The worker writes the opener's device pointer, so a
 * test reads it only after the output has settled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/DeferredAudioOutput.h"
#include "platform/audio/MixerAudioOutput.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/Synth.h"

using namespace Platform;

namespace {

AudioClip Tone(const char* name) {
    ClipRecipe recipe;
    recipe.Name = name;
    SynthLayer layer;
    layer.Duration = 0.05F;
    recipe.Layers.push_back(layer);
    return Synth::Render(recipe);
}

// Polls until the worker's result is taken; the worker only runs the opener, so this ends promptly.
void WaitSettled(DeferredAudioOutput& output) {
    // There is no time limit: a held opener must be released first, or this loops forever.
    while (!output.Settled()) {
        std::this_thread::yield();
    }
}

// An opener the test lets go: until then the device is "still opening".
struct HeldOpener {
    std::promise<void> Release;
    // Initialised from Release, so it must stay declared after it. A promise gives out its future
    // once; the shared form lets more than one opener wait on it.
    std::shared_future<void> Released = Release.get_future().share();
    // The output owns the device, so this is valid only until the output closes it.
    NullAudioOutput* Device = nullptr;
    bool Fails = false;

    // The opener captures `this`, so the struct must outlive the output and its worker: declare it
    // first.
    DeferredAudioOutput::Opener Make() {
        return [this](std::string& error) -> std::unique_ptr<IAudioOutput> {
            Released.wait();
            if (Fails) {
                error = "no sound card";
                return nullptr;
            }
            auto device = std::make_unique<NullAudioOutput>();
            Device = device.get();
            return device;
        };
    }
};

TEST(DeferredAudioOutputTest, PlaysBeforeTheDeviceAreDroppedAndItsSettingsArriveWithIt) {
    HeldOpener opener;
    DeferredAudioOutput output(opener.Make());
    const AudioClip bounce = Tone("bounce");
    output.Start();
    output.Start();  // a second start is no second worker
    output.PlayOneShot(bounce);
    output.SetMasterVolume(0.5F);
    output.SetPaused(true);
    output.PlayOneShot(bounce);  // paused: not counted as lost either
    // Certain at this point, since the worker is still blocked on the promise.
    EXPECT_FALSE(output.Settled());
    EXPECT_EQ(output.DroppedPlays(), 1U);

    opener.Release.set_value();
    WaitSettled(output);
    ASSERT_NE(output.Device(), nullptr);
    EXPECT_FLOAT_EQ(opener.Device->MasterVolume(), 0.5F);
    EXPECT_TRUE(opener.Device->IsPaused());
    output.SetPaused(false);
    output.PlayOneShot(bounce, 0.5F);
    ASSERT_EQ(opener.Device->Played().size(), 1U);
    // 0.5 for the play times the 0.5 master volume set before the device came.
    EXPECT_FLOAT_EQ(opener.Device->Played()[0].Volume, 0.25F);
    EXPECT_EQ(output.DroppedPlays(), 1U);
}

TEST(DeferredAudioOutputTest, ADeviceThatDoesNotOpenLeavesASilentOutput) {
    HeldOpener opener;
    // Set before Start, as the worker reads it.
    opener.Fails = true;
    DeferredAudioOutput output(opener.Make());
    output.Start();
    opener.Release.set_value();
    WaitSettled(output);
    EXPECT_EQ(output.Device(), nullptr);
    output.PlayOneShot(Tone("swish"));
    output.SetPaused(true);
    output.SetMasterVolume(3.0F);
    // The output limits and keeps the volume itself, with no device to ask.
    EXPECT_FLOAT_EQ(output.MasterVolume(), 1.0F);
    EXPECT_EQ(output.DroppedPlays(), 0U) << "nothing is waiting for a device that will not come";
}

TEST(DeferredAudioOutputTest, ClosingWhileTheDeviceOpensWaitsForItAndClosesIt) {
    HeldOpener opener;
    DeferredAudioOutput output(opener.Make());
    output.Start();
    // Close waits for the opener, so the release must come from another thread; placed after Close
    // on this one, it would never be reached.
    std::thread release([&opener] { opener.Release.set_value(); });
    output.Close();
    release.join();
    EXPECT_TRUE(output.Settled());
    EXPECT_EQ(output.Device(), nullptr);
    output.Start();  // closed for good
    output.PlayOneShot(Tone("tick"));
    EXPECT_EQ(output.Device(), nullptr);

    // Never started: silent, and goes without waiting on anything.
    DeferredAudioOutput idle(opener.Make());
    EXPECT_FALSE(idle.Settled());
    idle.PlayOneShot(Tone("tick"));
}

TEST(DeferredAudioOutputTest, TheMixerDeviceOpensOnTheWorkerAndPlays) {
    // The dummy driver needs no sound card; ctest sets it too.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto output = DeferredAudioOutput::ForMixer();
    output->Start();
    WaitSettled(*output);
    auto* mixer = dynamic_cast<MixerAudioOutput*>(output->Device());
    ASSERT_NE(mixer, nullptr);
    output->SetMasterVolume(0.25F);
    EXPECT_FLOAT_EQ(mixer->MasterVolume(), 0.25F);
    output->PlayOneShot(Tone("long"));
    // Counted straight after the play, because the clip lasts 0.05 s whatever its name says.
    EXPECT_EQ(mixer->PlayingCount(), 1);
}

}  // namespace

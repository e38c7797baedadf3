/*
 * Renders short recipes through Synth::Render and judges the samples by measurement instead of
 * comparing them with stored audio. Pitch is read from CrossingRate, loudness from Peak, and
 * OneLayer wraps a single layer so that a test varies just the fields it is about. Sample rates of
 * 10000 are used where times have to turn into round sample indices. The bounds leave room for
 * rounding and for a partial wave at the edge of a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/Synth.h"

using namespace Platform;

namespace {

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain tone.
double CrossingRate(const AudioClip& clip, double from, double to) {
    const auto& s = clip.Samples();
    // Seconds become sample indices here. The end is clamped to the clip, but the division below
    // still uses the full window, so a window reaching past the end would give too low a rate.
    const auto first = static_cast<std::size_t>(from * clip.SampleRate());
    const auto last = std::min(s.size(), static_cast<std::size_t>(to * clip.SampleRate()));
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        // Zero counts as the upper side only, so a wave that lands exactly on zero is counted
        // once.
        if (s[i - 1] < 0 && s[i] >= 0) {
            ++crossings;
        }
    }
    // 440 Hz over 0.1 to 0.9 s gives about 352 crossings, and 352 / 0.8 = 440. One crossing more
    // or less shifts that by 1.25 Hz, inside the tolerance of 3.
    return crossings / (to - from);
}

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t v : clip.Samples()) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
}

ClipRecipe OneLayer(const SynthLayer& layer) {
    ClipRecipe recipe;
    recipe.Name = "test";
    recipe.Layers.push_back(layer);
    return recipe;
}

TEST(SynthTest, ToneHasItsPitchAndAGlideMovesIt) {
    SynthLayer steady;
    steady.Frequency = 440.0F;
    steady.Duration = 1.0F;
    const AudioClip a = Synth::Render(OneLayer(steady), 44100);
    EXPECT_NEAR(CrossingRate(a, 0.1, 0.9), 440.0, 3.0);

    SynthLayer falling = steady;
    // sqrt(800 * 200) = 400, while a linear glide would pass 500 at the middle and miss the
    // tolerance of 25.
    falling.Frequency = 800.0F;
    falling.FrequencyEnd = 200.0F;
    const AudioClip b = Synth::Render(OneLayer(falling), 44100);
    // Exponential glide: the pitch at the middle is the geometric mean.
    EXPECT_NEAR(CrossingRate(b, 0.45, 0.55), 400.0, 25.0);
    // The glide averages about 699 Hz over the first fifth and 231 Hz over the last, a ratio near
    // 3.
    EXPECT_GT(CrossingRate(b, 0.0, 0.2), CrossingRate(b, 0.8, 1.0) * 2.5);
}

TEST(SynthTest, ClipLastsUntilItsLastLayerEndsAndLayersStartLate) {
    ClipRecipe recipe;
    SynthLayer early;
    early.Duration = 0.1F;
    SynthLayer late;
    late.Start = 0.3F;
    late.Duration = 0.2F;
    recipe.Layers = {early, late};
    const AudioClip clip = Synth::Render(recipe, 10000);
    // The late layer ends at 0.3 + 0.2 = 0.5 s, which is 5000 samples at 10000 Hz.
    EXPECT_EQ(clip.Samples().size(), 5000U);
    EXPECT_DOUBLE_EQ(clip.DurationSeconds(), 0.5);
    // Silence between the two layers.
    for (std::size_t i = 1100; i < 2900; ++i) {
        // The early layer ends at sample 1000 and the late one starts at 3000; the loop keeps 100
        // samples away from both.
        ASSERT_EQ(clip.Samples()[i], 0) << "sample " << i;
    }
    EXPECT_GT(Peak(clip), 10000);
}

TEST(SynthTest, LoudMixesAreScaledDownNotClipped) {
    SynthLayer layer;
    layer.Frequency = 300.0F;
    layer.Duration = 0.2F;
    layer.Gain = 3.0F;
    ClipRecipe recipe;
    recipe.Layers = {layer, layer, layer};
    const AudioClip clip = Synth::Render(recipe);
    EXPECT_LE(Peak(clip), static_cast<int>(Synth::PEAK_LIMIT * 32767.0F) + 1);
    EXPECT_GE(Peak(clip), static_cast<int>(Synth::PEAK_LIMIT * 32767.0F) - 2);
    // Still a sine, not a square: most samples are away from the peak.
    const int peak = Peak(clip);
    // A sine spends about 13% of its time above 98% of its peak, while one cut off at a ninth of
    // its height would spend over 90% there.
    const auto nearPeak = std::count_if(clip.Samples().begin(), clip.Samples().end(),
                                        [peak](std::int16_t v) { return std::abs(v) > peak * 0.98; });
    EXPECT_LT(nearPeak, static_cast<long>(clip.Samples().size() / 5));
}

TEST(SynthTest, EveryLayerFadesToSilenceAtItsEnd) {
    for (Waveform wave :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        SynthLayer layer;
        layer.Wave = wave;
        layer.Duration = 0.1F;
        const AudioClip clip = Synth::Render(OneLayer(layer));
        ASSERT_FALSE(clip.Samples().empty());
        EXPECT_LT(std::abs(static_cast<int>(clip.Samples().back())), 400) << static_cast<int>(wave);
        // Without this check a silent clip would pass the fade test.
        EXPECT_GT(Peak(clip), 10000) << static_cast<int>(wave);
    }
}

TEST(SynthTest, NoiseIsRepeatableBySeedAndShapedByItsFilter) {
    SynthLayer noise;
    noise.Wave = Waveform::Noise;
    noise.Duration = 0.5F;
    noise.Seed = 42;
    const AudioClip a = Synth::Render(OneLayer(noise));
    const AudioClip b = Synth::Render(OneLayer(noise));
    EXPECT_EQ(a.Samples(), b.Samples());
    noise.Seed = 43;
    EXPECT_NE(Synth::Render(OneLayer(noise)).Samples(), a.Samples());

    SynthLayer low = noise;
    low.Filter = FilterKind::LowPass;
    low.Cutoff = 500.0F;
    SynthLayer high = noise;
    high.Filter = FilterKind::HighPass;
    high.Cutoff = 5000.0F;
    const double lowRate = CrossingRate(Synth::Render(OneLayer(low)), 0.05, 0.45);
    const double highRate = CrossingRate(Synth::Render(OneLayer(high)), 0.05, 0.45);
    EXPECT_LT(lowRate, 1000.0);
    EXPECT_GT(highRate, 4000.0);
}

TEST(SynthTest, DecayFadesAndAttackRises) {
    SynthLayer layer;
    layer.Frequency = 500.0F;
    layer.Duration = 1.0F;
    layer.Attack = 0.2F;
    layer.Decay = 0.1F;
    const AudioClip clip = Synth::Render(OneLayer(layer), 10000);
    // A window of 0.02 s holds ten periods of 500 Hz, so its peak follows the envelope and not the
    // phase.
    auto windowPeak = [&clip](double from) {
        int peak = 0;
        for (std::size_t i = static_cast<std::size_t>(from * 10000);
             i < static_cast<std::size_t>((from + 0.02) * 10000); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(clip.Samples()[i])));
        }
        return peak;
    };
    EXPECT_LT(windowPeak(0.0), windowPeak(0.1));
    EXPECT_LT(windowPeak(0.1), windowPeak(0.19));
    // One time constant after the attack the level is about 1/e of the top.
    EXPECT_NEAR(static_cast<double>(windowPeak(0.3)) / windowPeak(0.19), std::exp(-1.0), 0.08);
}

}  // namespace

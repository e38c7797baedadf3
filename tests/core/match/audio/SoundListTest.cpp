/*
 * Checks the shipped sound list by measuring its samples, and checks that SoundList::Read refuses
 * lists with wrong names. Each field's clip must keep within limits for length, loudness, onset
 * and ending, and then all clips are compared in pairs so that no two sound alike. The refusal
 * test builds small lists in memory and looks for the field and reason in the DataError text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../AssetsDirectory.h"
#include "core/match/audio/SoundList.h"
#include "platform/audio/Synth.h"
#include "platform/engine/DataNode.h"

using Swishfall::AudioSystem::SoundList;
using namespace Platform;

namespace {

// Widened to int before abs, since the magnitude of -32768 does not fit in 16 bits.
int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t v : clip.Samples()) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
}

// Correlation of the two waveforms over their common length: near 1 for a copy, near 0 for unrelated sounds.
double Similarity(const AudioClip& a, const AudioClip& b) {
    const std::size_t n = std::min(a.Samples().size(), b.Samples().size());
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = a.Samples()[i];
        const double y = b.Samples()[i];
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    // The absolute value makes an inverted copy count as a copy: with b = -a the result is 1. A
    // silent or empty clip also gives 1, so it fails the check for distinct sounds instead of
    // dividing by zero.
    return aa > 0.0 && bb > 0.0 ? std::abs(ab) / std::sqrt(aa * bb) : 1.0;
}

SoundList LoadShipped() {
    return SoundList::Read(LoadDataFile(SwishfallTests::AssetsDirectory() / "sound_list.json"));
}

TEST(SoundListTest, TheShippedSoundsAreShortAudibleCleanAndDistinct) {
    const SoundList list = LoadShipped();
    std::vector<AudioClipPtr> clips;
    for (std::string_view field : SoundList::FIELD_NAMES) {
        const auto* config = list.Find(field);
        ASSERT_NE(config, nullptr) << field;
        ASSERT_NE(config->Clip(), nullptr) << field;
        const AudioClip& clip = *config->Clip();
        EXPECT_EQ(clip.Name(), field);
        EXPECT_GE(clip.DurationSeconds(), 0.02) << field;
        EXPECT_LE(clip.DurationSeconds(), 1.5) << field << ": a one-shot, not a tune";

        const int peak = Peak(clip);
        EXPECT_GT(peak, 32767 / 4) << field << " is too quiet";
        // The extra 1 leaves room for rounding when samples are turned into integers.
        EXPECT_LE(peak, static_cast<int>(Synth::PEAK_LIMIT * 32767.0F) + 1) << field << " clips";
        const auto& s = clip.Samples();
        // The onset is the first sample louder than a tenth of the clip's own peak, so quiet
        // lead-in counts as delay.
        const auto onset =
            std::find_if(s.begin(), s.end(), [peak](std::int16_t v) { return std::abs(v) > peak / 10; });
        EXPECT_LT(static_cast<double>(onset - s.begin()) / clip.SampleRate(), 0.1) << field << " starts late";
        // The last 5 ms: 220 samples at 44100 Hz. The minimum length of 0.02 s is four times that,
        // so the subtraction below stays above zero for a clip that meets it.
        const std::size_t tail = static_cast<std::size_t>(clip.SampleRate() / 200);
        for (std::size_t i = s.size() - tail; i < s.size(); ++i) {
            // The limit follows the clip's peak: with a peak of 20000 the tail must stay below
            // 1001.
            ASSERT_LT(std::abs(static_cast<int>(s[i])), peak / 20 + 1) << field << " ends on a click";
        }
        clips.push_back(config->Clip());
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Starting at i + 1 compares each pair once and no clip with itself.
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_LT(Similarity(*clips[i], *clips[j]), 0.5)
                << clips[i]->Name() << " and " << clips[j]->Name();
        }
    }
    EXPECT_EQ(list.Coins().Clip()->Name(), "Coins");
    EXPECT_EQ(list.OfferPopup().Clip()->Name(), "OfferPopup");
    // Find answers an unknown name with null, whereas Read throws on one.
    EXPECT_EQ(list.Find("Applause"), nullptr);
}

TEST(SoundListTest, RefusesAListThatMissesOrMisspellsASound) {
    const std::string layer = R"({"layers": [{"wave": "sine", "duration": 0.05, "freq": 440}]})";
    // Gives every name the same one-layer sound, so that the lists differ in names alone: A and B
    // become {"clips": {"A": ..., "B": ...}}.
    auto fileWith = [&layer](const std::vector<std::string>& names) {
        std::string text = R"({"clips": {)";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += (i == 0 ? "\"" : ", \"") + names[i] + "\": " + layer;
        }
        return text + "}}";
    };
    std::vector<std::string> all(SoundList::FIELD_NAMES.begin(), SoundList::FIELD_NAMES.end());
    EXPECT_NO_THROW(SoundList::Read(ParseData(fileWith(all), "sound_list.json")));

    struct Case {
        std::vector<std::string> Names;
        const char* Expected;
    };
    std::vector<std::string> withoutLose = all;
    std::erase(withoutLose, "Lose");
    // This list both lacks Lose and has the unknown Loose. The expected message names Loose, so
    // unknown names must be reported before missing ones.
    std::vector<std::string> misspelt = withoutLose;
    misspelt.push_back("Loose");
    const Case cases[] = {
        {withoutLose, "sound_list.json: clips.Lose: missing field"},
        {misspelt, "sound_list.json: clips.Loose: not a sound of the game"},
        {{}, "sound_list.json: clips.PlayerBallInBasket: missing field"},
    };
    for (const Case& c : cases) {
        try {
            SoundList::Read(ParseData(fileWith(c.Names), "sound_list.json"));
            // Reached only if Read did not throw. ADD_FAILURE does not throw either, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted, wanted " << c.Expected;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace

/*
 * Checks how sound recipes are read from JSON, through ParseData and ClipRecipeFile::Read, into a
 * set that can render its clips. One test reads a valid text and compares the settings it gave;
 * the other feeds in broken texts and looks for the message of each. Errors arrive as DataError
 * and name the file, then the path to the field where there is one, then the fault, as in
 * "sounds.json: clips.a.layers[0].duration: 0 is out of range".
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/ClipRecipeFile.h"

using namespace Platform;

namespace {

// The settings are split over two clips because a noise layer may not have a pitch: the noise
// layer carries the filter and the seed, the square one the frequencies, envelope, vibrato and
// partials.
TEST(ClipRecipeFileTest, ReadsClipsInFileOrderWithTheirSettings) {
    const char* text = R"({
        "sampleRate": 22050,
        "clips": {
            "zeta": { "layers": [ { "wave": "noise", "duration": 0.2, "filter": "bandpass", "cutoff": 900,
                                    "cutoffEnd": 300, "q": 2, "seed": 9 } ] },
            "alpha": { "gain": 0.5, "layers": [
                { "wave": "square", "start": 0.1, "duration": 0.3, "freq": 220, "freqEnd": 110, "attack": 0.01,
                  "decay": 0.2, "gain": 0.7, "vibratoRate": 5, "vibratoDepth": 0.02,
                  "partials": [[1, 1], [2.76, 0.5, 0.4]] } ] }
        }
    })";
    const ClipRecipeSet set = ClipRecipeFile::Read(ParseData(text, "sounds.json"));
    EXPECT_EQ(set.SampleRate, 22050);
    ASSERT_EQ(set.Recipes.size(), 2U);
    // "zeta" stands first in the text, so a reader that sorted clips by name would fail here.
    EXPECT_EQ(set.Recipes[0].Name, "zeta");
    EXPECT_EQ(set.Recipes[1].Name, "alpha");

    // at(0) throws on an empty list, which fails the test instead of reading past the end.
    const SynthLayer& noise = set.Recipes[0].Layers.at(0);
    EXPECT_EQ(noise.Wave, Waveform::Noise);
    EXPECT_EQ(noise.Filter, FilterKind::BandPass);
    EXPECT_FLOAT_EQ(noise.Cutoff, 900.0F);
    EXPECT_FLOAT_EQ(noise.CutoffEnd, 300.0F);
    EXPECT_FLOAT_EQ(noise.Resonance, 2.0F);
    EXPECT_EQ(noise.Seed, 9U);
    // The clip gives no gain and gets 1.
    EXPECT_FLOAT_EQ(set.Recipes[0].Gain, 1.0F);

    const ClipRecipe& alpha = set.Recipes[1];
    EXPECT_FLOAT_EQ(alpha.Gain, 0.5F);
    const SynthLayer& tone = alpha.Layers.at(0);
    EXPECT_EQ(tone.Wave, Waveform::Square);
    EXPECT_FLOAT_EQ(tone.Start, 0.1F);
    EXPECT_FLOAT_EQ(tone.Duration, 0.3F);
    EXPECT_FLOAT_EQ(tone.Frequency, 220.0F);
    EXPECT_FLOAT_EQ(tone.FrequencyEnd, 110.0F);
    EXPECT_FLOAT_EQ(tone.Attack, 0.01F);
    EXPECT_FLOAT_EQ(tone.Decay, 0.2F);
    EXPECT_FLOAT_EQ(tone.Gain, 0.7F);
    EXPECT_FLOAT_EQ(tone.VibratoRate, 5.0F);
    EXPECT_FLOAT_EQ(tone.VibratoDepth, 0.02F);
    // A partial is [ratio, gain] with an optional third number, the decay scale: [2.76, 0.5, 0.4]
    // sets all three, while [1, 1] leaves the scale at 1.
    ASSERT_EQ(tone.Partials.size(), 2U);
    EXPECT_FLOAT_EQ(tone.Partials[1].Ratio, 2.76F);
    EXPECT_FLOAT_EQ(tone.Partials[1].Gain, 0.5F);
    EXPECT_FLOAT_EQ(tone.Partials[1].DecayScale, 0.4F);
    EXPECT_FLOAT_EQ(tone.Partials[0].DecayScale, 1.0F);

    const auto clips = set.RenderAll();
    ASSERT_EQ(clips.size(), 2U);
    EXPECT_EQ(clips[1]->Name(), "alpha");
    EXPECT_EQ(clips[1]->SampleRate(), 22050);
    // The layer starts at 0.1 s and lasts 0.3 s, so the clip ends at 0.4 s. One sample at 22050 Hz
    // is about 0.045 ms, so the 1 ms tolerance leaves room for rounding to whole samples.
    EXPECT_NEAR(clips[1]->DurationSeconds(), 0.4, 1e-3);
}

// Settings that do not fit together are refused, not ignored: a frequency on a noise layer, a
// cutoff without a filter, a filter without a cutoff, or an attack of 0.5 s in a layer of 0.1 s.
// An unknown field is an error too, so a misspelt setting cannot pass unnoticed.
TEST(ClipRecipeFileTest, RefusesBrokenFilesNamingTheFileAndTheField) {
    struct Case {
        const char* Text;
        // A part of the message, so a row can leave off wording that may follow, such as the
        // limits after "30000 is out of range".
        const char* Expected;
    };
    // The last row repeats a clip's name: that is an error, so neither clip can silently replace
    // the other.
    const Case cases[] = {
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0.1, "freq": 440} ]})",
         "sounds.json: malformed JSON"},
        {R"([1, 2])", "sounds.json: expected an object, found an array"},
        {R"({"sampleRate": 44100})", "sounds.json: clips: missing field"},
        {R"({"clips": {}, "volume": 1})", "sounds.json: volume: unknown field"},
        {R"({"sampleRate": 44100.5, "clips": {}})", "sounds.json: sampleRate: expected an integer"},
        {R"({"clips": {"a": 3}})", "sounds.json: clips.a: expected an object"},
        {R"({"clips": {"a": {}}})", "sounds.json: clips.a.layers: missing field"},
        {R"({"clips": {"a": {"layers": []}}})", "sounds.json: clips.a.layers: expected at least one layer"},
        {R"({"clips": {"a": {"layers": [ {"wave": "sin", "duration": 0.1, "freq": 440} ]}}})",
         "sounds.json: clips.a.layers[0].wave: unknown waveform \"sin\""},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "freq": 440} ]}}})",
         "sounds.json: clips.a.layers[0].duration: missing field"},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0.1} ]}}})",
         "sounds.json: clips.a.layers[0].freq: missing field"},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0.1, "freq": "high"} ]}}})",
         "sounds.json: clips.a.layers[0].freq: expected a number"},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0.1, "freq": 30000} ]}}})",
         "sounds.json: clips.a.layers[0].freq: 30000 is out of range"},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0, "freq": 440} ]}}})",
         "sounds.json: clips.a.layers[0].duration: 0 is out of range"},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0.1, "freq": 440, "attack": 0.5} ]}}})",
         "sounds.json: clips.a.layers[0].attack: 0.5 is out of range"},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0.1, "freq": 440, "pitch": 2} ]}}})",
         "sounds.json: clips.a.layers[0].pitch: unknown field"},
        {R"({"clips": {"a": {"layers": [ {"wave": "noise", "duration": 0.1, "freq": 440} ]}}})",
         "sounds.json: clips.a.layers[0].freq: a noise layer has no pitch"},
        {R"({"clips": {"a": {"layers": [ {"wave": "noise", "duration": 0.1, "cutoff": 440} ]}}})",
         "sounds.json: clips.a.layers[0].cutoff: needs a filter"},
        {R"({"clips": {"a": {"layers": [ {"wave": "noise", "duration": 0.1, "filter": "lowpass"} ]}}})",
         "sounds.json: clips.a.layers[0].cutoff: missing field"},
        {R"({"clips": {"a": {"layers": [ {"wave": "noise", "duration": 0.1, "filter": "comb", "cutoff": 9} ]}}})",
         "sounds.json: clips.a.layers[0].filter: unknown filter \"comb\""},
        {R"({"clips": {"a": {"layers": [ {"wave": "sine", "duration": 0.1, "freq": 440, "partials": [[2]]} ]}}})",
         "sounds.json: clips.a.layers[0].partials[0]: expected [ratio, gain]"},
        {R"({"clips": {"a": {"layers": [ {"wave": "noise", "duration": 0.1, "seed": -1} ]}}})",
         "sounds.json: clips.a.layers[0].seed: -1 is out of range"},
        {R"({"clips": {"a": {"gain": 2, "layers": [ {"wave": "noise", "duration": 0.1} ]}}})",
         "sounds.json: clips.a.gain: 2 is out of range [0, 1]"},
        {R"({"clips": {"a": {"layers": [ {"wave": "noise", "duration": 0.1} ]},
                       "a": {"layers": [ {"wave": "noise", "duration": 0.2} ]}}})",
         "sounds.json: clips.a: duplicate key"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing and reading share one try because a row may fail in either: malformed text
            // in the parser, an unknown field in the reader.
            ClipRecipeFile::Read(ParseData(c.Text, "sounds.json"));
            // Reached when nothing was thrown. It records the failure and goes on, so the
            // remaining rows are still tried; an exception of another type would end the test.
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.Expected;
        }
    }
}

}  // namespace

#pragma once

#include <vector>

#include "platform/audio/Synth.h"
#include "platform/engine/DataNode.h"

namespace Platform {

struct ClipRecipeSet {
    int SampleRate = Synth::DEFAULT_SAMPLE_RATE;
    // In document order.
    std::vector<ClipRecipe> Recipes;

    // Renders every recipe at the set's sample rate.
    std::vector<AudioClipPtr> RenderAll() const;
};

// Reads synth recipes from a data file:
//   { "sampleRate": 44100,
//     "clips": { "<name>": { "gain": 0.8, "layers": [ { "wave": "sine", "duration": 0.2, ... } ] } } }
// Layer fields: wave (sine|triangle|square|saw|noise), start, duration, freq, freqEnd, attack, decay, gain,
// vibratoRate, vibratoDepth, filter (none|lowpass|highpass|bandpass), cutoff, cutoffEnd, q,
// partials ([[ratio, gain], [ratio, gain, decayScale], ...]) and seed. Unknown fields are refused, so a
// typo cannot silently fall back to a default. Problems throw a DataError naming the file and the field.
class ClipRecipeFile {
public:
    static ClipRecipeSet Read(const DataNode& root);
};

}  // namespace Platform

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// One overtone of a tonal layer. Bells and rims get their colour from partials at non-integer ratios that
// die away faster than the fundamental.
struct SynthPartial {
    float Ratio = 1.0F;
    float Gain = 1.0F;
    // Multiplies the layer's decay time for this partial.
    float DecayScale = 1.0F;
};

// One voice of a clip. Times are in seconds from the clip's start, frequencies in hertz.
struct SynthLayer {
    Waveform Wave = Waveform::Sine;
    float Start = 0.0F;
    float Duration = 0.1F;
    // Pitch at the layer's start; it glides exponentially to FrequencyEnd (0 keeps it steady).
    float Frequency = 440.0F;
    float FrequencyEnd = 0.0F;
    // Linear rise, then an exponential fall with time constant Decay (0 holds the level).
    float Attack = 0.005F;
    float Decay = 0.0F;
    float Gain = 1.0F;
    // Pitch wobble: rate in hertz, depth as a fraction of the pitch.
    float VibratoRate = 0.0F;
    float VibratoDepth = 0.0F;
    // A state-variable filter whose cutoff glides exponentially to CutoffEnd (0 keeps it steady).
    FilterKind Filter = FilterKind::None;
    float Cutoff = 1000.0F;
    float CutoffEnd = 0.0F;
    float Resonance = 0.707F;
    // Empty means the plain waveform at the layer's pitch. Ignored for noise.
    std::vector<SynthPartial> Partials;
    // Noise is seeded, so a clip renders the same samples every run.
    std::uint32_t Seed = 1;
};

struct ClipRecipe {
    std::string Name;
    float Gain = 1.0F;
    std::vector<SynthLayer> Layers;
};

// Renders recipes into PCM at start-up, so the game ships its sounds as text rather than binary files.
class Synth {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;
    // Peaks above this are scaled down to it rather than clipped.
    static constexpr float PEAK_LIMIT = 0.95F;

    // The clip lasts until its last layer ends. Out-of-range settings are clamped, never rejected; the
    // recipe file checks them before they get here.
    static AudioClip Render(const ClipRecipe& recipe, int sampleRate = DEFAULT_SAMPLE_RATE);
};

}  // namespace Platform

/*
 * Turns a recipe into 16-bit samples. Render has RenderLayer add each layer into one shared buffer
 * of doubles, then applies the recipe's gain, scales the sum down if it is too loud and converts
 * it. Within a layer each sample passes from the oscillators or the noise source through the
 * optional filter to the attack and end fade, while pitch, cutoff and voice levels move by a fixed
 * factor per sample. Oscillator phases and filter state belong to one layer, so layers do not
 * affect each other before the final scaling.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Every layer fades out over its last few milliseconds, so no layer ends on a click.
constexpr double END_FADE_SECONDS = 0.004;
constexpr double MIN_FREQUENCY = 1.0;
// Caps the duration of a layer; its start comes on top.
constexpr double MAX_CLIP_SECONDS = 10.0;

class NoiseSource {
public:
    // Xorshift never leaves a state of 0, so seed 0 is replaced by a fixed nonzero value.
    explicit NoiseSource(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9U) {}
    double Next() {
        // xorshift32: cheap, and the same sequence on every platform.
        _state ^= _state << 13U;
        _state ^= _state >> 17U;
        _state ^= _state << 5U;
        // The state runs from 1 to 4294967295, which maps to just above -1 up to 1.
        return static_cast<double>(_state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t _state;
};

// Band-limits the steps of square and saw waves, which would otherwise alias into a harsh buzz.
double PolyBlep(double phase, double step) {
    // Phase counts cycles from 0 to 1 and step is one sample's advance, so only the samples next
    // to the jump change: with step 0.02, phase 0.01 gives -0.25 and 0.99 gives 0.25.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Waveform wave, double phase, double step) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(TWO_PI * phase);
        case Waveform::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        case Waveform::Square: {
            double value = phase < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase, step);
            // A square jumps down at half a cycle as well, so the same correction is applied there
            // with its sign reversed.
            value -= PolyBlep(std::fmod(phase + 0.5, 1.0), step);
            return value;
        }
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Waveform::Noise:
            break;
    }
    return 0.0;
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class StateVariableFilter {
public:
    // Changes the coefficients and leaves _ic1 and _ic2 alone, so a sweep goes on without a break.
    // The cutoff must stay below half the sample rate, where the tangent runs to infinity.
    void SetCutoff(double cutoff, double resonance, double sampleRate) {
        const double g = std::tan(std::numbers::pi * cutoff / sampleRate);
        _k = 1.0 / resonance;
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    double Process(double input, FilterKind kind) {
        const double v3 = input - _ic2;
        const double v1 = _a1 * _ic1 + _a2 * v3;
        const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        switch (kind) {
            case FilterKind::LowPass:
                return v2;
            case FilterKind::BandPass:
                return v1;
            case FilterKind::HighPass:
                return input - _k * v1 - v2;
            case FilterKind::None:
                break;
        }
        return input;
    }

private:
    double _k = 1.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

double GlideStep(double from, double to, std::size_t samples) {
    if (to <= 0.0 || to == from || samples == 0) {
        return 1.0;
    }
    // Equal ratios make an even glide to the ear: 100 to 400 in 2 samples multiplies by 2 each
    // time. The start must be above 0, which the callers' clamps ensure.
    return std::pow(to / from, 1.0 / static_cast<double>(samples));
}

// Per-sample factor of an exponential fall with time constant `decay` (1: holds).
double DecayStep(double decay, double sampleRate) {
    return decay > 0.0 ? std::exp(-1.0 / (decay * sampleRate)) : 1.0;
}

// The filter's coefficients cost a tan(); a gliding cutoff refreshes them this often, far below hearing.
constexpr std::size_t CUTOFF_REFRESH_SAMPLES = 16;

void RenderLayer(const SynthLayer& layer, double sampleRate, std::vector<double>& mix) {
    const double duration = std::clamp(static_cast<double>(layer.Duration), 0.0, MAX_CLIP_SECONDS);
    const auto first = static_cast<std::size_t>(std::max(0.0, static_cast<double>(layer.Start)) * sampleRate);
    const auto count = static_cast<std::size_t>(duration * sampleRate);
    const auto attackSamples =
        static_cast<std::size_t>(std::clamp(static_cast<double>(layer.Attack), 0.0, duration) * sampleRate);
    const auto fadeSamples = static_cast<std::size_t>(END_FADE_SECONDS * sampleRate);
    const double decay = std::max(0.0, static_cast<double>(layer.Decay));
    const double nyquist = sampleRate * 0.5;
    const double startFrequency = std::clamp(static_cast<double>(layer.Frequency), MIN_FREQUENCY, nyquist);
    const double endFrequency =
        layer.FrequencyEnd > 0.0F
            ? std::clamp(static_cast<double>(layer.FrequencyEnd), MIN_FREQUENCY, nyquist)
            : 0.0;
    // At 44100 the cutoff tops out at 19845, clear of the tangent's limit.
    const double startCutoff = std::clamp(static_cast<double>(layer.Cutoff), 20.0, nyquist * 0.9);
    const double endCutoff =
        layer.CutoffEnd > 0.0F ? std::clamp(static_cast<double>(layer.CutoffEnd), 20.0, nyquist * 0.9) : 0.0;
    const double resonance = std::clamp(static_cast<double>(layer.Resonance), 0.1, 30.0);

    struct Voice {
        SynthPartial Partial;
        double Phase = 0.0;
        double Level = 1.0;
        double DecayStep = 1.0;
    };
    std::vector<Voice> voices;
    if (layer.Wave == Waveform::Noise || layer.Partials.empty()) {
        // Noise uses just the voice's level, for its decay.
        voices.push_back({SynthPartial{}, 0.0, 1.0, DecayStep(decay, sampleRate)});
    } else {
        for (const SynthPartial& partial : layer.Partials) {
            voices.push_back({partial, 0.0, 1.0, DecayStep(decay * partial.DecayScale, sampleRate)});
        }
    }
    NoiseSource noise(layer.Seed);
    StateVariableFilter filter;
    double frequency = startFrequency;
    const double frequencyStep = GlideStep(startFrequency, endFrequency, count);
    double cutoff = startCutoff;
    const double cutoffStep = GlideStep(startCutoff, endCutoff, count);
    filter.SetCutoff(cutoff, resonance, sampleRate);

    // Grows only, since an earlier layer may end later than this one.
    if (mix.size() < first + count) {
        mix.resize(first + count, 0.0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        double shape = 1.0;
        if (i < attackSamples) {
            shape = static_cast<double>(i) / static_cast<double>(attackSamples);
        }
        // At 44100 the fade covers 176 samples, and the last sample is scaled by 1/176.
        if (count - i < fadeSamples) {
            shape *= static_cast<double>(count - i) / static_cast<double>(fadeSamples);
        }
        double sample = 0.0;
        if (layer.Wave == Waveform::Noise) {
            sample = noise.Next() * voices[0].Level;
        } else {
            double pitch = frequency;
            if (layer.VibratoRate > 0.0F) {
                const double t = static_cast<double>(i) / sampleRate;
                pitch *= 1.0 + layer.VibratoDepth * std::sin(TWO_PI * layer.VibratoRate * t);
            }
            for (Voice& voice : voices) {
                // The cap of half a cycle per sample is the highest pitch the rate can carry; high
                // partials can reach it.
                const double step = std::min(0.5, pitch * voice.Partial.Ratio / sampleRate);
                sample += voice.Partial.Gain * voice.Level * Oscillator(layer.Wave, voice.Phase, step);
                voice.Phase += step;
                voice.Phase -= std::floor(voice.Phase);
            }
        }
        // The decay waits for the attack to finish, so an attack as long as the layer leaves no
        // decay.
        if (i >= attackSamples) {
            for (Voice& voice : voices) {
                voice.Level *= voice.DecayStep;
            }
        }
        if (layer.Filter != FilterKind::None) {
            if (cutoffStep != 1.0 && i % CUTOFF_REFRESH_SAMPLES == 0) {
                filter.SetCutoff(cutoff, resonance, sampleRate);
            }
            sample = filter.Process(sample, layer.Filter);
        }
        // The envelope comes after the filter, so a resonant filter's ringing fades out too.
        mix[first + i] += sample * shape * layer.Gain;
        frequency *= frequencyStep;
        cutoff *= cutoffStep;
    }
}

}  // namespace

AudioClip Synth::Render(const ClipRecipe& recipe, int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    const auto rate = static_cast<double>(sampleRate);
    std::vector<double> mix;
    for (const SynthLayer& layer : recipe.Layers) {
        RenderLayer(layer, rate, mix);
    }
    double peak = 0.0;
    for (double& sample : mix) {
        sample *= recipe.Gain;
        // An infinite sample would make the peak infinite and the scale 0, spoiling the whole
        // clip.
        if (!std::isfinite(sample)) {
            sample = 0.0;
        }
        peak = std::max(peak, std::abs(sample));
    }
    // One factor for the whole clip keeps its layers in balance, and quiet clips are not raised. A
    // peak of twice PEAK_LIMIT halves each sample.
    const double scale = peak > PEAK_LIMIT ? PEAK_LIMIT / peak : 1.0;
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale * 32767.0));
    }
    return AudioClip(recipe.Name, sampleRate, std::move(pcm));
}

}  // namespace Platform

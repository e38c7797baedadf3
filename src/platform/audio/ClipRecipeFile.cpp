/*
 * Turns a data tree into synth recipes, then into clips. Read walks the clips object and passes
 * each child to ReadClip, which passes each layer to ReadLayer; no audio is made until RenderAll
 * hands the finished recipes to Synth. Checks happen as the values are read, and the first bad
 * field throws, so no partly filled set reaches the caller.
 */
#include "platform/audio/ClipRecipeFile.h"

#include <algorithm>
#include <string>

namespace Platform {

namespace {

// Limits start and duration separately, so a layer can end as late as 8 seconds into its clip.
constexpr float MAX_LAYER_SECONDS = 4.0F;
constexpr float MAX_FREQUENCY = 20000.0F;

// The fallback is not held to min and max, so it can lie outside them: freqEnd accepts 1 to 20000
// from a file, while its fallback 0 still means no glide.
float OptionalFloat(const DataNode& node, std::string_view name, float min, float max, float fallback) {
    if (!node.Has(name)) {
        return fallback;
    }
    return node.Float(name, min, max);
}

Waveform ReadWave(const DataNode& layer) {
    const std::string name = layer.String("wave");
    if (name == "sine") {
        return Waveform::Sine;
    }
    if (name == "triangle") {
        return Waveform::Triangle;
    }
    if (name == "square") {
        return Waveform::Square;
    }
    if (name == "saw") {
        return Waveform::Saw;
    }
    if (name == "noise") {
        return Waveform::Noise;
    }
    // FailField throws, so no value is returned from here; a new waveform needs a branch above and
    // its name in this message.
    layer.FailField("wave",
                    "unknown waveform " + QuoteValue(name) + " (sine, triangle, square, saw or noise)");
}

FilterKind ReadFilter(const DataNode& layer) {
    const std::string name = layer.String("filter");
    if (name == "none") {
        return FilterKind::None;
    }
    if (name == "lowpass") {
        return FilterKind::LowPass;
    }
    if (name == "highpass") {
        return FilterKind::HighPass;
    }
    if (name == "bandpass") {
        return FilterKind::BandPass;
    }
    layer.FailField("filter",
                    "unknown filter " + QuoteValue(name) + " (none, lowpass, highpass or bandpass)");
}

std::vector<SynthPartial> ReadPartials(const DataNode& layer) {
    std::vector<SynthPartial> partials;
    const std::vector<DataNode> items = layer.Array("partials");
    if (items.empty()) {
        layer.FailField("partials", "expected at least one partial");
    }
    for (const DataNode& item : items) {
        const std::vector<DataNode> parts = item.Elements();
        if (parts.size() < 2 || parts.size() > 3) {
            item.Fail("expected [ratio, gain] or [ratio, gain, decayScale]");
        }
        SynthPartial partial;
        partial.Ratio = parts[0].AsFloat(0.01F, 64.0F);
        partial.Gain = parts[1].AsFloat(0.0F, 4.0F);
        // With [2, 0.5] the partial keeps its default DecayScale; [2, 0.5, 0.3] makes it fall in
        // 0.3 of the layer's decay time.
        if (parts.size() == 3) {
            partial.DecayScale = parts[2].AsFloat(0.01F, 100.0F);
        }
        partials.push_back(partial);
    }
    return partials;
}

SynthLayer ReadLayer(const DataNode& node) {
    // A field read below must be listed here too, or a file that uses it is refused.
    node.ExpectOnlyKeys({"wave", "start", "duration", "freq", "freqEnd", "attack", "decay", "gain",
                         "vibratoRate", "vibratoDepth", "filter", "cutoff", "cutoffEnd", "q", "partials",
                         "seed"});
    SynthLayer layer;
    layer.Wave = ReadWave(node);
    // Read before attack, whose upper bound and fallback both depend on it.
    layer.Duration = node.Float("duration", 0.001F, MAX_LAYER_SECONDS);
    if (layer.Wave == Waveform::Noise) {
        // Pitch fields are refused rather than ignored, because the renderer gives noise no
        // oscillator; the optional reads below then find them absent and take their fallbacks.
        for (std::string_view pitched : {"freq", "freqEnd", "partials", "vibratoRate", "vibratoDepth"}) {
            if (node.Has(pitched)) {
                node.FailField(pitched, "a noise layer has no pitch (shape it with a filter)");
            }
        }
    } else {
        layer.Frequency = node.Float("freq", 1.0F, MAX_FREQUENCY);
    }
    layer.Start = OptionalFloat(node, "start", 0.0F, MAX_LAYER_SECONDS, 0.0F);
    layer.FrequencyEnd = OptionalFloat(node, "freqEnd", 1.0F, MAX_FREQUENCY, 0.0F);
    // A layer shorter than the default attack gets an attack as long as itself instead of one that
    // outlasts it.
    layer.Attack =
        OptionalFloat(node, "attack", 0.0F, layer.Duration, std::min(layer.Attack, layer.Duration));
    layer.Decay = OptionalFloat(node, "decay", 0.0F, 60.0F, 0.0F);
    layer.Gain = OptionalFloat(node, "gain", 0.0F, 4.0F, 1.0F);
    layer.VibratoRate = OptionalFloat(node, "vibratoRate", 0.0F, 200.0F, 0.0F);
    layer.VibratoDepth = OptionalFloat(node, "vibratoDepth", 0.0F, 0.9F, 0.0F);
    if (node.Has("filter")) {
        layer.Filter = ReadFilter(node);
    }
    // Tests the resulting kind, not the key, so cutoff settings next to an explicit "none" are
    // refused too.
    if (layer.Filter == FilterKind::None) {
        for (std::string_view setting : {"cutoff", "cutoffEnd", "q"}) {
            if (node.Has(setting)) {
                node.FailField(setting, "needs a filter");
            }
        }
    } else {
        layer.Cutoff = node.Float("cutoff", 20.0F, MAX_FREQUENCY);
        layer.CutoffEnd = OptionalFloat(node, "cutoffEnd", 20.0F, MAX_FREQUENCY, 0.0F);
        layer.Resonance = OptionalFloat(node, "q", 0.1F, 30.0F, layer.Resonance);
    }
    if (node.Has("partials")) {
        layer.Partials = ReadPartials(node);
    }
    if (node.Has("seed")) {
        // The range fits a signed int, so the cast cannot change the value.
        layer.Seed = static_cast<std::uint32_t>(node.Int("seed", 0, 0x7FFFFFFF));
    }
    return layer;
}

ClipRecipe ReadClip(const std::string& name, const DataNode& node) {
    node.ExpectOnlyKeys({"gain", "layers"});
    ClipRecipe recipe;
    recipe.Name = name;
    recipe.Gain = OptionalFloat(node, "gain", 0.0F, 1.0F, 1.0F);
    const std::vector<DataNode> layers = node.Array("layers");
    if (layers.empty()) {
        node.FailField("layers", "expected at least one layer");
    }
    for (const DataNode& layer : layers) {
        recipe.Layers.push_back(ReadLayer(layer));
    }
    return recipe;
}

}  // namespace

std::vector<AudioClipPtr> ClipRecipeSet::RenderAll() const {
    std::vector<AudioClipPtr> clips;
    clips.reserve(Recipes.size());
    for (const ClipRecipe& recipe : Recipes) {
        clips.push_back(std::make_shared<const AudioClip>(Synth::Render(recipe, SampleRate)));
    }
    return clips;
}

ClipRecipeSet ClipRecipeFile::Read(const DataNode& root) {
    root.ExpectOnlyKeys({"sampleRate", "clips"});
    ClipRecipeSet set;
    if (root.Has("sampleRate")) {
        // Lies inside the range Synth::Render clamps to, so the clips are rendered at just the
        // rate the file gives.
        set.SampleRate = root.Int("sampleRate", 8000, 96000);
    }
    const DataNode clips = root.Child("clips");
    for (const std::string& name : clips.Keys()) {
        if (name.empty()) {
            clips.Fail("a clip has an empty name");
        }
        set.Recipes.push_back(ReadClip(name, clips.Child(name)));
    }
    return set;
}

}  // namespace Platform

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A rendered sound: mono 16-bit PCM. Immutable once built, so one clip is shared by every player; the Id
// lets an output cache its own converted copy without holding on to the clip.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    double DurationSeconds() const;
    // Unique per process, never reused.
    std::uint64_t Id() const { return _id; }

private:
    std::string _name;
    int _sampleRate;
    std::vector<std::int16_t> _samples;
    std::uint64_t _id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Platform

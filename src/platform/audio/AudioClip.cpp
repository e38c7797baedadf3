/*
 * Takes the samples over by move and numbers each clip from one process-wide atomic counter, so
 * clips built on different threads at once still get different ids.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _samples(std::move(samples)),
      _id(g_nextClipId.fetch_add(1, std::memory_order_relaxed)) {}

double AudioClip::DurationSeconds() const {
    return _sampleRate > 0 ? static_cast<double>(_samples.size()) / static_cast<double>(_sampleRate) : 0.0;
}

}  // namespace Platform

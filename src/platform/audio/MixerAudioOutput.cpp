/*
 * Plays clips through SDL_mixer. Open claims a process-wide flag, starts SDL's audio and opens the
 * device, undoing the earlier steps when a later one fails; the Impl it creates then owns all of
 * that and gives it back in its destructor. PlayOneShot gets the clip's chunk from Impl, which
 * wraps the samples as a WAV image on first use, and starts it on a channel.
 */
#include "platform/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

// Also read from the thread that opens the device while the window starts.
std::atomic<bool> g_open{false};

// Lowest byte first, as WAV requires: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

// A WAV image in memory lets SDL_mixer convert the clip to whatever format the device opened with.
std::vector<std::uint8_t> ToWav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, plus the
    // samples.
    PutLe(wav, 36 + dataBytes, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(wav, 16, 4);        // format chunk size
    PutLe(wav, 1, 2);         // PCM
    PutLe(wav, 1, 2);         // mono
    PutLe(wav, rate, 4);      // sample rate
    PutLe(wav, rate * 2, 4);  // byte rate
    PutLe(wav, 2, 2);         // block align
    PutLe(wav, 16, 2);        // bits per sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLe(wav, dataBytes, 4);
    for (std::int16_t sample : clip.Samples()) {
        // The cast keeps the bit pattern of negative samples, so -2 is written as FE FF.
        PutLe(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

int ToMixerVolume(float volume) {
    // 0.5 gives 64 of SDL_mixer's 128 steps.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudioOutput::Impl {
    std::unordered_map<std::uint64_t, Mix_Chunk*> Chunks;

    ~Impl() {
        // Channels stop first, since a chunk must not be freed while it plays, and chunks go
        // before the mixer that made them closes.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : Chunks) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared last, so another Open cannot start while this device is still closing.
        g_open = false;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (auto it = Chunks.find(clip.Id()); it != Chunks.end()) {
            return it->second;
        }
        const std::vector<std::uint8_t> wav = ToWav(clip);
        // The 1 makes SDL_mixer close the stream itself; the chunk holds its own converted
        // samples, so wav may go when this returns.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (chunk == nullptr) {
            Log::Warning("Sound \"" + clip.Name() +
                         "\" could not be prepared: " + std::string(Mix_GetError()));
            // Nothing is stored for a failed clip, so the next play tries again.
            return nullptr;
        }
        Chunks.emplace(clip.Id(), chunk);
        return chunk;
    }
};

MixerAudioOutput::MixerAudioOutput(std::unique_ptr<Impl> impl, int channels)
    : _impl(std::move(impl)), _channels(channels) {}

MixerAudioOutput::~MixerAudioOutput() = default;

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& error, int channels) {
    // Test and claim are one atomic step, so of two threads opening at once only one goes on; each
    // failure below must release the flag.
    if (g_open.exchange(true)) {
        error = "an audio output is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        g_open = false;
        return nullptr;
    }
    // Small buffers keep the delay between a bounce and its sound short.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
        return nullptr;
    }
    channels = std::max(1, channels);
    Mix_AllocateChannels(channels);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(std::make_unique<Impl>(), channels));
}

void MixerAudioOutput::ReleaseThreadState() {
    SDL_TLSCleanup();
}

void MixerAudioOutput::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.Samples().empty() || IsPaused()) {
        return;
    }
    Mix_Chunk* chunk = _impl->ChunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        Mix_HaltChannel(channel);
    }
    // The volume is set before the play starts, so the first samples are already at the right level.
    Mix_Volume(channel, ToMixerVolume(volumeScale));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Log::Warning("Sound \"" + clip.Name() + "\" did not play: " + std::string(Mix_GetError()));
    }
}

void MixerAudioOutput::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0F, 1.0F);
    Mix_MasterVolume(ToMixerVolume(_masterVolume));
}

void MixerAudioOutput::OnPausedChanged(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int MixerAudioOutput::PlayingCount() const {
    return Mix_Playing(-1);
}

}  // namespace Platform

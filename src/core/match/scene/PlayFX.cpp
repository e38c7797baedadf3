/*
 * Plays one effect from the list by index, or logs a warning.
 */
#include "core/match/scene/PlayFX.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/ParticleEffect.h"

void PlayFX::FXPlay(int index) {
    // The range tests come first, so the null test reads the list only at a valid index.
    if (index < 0 || static_cast<std::size_t>(index) >= _fx.size() ||
        _fx[static_cast<std::size_t>(index)] == nullptr) {
        Platform::Log::Warning("PlayFX on " + Owner().Name() + ": no effect " + std::to_string(index) +
                               " of " + std::to_string(_fx.size()));
        return;
    }
    _fx[static_cast<std::size_t>(index)]->Play();
}

/*
 * Searches the owner and its children afresh at each enabling and plays every effect found,
 * keeping no list.
 */
#include "core/match/scene/PlayEffectsOnEnable.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleEffect.h"

namespace Swishfall::Core::Scenes {

void PlayEffectsOnEnable::OnEnable() {
    for (Platform::ParticleEffect* effect :
         Owner().GetComponentsInChildren<Platform::ParticleEffect>(false)) {
        effect->Play();
    }
}

}  // namespace Swishfall::Core::Scenes

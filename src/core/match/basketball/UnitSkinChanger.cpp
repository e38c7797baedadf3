/*
 * Copies the main and accent colours of the chosen side's material to the fill and outline of each
 * renderer, then remembers the skin's id, even when there are no renderers.
 */
#include "core/match/basketball/UnitSkinChanger.h"

#include "core/match/basketball/SkinColors.h"
#include "meta/skins/UnitSkinConfig.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Basketball {

void UnitSkinChanger::SetSkin(const Meta::Skins::UnitSkinConfig& skin, bool isPlayer) {
    const Meta::Skins::Material& body = isPlayer ? skin.PlayerMaterial() : skin.EnemyMaterial();
    for (Platform::ShapeRenderer* r : _renderers) {
        r->Fill = ToRender(body.Main);
        r->Outline = ToRender(body.Accent);
    }
    _skinId = skin.Id();
}

}  // namespace Swishfall::Core::Basketball

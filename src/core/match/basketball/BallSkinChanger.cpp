/*
 * Maps a ball skin onto the ball's shape renderer: the material's main colour fills it, the accent
 * colour outlines it, and the mesh name picks one of the built-in decorations.
 */
#include "core/match/basketball/BallSkinChanger.h"

#include "core/match/basketball/SkinColors.h"
#include "meta/skins/BallSkinConfig.h"

namespace Swishfall::Core::Basketball {

Platform::ShapeDecoration BallSkinChanger::Decoration(std::string_view mesh) {
    if (mesh == "basketball" || mesh == "striped") {
        return Platform::ShapeDecoration::BallSeams;
    }
    if (mesh == "sphere" || mesh == "dotted" || mesh == "star") {
        return Platform::ShapeDecoration::Shine;
    }
    // An unknown mesh name is no error: the ball is drawn in its two colours without a pattern.
    return Platform::ShapeDecoration::None;
}

void BallSkinChanger::SetSkin(const Meta::Skins::BallSkinConfig& skin) {
    _renderer->Fill = ToRender(skin.Material().Main);
    _renderer->Outline = ToRender(skin.Material().Accent);
    _renderer->Decoration = Decoration(skin.Mesh());
    _skinId = skin.Id();
}

}  // namespace Swishfall::Core::Basketball

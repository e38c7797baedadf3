#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Meta::Skins {
class BallSkinConfig;
}

namespace Swishfall::Core::Basketball {

// Paints one ball (the thrown one, or the one shown in the hand) with a ball skin: its material's colours
// and the pattern its mesh names.
class BallSkinChanger final : public Platform::Component {
public:
    // The renderer belongs to the ball this component is on.
    explicit BallSkinChanger(Platform::ShapeRenderer& renderer) : _renderer(&renderer) {}

    void SetSkin(const Meta::Skins::BallSkinConfig& skin);

    // The id of the skin worn last; empty before the first.
    const std::string& SkinId() const { return _skinId; }

    // What a ball mesh of the catalogue is drawn with.
    static Platform::ShapeDecoration Decoration(std::string_view mesh);

private:
    Platform::ShapeRenderer* _renderer;
    std::string _skinId;
};

}  // namespace Swishfall::Core::Basketball

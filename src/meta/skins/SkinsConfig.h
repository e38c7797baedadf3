#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "meta/skins/BallSkinConfig.h"
#include "meta/skins/HatSkinConfig.h"
#include "meta/skins/SkinConfig.h"
#include "meta/skins/UnitSkinConfig.h"

namespace Swishfall::Meta::Skins {

// The skins catalogue. List order is display order in the shops and lookup order for ids. Every list
// holds at least one skin owned from the start, which is what an unknown stored id falls back to.
class SkinsConfig {
public:
    // Throws std::invalid_argument when a list has no skin owned from the start.
    SkinsConfig(std::vector<BallSkinConfig> ballSkins, std::vector<UnitSkinConfig> unitSkins,
                std::vector<HatSkinConfig> hatSkins, std::vector<SkinConfig> avatars,
                std::vector<SkinConfig> frames);

    const std::vector<BallSkinConfig>& BallSkins() const { return _ballSkins; }
    const std::vector<UnitSkinConfig>& UnitSkins() const { return _unitSkins; }
    const std::vector<HatSkinConfig>& HatSkins() const { return _hatSkins; }
    const std::vector<SkinConfig>& Avatars() const { return _avatars; }
    const std::vector<SkinConfig>& Frames() const { return _frames; }

    // The first entry with exactly this id, or nullptr.
    const BallSkinConfig* FindBallSkin(std::string_view id) const;
    const UnitSkinConfig* FindUnitSkin(std::string_view id) const;
    const HatSkinConfig* FindHatSkin(std::string_view id) const;
    const SkinConfig* FindAvatar(std::string_view id) const;
    const SkinConfig* FindFrame(std::string_view id) const;

    // The first entry owned from the start.
    const BallSkinConfig& FirstDefaultBallSkin() const;
    const UnitSkinConfig& FirstDefaultUnitSkin() const;
    const HatSkinConfig& FirstDefaultHatSkin() const;
    const SkinConfig& FirstDefaultAvatar() const;
    const SkinConfig& FirstDefaultFrame() const;

    // Some ball, unit or hat skin (in that order) is coin-priced, not owned, and costs at most `coins`.
    bool HasAffordableSkin(std::int32_t coins) const;

private:
    std::vector<BallSkinConfig> _ballSkins;
    std::vector<UnitSkinConfig> _unitSkins;
    std::vector<HatSkinConfig> _hatSkins;
    std::vector<SkinConfig> _avatars;
    std::vector<SkinConfig> _frames;
};

}  // namespace Swishfall::Meta::Skins

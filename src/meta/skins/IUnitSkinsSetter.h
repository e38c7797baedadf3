#pragma once

namespace Swishfall::Meta::Skins {

class UnitSkinConfig;
class BallSkinConfig;
class HatSkinConfig;

// Dresses one character model; the match's skin setter component implements it.
class IUnitSkinsSetter {
public:
    virtual ~IUnitSkinsSetter() = default;
    virtual void SetSkins(const UnitSkinConfig& unitSkin, const BallSkinConfig& ballSkin,
                          const HatSkinConfig& hatSkin, bool isPlayer) = 0;
};

}  // namespace Swishfall::Meta::Skins

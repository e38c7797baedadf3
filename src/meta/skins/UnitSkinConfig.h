#pragma once

#include <utility>

#include "meta/skins/Material.h"
#include "meta/skins/SkinConfig.h"

namespace Swishfall::Meta::Skins {

// A body skin: one look when the player wears it and another when the opponent does, so the two sides
// never blur.
class UnitSkinConfig final : public SkinConfig {
public:
    UnitSkinConfig(SkinConfig base, Material playerMaterial, Material enemyMaterial)
        : SkinConfig(std::move(base)), _playerMaterial(playerMaterial), _enemyMaterial(enemyMaterial) {}

    const Material& PlayerMaterial() const { return _playerMaterial; }
    const Material& EnemyMaterial() const { return _enemyMaterial; }

private:
    Material _playerMaterial;
    Material _enemyMaterial;
};

}  // namespace Swishfall::Meta::Skins

#pragma once

#include <optional>
#include <string>
#include <utility>

#include "meta/skins/Material.h"
#include "meta/skins/SkinConfig.h"

namespace Swishfall::Meta::Skins {

// The model a hat skin attaches to the head: a shape kind (SkinShapes.h) in a material.
struct HatModel {
    std::string Shape;
    Skins::Material Material;

    friend bool operator==(const HatModel&, const HatModel&) = default;
};

// A hat skin without a prefab is "no hat": wearing it removes the hat worn before.
class HatSkinConfig final : public SkinConfig {
public:
    HatSkinConfig(SkinConfig base, std::optional<HatModel> prefab)
        : SkinConfig(std::move(base)), _prefab(std::move(prefab)) {}

    const std::optional<HatModel>& Prefab() const { return _prefab; }

private:
    std::optional<HatModel> _prefab;
};

}  // namespace Swishfall::Meta::Skins

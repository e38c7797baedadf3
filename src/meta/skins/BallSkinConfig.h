#pragma once

#include <string>
#include <utility>

#include "meta/skins/Material.h"
#include "meta/skins/SkinConfig.h"

namespace Swishfall::Meta::Skins {

// Every ball of a unit wearing it. The mesh is a shape kind (SkinShapes.h).
class BallSkinConfig final : public SkinConfig {
public:
    BallSkinConfig(SkinConfig base, Skins::Material material, std::string mesh)
        : SkinConfig(std::move(base)), _material(material), _mesh(std::move(mesh)) {}

    const Skins::Material& Material() const { return _material; }
    const std::string& Mesh() const { return _mesh; }

private:
    Skins::Material _material;
    std::string _mesh;
};

}  // namespace Swishfall::Meta::Skins

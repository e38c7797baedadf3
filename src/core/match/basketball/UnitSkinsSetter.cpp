#include "core/match/basketball/UnitSkinsSetter.h"

#include <cmath>

#include "meta/skins/BallSkinConfig.h"
#include "meta/skins/HatSkinConfig.h"
#include "meta/skins/UnitSkinConfig.h"
#include "platform/engine/GameObject.h"

namespace Swishfall::Core::Basketball {

namespace {

using Platform::Vector2;

Platform::Color ToRender(const Meta::Color& c) {
    return Platform::Color::FromBytes(c.R, c.G, c.B);
}

// A dome over the head from angle `from` to `to` (degrees, 0 = right), `lift` above the head's surface.
void Dome(std::vector<Vector2>& out, float r, float from, float to, int steps, float lift) {
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) *
                        Platform::Mathf::DEG2RAD;
        out.push_back({std::cos(a) * (r + lift), std::sin(a) * (r + lift)});
    }
}

}  // namespace

Platform::ShapeDecoration UnitSkinsSetter::BallDecoration(std::string_view mesh) {
    if (mesh == "basketball" || mesh == "striped") {
        return Platform::ShapeDecoration::BallSeams;
    }
    if (mesh == "sphere" || mesh == "dotted" || mesh == "star") {
        return Platform::ShapeDecoration::Shine;
    }
    return Platform::ShapeDecoration::None;
}

std::vector<Vector2> UnitSkinsSetter::HatOutline(std::string_view shape, float r) {
    std::vector<Vector2> p;
    if (shape == "cap") {
        Dome(p, r, 10.0F, 170.0F, 10, 0.02F * r);
        p.push_back({-1.45F * r, 0.22F * r});  // the visor
        p.push_back({-1.45F * r, 0.12F * r});
        p.push_back({0.9F * r, 0.12F * r});
    } else if (shape == "beanie") {
        Dome(p, r, 5.0F, 175.0F, 12, 0.08F * r);
        p.push_back({-1.05F * r, 0.05F * r});
        p.push_back({1.05F * r, 0.05F * r});
    } else if (shape == "crown") {
        const float base = 0.75F * r;
        const float top = 1.45F * r;
        p = {{-0.7F * r, base},     {-0.7F * r, top}, {-0.35F * r, 1.1F * r}, {0.0F, top + 0.1F * r},
             {0.35F * r, 1.1F * r}, {0.7F * r, top},  {0.7F * r, base}};
    } else if (shape == "tophat") {
        p = {{-1.1F * r, 0.75F * r}, {-1.1F * r, 0.9F * r}, {-0.65F * r, 0.9F * r}, {-0.65F * r, 2.0F * r},
             {0.65F * r, 2.0F * r},  {0.65F * r, 0.9F * r}, {1.1F * r, 0.9F * r},   {1.1F * r, 0.75F * r}};
    } else if (shape == "headband") {
        p = {{-1.02F * r, 0.3F * r}, {-0.98F * r, 0.5F * r}, {0.98F * r, 0.5F * r}, {1.02F * r, 0.3F * r}};
    } else if (shape == "cowboy") {
        p = {{-1.5F * r, 0.7F * r}, {-1.35F * r, 0.9F * r}, {-0.7F * r, 0.9F * r},
             {-0.6F * r, 1.5F * r}, {0.0F, 1.35F * r},      {0.6F * r, 1.5F * r},
             {0.7F * r, 0.9F * r},  {1.35F * r, 0.9F * r},  {1.5F * r, 0.7F * r}};
    } else if (shape == "party") {
        p = {{-0.55F * r, 0.8F * r}, {0.1F * r, 2.1F * r}, {0.55F * r, 0.8F * r}};
    }
    return p;
}

void UnitSkinsSetter::SetSkins(const Meta::Skins::UnitSkinConfig& unitSkin,
                               const Meta::Skins::BallSkinConfig& ballSkin,
                               const Meta::Skins::HatSkinConfig& hatSkin, bool isPlayer) {
    const Meta::Skins::Material& body = isPlayer ? unitSkin.PlayerMaterial() : unitSkin.EnemyMaterial();
    for (Platform::ShapeRenderer* r : _looks.Body) {
        r->Fill = ToRender(body.Main);
        r->Outline = ToRender(body.Accent);
    }
    for (Platform::ShapeRenderer* r : _looks.Balls) {
        r->Fill = ToRender(ballSkin.Material().Main);
        r->Outline = ToRender(ballSkin.Material().Accent);
        r->Decoration = BallDecoration(ballSkin.Mesh());
    }
    if (_looks.Hat == nullptr) {
        return;
    }
    const std::optional<Meta::Skins::HatModel>& hat = hatSkin.Prefab();
    std::vector<Vector2> outline = hat ? HatOutline(hat->Shape, _looks.HeadRadius) : std::vector<Vector2>{};
    _looks.Hat->Owner().SetActive(!outline.empty());
    if (!outline.empty()) {
        _looks.Hat->Kind = Platform::ShapeKind::Polygon;
        _looks.Hat->Points = std::move(outline);
        _looks.Hat->Fill = ToRender(hat->Material.Main);
        _looks.Hat->Outline = ToRender(hat->Material.Accent);
    }
}

}  // namespace Swishfall::Core::Basketball

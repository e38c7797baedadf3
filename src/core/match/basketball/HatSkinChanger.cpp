/*
 * Builds a head's hat as a polygon child object from a skin's shape name and colours. SetSkin
 * removes the old hat, asks Outline for the points and creates a new object only if there are
 * some. The points are relative to the head's centre and scale with its radius, so the object sits
 * at the holder's origin without an offset.
 */
#include "core/match/basketball/HatSkinChanger.h"

#include <cmath>

#include "core/match/basketball/SkinColors.h"
#include "meta/skins/HatSkinConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Basketball {

namespace {

using Platform::Vector2;

// A dome over the head from angle `from` to `to` (degrees, 0 = right), `lift` above the head's surface.
void Dome(std::vector<Vector2>& out, float r, float from, float to, int steps, float lift) {
    // Both ends are included, so `steps` segments give steps + 1 points; `steps` divides and must
    // be at least 1. The points run counterclockwise when `to` is larger than `from`.
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) *
                        Platform::Mathf::DEG2RAD;
        out.push_back({std::cos(a) * (r + lift), std::sin(a) * (r + lift)});
    }
}

}  // namespace

std::vector<Vector2> HatSkinChanger::Outline(std::string_view shape, float r) {
    std::vector<Vector2> p;
    if (shape == "cap") {
        // Eleven points 16 degrees apart, from right to left; for a head of radius 0.5 they lie
        // 0.51 from its centre. The points added after them continue from the left end and lead
        // back to the right.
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
        // The outer spikes reach 1.45 radii, the middle one 1.55, and the dips between them 1.1.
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
        // A triangle whose tip is 0.1 radii right of centre, so the hat leans a little.
        p = {{-0.55F * r, 0.8F * r}, {0.1F * r, 2.1F * r}, {0.55F * r, 0.8F * r}};
    }
    return p;
}

void HatSkinChanger::SetSkin(const Meta::Skins::HatSkinConfig& skin) {
    // Stored before the early returns, so SkinId also names a skin that leaves the head bare.
    _skinId = skin.Id();
    if (Platform::GameObject* old = _hat.Get()) {
        // Destroying waits for the end of the frame; hidden now, so a head never shows two hats.
        old->SetActive(false);
        Platform::GameObject::Destroy(*old);
    }
    // Has to come before the returns below, so that Hat() gives null when no new hat follows.
    _hat.Reset();
    const auto& model = skin.Prefab();
    if (!model) {
        return;
    }
    std::vector<Vector2> outline = Outline(model->Shape, _headRadius);
    // An unknown shape ends here, before an object without points is created.
    if (outline.empty()) {
        return;
    }
    Platform::GameObject& hat = Platform::GameObject::Create("Hat", _holder);
    // The hat takes over the holder's layer, so it stays on the same one as the head it belongs
    // to.
    hat.SetLayer(_holder->Owner().Layer());
    hat.GetTransform().SetLocalPosition(Platform::Vector3::Zero());
    auto& look = hat.AddComponent<Platform::ShapeRenderer>();
    look.Kind = Platform::ShapeKind::Polygon;
    look.Points = std::move(outline);
    look.Fill = ToRender(model->Material.Main);
    look.Outline = ToRender(model->Material.Accent);
    look.SortingOrder = _sortingOrder;
    _hat = hat;
}

}  // namespace Swishfall::Core::Basketball

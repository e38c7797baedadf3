/*
 * Draws the engine's loaded scenes into a bitmap, from the lowest sorting order to the highest.
 * Render has Collect pick a camera and gather the visible shapes, lines and playing effects, then
 * stores the view size, centre and scale that ToPixel reads, so these must be set before anything
 * is placed. It paints the sky, then walks the sorted items and hands each to its own draw method,
 * which turns world units into Painter calls. World y points up and pixel y down, which is why
 * angles and vertical offsets change sign on the way. _scratch is a shared point buffer that is
 * cleared before each reuse.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"

namespace Platform {

namespace {

constexpr Color SHADOW{0.06F, 0.09F, 0.16F, 1.0F};
constexpr Color GOLD{1.0F, 0.82F, 0.4F, 1.0F};
constexpr float SHADOW_RAY_LENGTH = 40.0F;

Color Lighten(Color c, float t) {
    return {c.r + (1.0F - c.r) * t, c.g + (1.0F - c.g) * t, c.b + (1.0F - c.b) * t, c.a};
}

Color Darken(Color c, float t) {
    return {c.r * (1.0F - t), c.g * (1.0F - t), c.b * (1.0F - t), c.a};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float WorldAngle(const Transform& t) {
    // Measuring the turned x axis gives the angle in radians after the whole rotation is applied,
    // whatever it was composed of.
    const Vector3 right = t.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x);
}

Vector2 RotateBy(Vector2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // With y up this turns counter-clockwise; on pixel coordinates, where y points down, the same
    // formula looks clockwise. Callers therefore pass the world angle for world vectors and its
    // negative for pixel vectors.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Smooth(float e0, float e1, float x) {
    // The two edges must differ or this divides by zero. Smooth(0.6, 1.0, 0.8) gives t = 0.5 and
    // returns 0.5, and values outside the edges clamp to 0 or 1.
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0F - 2.0F * t);
}

void StarPoints(std::vector<Vector2>& out, Vector2 centre, float radius, float angle, int tips, float inner) {
    out.clear();
    // Even points are tips and odd ones the notches between them. Subtracting a quarter turn puts
    // the first tip straight up on screen at angle 0, and five tips give ten points 36 degrees
    // apart.
    for (int i = 0; i < tips * 2; ++i) {
        const float r = (i % 2 == 0) ? radius : radius * inner;
        const float a =
            angle - Mathf::PI * 0.5F + Mathf::PI * static_cast<float>(i) / static_cast<float>(tips);
        out.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
}

bool IsDrawnScene(const Scene& scene, const Scene& persistent) {
    // A scene with a negative build index is left out, except for the persistent one, which is
    // recognised by its address.
    return scene.BuildIndex() >= 0 || &scene == &persistent;
}

}  // namespace

Vector2 SceneRenderer::ToPixel(Vector2 world) const {
    // With a height of 720 and 72 pixels per unit, a point one unit above the camera centre lands
    // at 360 - 72 = 288, nearer the top row.
    return {_width * 0.5F + (world.x - _centre.x) * _pixelsPerUnit,
            _height * 0.5F - (world.y - _centre.y) * _pixelsPerUnit};
}

void SceneRenderer::CollectFrom(const GameObject& object) {
    // Returning here also skips the children, so an inactive or dying parent hides its whole
    // subtree.
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->IsDestroyPending()) {
            continue;
        }
        Component* c = component.get();
        Item item;
        item.Sequence = static_cast<int>(_items.size());
        if (const auto* shape = dynamic_cast<const ShapeRenderer*>(c)) {
            item.Shape = shape;
            item.Order = shape->SortingOrder;
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
            item.Line = line;
            item.Order = line->SortingOrder;
        } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(c)) {
            if (!effect->IsPlaying()) {
                continue;
            }
            item.Particles = effect;
            item.Order = effect->SortingOrder;
        } else {
            continue;
        }
        _items.push_back(item);
    }
    // Children are added after their parent's own components, so at equal sorting order they paint
    // over the parent.
    for (const auto& child : object.Children()) {
        CollectFrom(*child);
    }
}

void SceneRenderer::Collect(Engine& engine) {
    // Items hold plain pointers into the scenes, so the list is rebuilt on each call rather than
    // kept while objects may come and go.
    _items.clear();
    _camera = nullptr;
    const Scene& persistent = engine.Scenes().DontDestroyOnLoadScene();
    const std::vector<Scene*> scenes = engine.Scenes().LoadedScenes();
    // The camera first, so shapes found before it in the hierarchy are not dropped.
    for (Scene* scene : scenes) {
        if (!IsDrawnScene(*scene, persistent)) {
            continue;
        }
        for (GameObject* root : scene->GetRootGameObjects()) {
            // This leaves the root loop alone; the scene loop goes on, but later scenes stop here
            // at their first root. The first active camera in scene and hierarchy order therefore
            // wins.
            if (_camera != nullptr) {
                break;
            }
            for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
                if (camera->IsActiveAndEnabled()) {
                    _camera = camera;
                    break;
                }
            }
        }
    }
    // Without a camera the item list stays empty, and Render paints just a default sky.
    if (_camera == nullptr) {
        return;
    }
    for (Scene* scene : scenes) {
        if (!IsDrawnScene(*scene, persistent)) {
            continue;
        }
        for (GameObject* root : scene->GetRootGameObjects()) {
            CollectFrom(*root);
        }
    }
    // The sort has to be stable: items with equal order keep their hierarchy order, so overlapping
    // shapes do not swap places between frames.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.Order < b.Order; });
}

void SceneRenderer::Render(Engine& engine, Bitmap& target) {
    if (target.Empty()) {
        return;
    }
    Collect(engine);
    _width = static_cast<float>(target.Width());
    _height = static_cast<float>(target.Height());
    if (_camera == nullptr) {
        _sky.Draw(target, Color::FromBytes(0x8F, 0xD3, 0xFF), Color::FromBytes(0xCF, 0xEC, 0xFF));
        return;
    }
    _sky.Draw(target, _camera->Background, _camera->BackgroundTop, _camera->DrawSkyline);
    _centre = _camera->GetTransform().Position().XY();
    // OrthographicSize is half the visible height in world units: size 5 on a 720-pixel target
    // gives 72 pixels per unit. The lower bound keeps a zero size from dividing by zero.
    _pixelsPerUnit = _height / (2.0F * std::max(0.01F, _camera->OrthographicSize));

    Painter painter(target);
    _casters.clear();
    for (const Item& item : _items) {
        if (item.Shape != nullptr && item.Shape->CastsShadow) {
            _casters.push_back(item.Shape);
        }
    }
    bool shadowsDrawn = _casters.empty();
    for (const Item& item : _items) {
        if (item.Shape != nullptr) {
            // The shadows are drawn together just before the first caster. They cover what sorts
            // below it, such as the ground, and lie under every casting shape, so one caster's
            // shadow does not fall on another.
            if (!shadowsDrawn && item.Shape->CastsShadow) {
                DrawShadows(painter);
                shadowsDrawn = true;
            }
            DrawShape(painter, *item.Shape);
        } else if (item.Line != nullptr) {
            DrawLine(painter, *item.Line);
        } else if (item.Particles != nullptr) {
            DrawParticles(painter, *item.Particles);
        }
    }
}

void SceneRenderer::DrawShadows(Painter& painter) {
    for (const ShapeRenderer* shape : _casters) {
        Scene& scene = shape->Owner().GetScene();
        if (!scene.HasPhysics()) {
            continue;
        }
        const Vector3 position = shape->GetTransform().Position();
        Vector3 origin{position.x, position.y, 0.0F};
        RaycastHit hit;
        bool found = false;
        // Through moving bodies (the other unit, a ball) down to the ground under them.
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!scene.Physics().Raycast(origin, Vector3::Down(), SHADOW_RAY_LENGTH, DEFAULT_RAYCAST_LAYERS,
                                         &hit)) {
                break;
            }
            // A hit with no rigidbody counts as ground and ends the search. Four moving bodies in
            // a row use up the attempts, and the shape then gets no shadow.
            if (hit.Rigidbody == nullptr) {
                found = true;
                break;
            }
            // The next ray starts slightly below the point just hit, so that the search moves on
            // downwards instead of starting on the same surface.
            origin = {hit.Point.x, hit.Point.y - 0.02F, 0.0F};
        }
        if (!found) {
            continue;
        }
        const Vector3 scale = shape->GetTransform().LossyScale();
        const float halfWidth =
            std::max(shape->Size.x, shape->Kind == ShapeKind::Capsule ? shape->Size.x : 0.0F) *
            std::fabs(scale.x) * 0.5F * _pixelsPerUnit;
        const float height = position.y - hit.Point.y;
        // Nearness is 1 on the ground, 0.5 at a height of 2.5 and stays at 0.3 from 3.5 units up.
        // It both fades and narrows the shadow; at 0.3 the width is 0.55 + 0.135, or 68.5 percent
        // of its widest.
        const float nearness = Mathf::Clamp(1.0F - height / 5.0F, 0.3F, 1.0F);
        const float rx = halfWidth * 1.15F * (0.55F + 0.45F * nearness);
        // The ellipse is flattened to about a quarter of its width to look as if it lay on the
        // floor, but keeps a half-height of 2 pixels so that it does not vanish when zoomed out.
        const float ry = std::max(2.0F, rx * 0.26F);
        const Vector2 ground = ToPixel(hit.Point.XY());
        const ShapeStyle style{Paint::Solid(SHADOW.WithAlpha(0.3F * nearness * shape->Alpha)), Color::Clear(),
                               0.0F, ry * 1.1F};
        painter.FillEllipse({ground.x, ground.y - ry * 0.15F}, {rx, ry}, 0.0F, style);
    }
}

// Works in stages: the Arrow and NetStrings decorations replace the shape and return early,
// without reaching the body or the overlay. Otherwise the body is painted by Kind, then the
// remaining decorations go on top of it, and the Overlay callback comes last.
void SceneRenderer::DrawShape(Painter& painter, const ShapeRenderer& shape) {
    const float alpha = Mathf::Clamp01(shape.Alpha);
    if (alpha <= 0.0F) {
        return;
    }
    const Transform& t = shape.GetTransform();
    const Vector3 position = t.Position();
    const Vector3 scale = t.LossyScale();
    const float worldAngle = WorldAngle(t);
    // The offset is scaled and then rotated with the object, so it stays fixed to the same spot on
    // a turning shape.
    const Vector2 scaledOffset{shape.Offset.x * scale.x, shape.Offset.y * scale.y};
    const Vector2 centreWorld = position.XY() + RotateBy(scaledOffset, worldAngle);
    const Vector2 centre = ToPixel(centreWorld);
    const float angle = -worldAngle;
    // Sizes use the absolute scale so that a mirrored object does not get a negative width. The
    // signed scale still applies to Offset and to points sent through toPixel, which do mirror.
    const float sx = std::fabs(scale.x) * _pixelsPerUnit;
    const float sy = std::fabs(scale.y) * _pixelsPerUnit;
    const float w = shape.Size.x * sx;
    const float h = shape.Size.y * sy;

    Color fill = shape.Fill;
    fill.a *= alpha;
    Color outline = shape.Outline;
    outline.a *= alpha;
    // The width follows the camera zoom but not the object's scale, and a requested outline is
    // never thinner than one pixel.
    const float outlineWidth =
        shape.OutlineWidth > 0.0F ? std::max(1.0F, shape.OutlineWidth * _pixelsPerUnit) : 0.0F;
    // Extent on screen for the lighter-top gradient.
    float extent = 0.5F * std::max(w, h);
    // A circle and a ring take their size from Size.x alone, so a larger Size.y must not stretch
    // their gradient.
    if (shape.Kind == ShapeKind::Circle || shape.Kind == ShapeKind::Ring) {
        extent = 0.5F * w;
    }
    ShapeStyle style;
    style.Fill = shape.Shaded ? Paint::Vertical(Lighten(fill, 0.28F), centre.y - extent, Darken(fill, 0.1F),
                                                centre.y + extent)
                              : Paint::Solid(fill);
    style.Outline = outline;
    style.OutlineWidth = outlineWidth;

    // Applies the same offset, scale and rotation as the centre above, so the local origin maps
    // exactly to centre.
    auto toPixel = [&](Vector2 local) {
        const Vector2 scaled{(local.x + shape.Offset.x) * scale.x, (local.y + shape.Offset.y) * scale.y};
        return ToPixel(position.XY() + RotateBy(scaled, worldAngle));
    };

    switch (shape.Decoration) {
        case ShapeDecoration::Arrow: {
            // Fills the shape's box, tail at its bottom edge and tip at its top (local +y): Size.x is the
            // head's width, Size.y the whole length.
            const float length = shape.Size.y;
            const float width = shape.Size.x;
            // A long arrow has a head 0.9 widths long, while a short one gives it half the length:
            // at width 1, length 3 gives 0.9 and length 1 gives 0.5.
            const float head = std::min(length * 0.5F, width * 0.9F);
            const float halfShaft = width * 0.22F;
            const float halfHead = width * 0.5F;
            const float tail = -length * 0.5F;
            const float tip = length * 0.5F;
            const Vector2 local[] = {{-halfShaft, tail}, {-halfShaft, tip - head}, {-halfHead, tip - head},
                                     {0.0F, tip},        {halfHead, tip - head},   {halfShaft, tip - head},
                                     {halfShaft, tail}};
            _scratch.clear();
            for (const Vector2& p : local) {
                _scratch.push_back(toPixel(p));
            }
            if (outlineWidth > 0.0F) {
                // The outline goes first at double width because the fill then covers its inner
                // half, leaving outlineWidth showing outside the arrow.
                painter.StrokePolyline(_scratch, outlineWidth * 2.0F, Paint::Solid(outline), true);
            }
            painter.FillPolygon(_scratch, Paint::Solid(fill));
            return;
        }
        case ShapeDecoration::NetStrings: {
            // The net hangs from the top edge of the shape's box and narrows downwards; only strings are
            // drawn.
            const float halfTop = shape.Size.x * 0.5F;
            const float halfBottom = halfTop * 0.55F;
            const float top = shape.Size.y * 0.5F;
            const float bottom = -top;
            constexpr int COLUMNS = 6;
            const float stringWidth = std::max(1.2F, 0.035F * sx);
            const Paint paint = Paint::Solid(fill);
            auto at = [&](float u, float v) {
                // u runs from left to right and v from the top edge to the bottom, where the net
                // has narrowed to 55 percent.
                const float half = halfTop + (halfBottom - halfTop) * v;
                return toPixel({-half + 2.0F * half * u, top + (bottom - top) * v});
            };
            for (int i = 0; i <= COLUMNS; ++i) {
                const float u = static_cast<float>(i) / COLUMNS;
                // From each top position one string leans a column to the right and one a column
                // to the left, and their crossings form the mesh. Clamping u makes the outermost
                // strings run down the sides instead of leaving the net.
                const Vector2 a[] = {at(u, 0.0F), at(std::min(1.0F, u + 1.0F / COLUMNS), 1.0F)};
                const Vector2 b[] = {at(u, 0.0F), at(std::max(0.0F, u - 1.0F / COLUMNS), 1.0F)};
                painter.StrokePolyline(a, stringWidth, paint);
                painter.StrokePolyline(b, stringWidth, paint);
            }
            for (float v : {0.0F, 0.5F, 1.0F}) {
                const Vector2 row[] = {at(0.0F, v), at(1.0F, v)};
                painter.StrokePolyline(row, stringWidth, paint);
            }
            return;
        }
        default:
            break;
    }

    switch (shape.Kind) {
        case ShapeKind::Circle:
            if (std::fabs(sx - sy) < 1e-3F) {
                painter.FillCircle(centre, w * 0.5F, style);
            } else {
                // Uneven scaling turns a circle into an ellipse. Its height still comes from
                // Size.x, since Size.y plays no part for this kind.
                painter.FillEllipse(centre, {w * 0.5F, shape.Size.x * sy * 0.5F}, angle, style);
            }
            break;
        case ShapeKind::Ellipse:
            painter.FillEllipse(centre, {w * 0.5F, h * 0.5F}, angle, style);
            break;
        case ShapeKind::Capsule: {
            const float radius = w * 0.5F;
            // Half the distance between the centres of the round ends: 40 by 100 pixels gives
            // radius 20 and reach 30. A capsule shorter than it is wide gets reach 0 and becomes a
            // circle.
            const float reach = std::max(0.0F, h * 0.5F - radius);
            const Vector2 axis = RotateBy({0.0F, reach}, angle);
            // Local +y is up in the world, which is -y on screen.
            painter.FillCapsule({centre.x + axis.x, centre.y + axis.y},
                                {centre.x - axis.x, centre.y - axis.y}, radius, style);
            break;
        }
        case ShapeKind::Box:
            painter.FillRoundedRect(centre, {w * 0.5F, h * 0.5F}, 0.0F, angle, style);
            break;
        case ShapeKind::RoundedBox:
            // Using the smaller scale keeps the corners from outgrowing the side that was
            // stretched less.
            painter.FillRoundedRect(centre, {w * 0.5F, h * 0.5F}, shape.CornerRadius * std::min(sx, sy),
                                    angle, style);
            break;
        case ShapeKind::Ring: {
            // The band is OutlineWidth wide in the fill; an outline colour edges both its sides thinly.
            const float band = std::max(1.0F, shape.OutlineWidth * _pixelsPerUnit);
            ShapeStyle ring{Paint::Solid(fill)};
            // A band under 3 pixels has no room for two edge lines and some fill between them, so
            // it stays plain.
            if (outline.a > 0.0F && band >= 3.0F) {
                ring.Outline = outline;
                ring.OutlineWidth = std::max(1.0F, band * 0.2F);
            }
            // The middle of the band is moved inwards by half its width so that the outer edge
            // matches the shape's size: w = 100 with a band of 10 covers radii 40 to 50.
            painter.FillRing(centre, w * 0.5F - band * 0.5F, band * 0.5F, ring);
            break;
        }
        case ShapeKind::Polygon: {
            if (shape.Points.size() < 3) {
                break;
            }
            _scratch.clear();
            for (const Vector2& p : shape.Points) {
                _scratch.push_back(toPixel(p));
            }
            // The gradient spans the transformed points themselves, because a polygon's extent
            // comes from Points and not from Size.
            float top = _scratch[0].y;
            float bottom = top;
            for (const Vector2& p : _scratch) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            const Paint paint = shape.Shaded
                                    ? Paint::Vertical(Lighten(fill, 0.28F), top, Darken(fill, 0.1F), bottom)
                                    : Paint::Solid(fill);
            painter.FillPolygon(_scratch, paint);
            if (outlineWidth > 0.0F) {
                painter.StrokePolyline(_scratch, outlineWidth, Paint::Solid(outline), true);
            }
            break;
        }
    }

    switch (shape.Decoration) {
        case ShapeDecoration::BallSeams: {
            const float r = w * 0.5F;
            const float seam = std::max(1.0F, r * 0.09F);
            const Paint paint = Paint::Solid(outline);
            auto rotated = [&](Vector2 local) {
                const Vector2 v = RotateBy(local, angle);
                return Vector2{centre.x + v.x, centre.y + v.y};
            };
            const Vector2 across[] = {rotated({-r, 0.0F}), rotated({r, 0.0F})};
            const Vector2 down[] = {rotated({0.0F, -r}), rotated({0.0F, r})};
            painter.StrokePolyline(across, seam, paint);
            painter.StrokePolyline(down, seam, paint);
            // The two curved seams: arcs of larger circles off each side, kept inside the ball.
            for (float side : {-1.0F, 1.0F}) {
                _scratch.clear();
                // Each arc's centre lies outside the ball at 1.45 r, and its radius of 1.02 r
                // brings the curve to within 0.43 r of the middle. The half turn added for the
                // left side makes that arc face the ball too.
                const Vector2 arcCentre{side * r * 1.45F, 0.0F};
                const float arcRadius = r * 1.02F;
                for (int i = 0; i <= 24; ++i) {
                    const float a =
                        Mathf::PI * (0.5F + static_cast<float>(i) / 24.0F) + (side > 0 ? 0.0F : Mathf::PI);
                    const Vector2 p = arcCentre + Vector2(std::cos(a), std::sin(a)) * arcRadius;
                    // p is still relative to the ball's centre here, so its length tells whether
                    // it lies inside; stopping a little short keeps the thick stroke from poking
                    // past the rim.
                    if (p.Magnitude() < r - seam * 0.3F) {
                        _scratch.push_back(rotated(p));
                    }
                }
                painter.StrokePolyline(_scratch, seam, paint);
            }
            break;
        }
        case ShapeDecoration::Eye: {
            const float r = w * 0.5F;
            const Vector2 look{std::cos(angle), std::sin(angle)};
            const Vector2 pupil = centre + look * (r * 0.32F);
            painter.FillCircle(pupil, r * 0.5F, {Paint::Solid(outline)});
            // The pupil follows the shape's rotation, but this highlight is offset in screen
            // directions, so the light seems to come from the upper left however the eye turns.
            painter.FillCircle(pupil + Vector2(-r * 0.17F, -r * 0.17F), r * 0.16F,
                               {Paint::Solid(Color::White().WithAlpha(0.9F * alpha))});
            break;
        }
        case ShapeDecoration::Shine: {
            const ShapeStyle glow{Paint::Solid(Color::White().WithAlpha(0.42F * alpha)), Color::Clear(), 0.0F,
                                  std::max(2.0F, w * 0.12F)};
            painter.FillEllipse({centre.x - w * 0.2F, centre.y - h * 0.22F}, {w * 0.2F, h * 0.13F}, -0.5F,
                                glow);
            break;
        }
        default:
            break;
    }
    if (shape.Overlay) {
        // The callback receives the unrotated box in pixels, so an overlay on a turned shape has
        // to allow for the angle itself.
        shape.Overlay(painter, RectF{centre.x - 0.5F * w, centre.y - 0.5F * h, centre.x + 0.5F * w,
                                     centre.y + 0.5F * h});
    }
}

void SceneRenderer::DrawLine(Painter& painter, const LineRenderer& line) {
    if (line.Points.empty() || line.Tint.a <= 0.0F) {
        return;
    }
    _scratch.clear();
    for (const Vector3& p : line.Points) {
        _scratch.push_back(ToPixel(p.XY()));
    }
    const float width = std::max(1.0F, line.Width * _pixelsPerUnit);
    float total = 0.0F;
    for (std::size_t i = 1; i < _scratch.size(); ++i) {
        total += Vector2::Distance(_scratch[i - 1], _scratch[i]);
    }
    // Fades linearly along the line: a tint alpha of 0.8 with EndAlpha 0.5 gives 0.8 at the start,
    // 0.6 halfway and 0.4 at the end.
    auto alphaAt = [&](float t) { return line.Tint.a * (1.0F + (line.EndAlpha - 1.0F) * t); };
    if (line.Dotted) {
        // Dots stay at least 1.2 widths apart so that they do not merge. As width is at least 1,
        // the step is also positive, which the loop below needs in order to end.
        const float spacing = std::max(width * 1.2F, line.DotSpacing * _pixelsPerUnit);
        const std::vector<Vector2> points = _scratch;
        float walked = 0.0F;
        float next = 0.0F;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vector2 a = points[i - 1];
            const Vector2 b = points[i];
            const float length = Vector2::Distance(a, b);
            // Both next and walked are measured from the start of the line, so the spacing carries
            // over corners. With two segments of 10 and a spacing of 4, dots fall at 0, 4 and 8,
            // then at 12, which is 2 into the second segment.
            while (next <= walked + length) {
                const float t = total > 0.0F ? next / total : 0.0F;
                const Vector2 p = Vector2::Lerp(a, b, length > 0.0F ? (next - walked) / length : 0.0F);
                const float alpha = Mathf::Clamp01(alphaAt(t));
                const float radius = width * 0.5F * (1.0F - 0.35F * t);
                if (line.Rim.a > 0.0F) {
                    // The larger disc goes under the dot, so just its margin shows as a rim;
                    // without a rim colour a faint dark halo takes its place.
                    painter.FillCircle(p, radius + std::max(1.5F, 0.3F * radius),
                                       {Paint::Solid(line.Rim.WithAlpha(line.Rim.a * alpha))});
                } else {
                    painter.FillCircle(p, radius + 1.0F, {Paint::Solid(SHADOW.WithAlpha(0.22F * alpha))});
                }
                painter.FillCircle(p, radius, {Paint::Solid(line.Tint.WithAlpha(alpha))});
                next += spacing;
            }
            walked += length;
        }
        return;
    }
    // A line without fading is stroked in one call, so a translucent tint does not double up where
    // segments meet. A single point also takes this way, having no segment to fade.
    if (line.EndAlpha >= 1.0F || _scratch.size() < 2) {
        painter.StrokePolyline(_scratch, width, Paint::Solid(line.Tint));
        return;
    }
    float walked = 0.0F;
    for (std::size_t i = 1; i < _scratch.size(); ++i) {
        const float length = Vector2::Distance(_scratch[i - 1], _scratch[i]);
        // Each segment has one alpha, taken at its midpoint: two equal segments use t = 0.25 and
        // 0.75. More points therefore give a smoother fade.
        const float t = total > 0.0F ? (walked + length * 0.5F) / total : 0.0F;
        painter.FillCapsule(_scratch[i - 1], _scratch[i], width * 0.5F,
                            {Paint::Solid(line.Tint.WithAlpha(Mathf::Clamp01(alphaAt(t))))});
        walked += length;
    }
}

void SceneRenderer::DrawParticles(Painter& painter, const ParticleEffect& effect) {
    const bool plainTint = effect.Tint == Color::White();
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        const float life = std::max(1e-3F, p.Life);
        const float age = p.Age / life;
        // The effect keeps expired particles in its list, so they have to be skipped here.
        if (age >= 1.0F) {
            continue;
        }
        // Full strength lasts for the first 60 percent of a life, then drops smoothly to nothing;
        // at 80 percent it is half.
        const float fade = 1.0F - Smooth(0.6F, 1.0F, age);
        const Vector2 at = ToPixel(p.Position);
        const float size = std::max(1.5F, p.Size * _pixelsPerUnit);
        // Rotation is in degrees with world y up, hence the conversion and the sign change for
        // pixel space.
        const float angle = -p.Rotation * Mathf::DEG2RAD;
        switch (effect.Kind) {
            case ParticleKind::Confetti: {
                Color c = p.Tint;
                c.a *= fade;
                // Flutter: the visible width follows the spin.
                const float flutter = 0.35F + 0.65F * std::fabs(std::cos(p.Rotation * Mathf::DEG2RAD * 2.0F));
                painter.FillRoundedRect(at, {size * 0.5F * flutter, size * 0.28F}, size * 0.08F, angle,
                                        {Paint::Solid(c)});
                break;
            }
            case ParticleKind::RingPuff: {
                Color c = p.Tint;
                c.a *= 0.7F * (1.0F - age);
                // The puff grows from its size to 2.5 times that while its alpha falls to zero,
                // and the soft edge widens along with the radius.
                const float radius = size * (1.0F + 1.5F * age);
                painter.FillCircle(at, radius, {Paint::Solid(c), Color::Clear(), 0.0F, radius * 0.6F});
                break;
            }
            case ParticleKind::Stars: {
                Color c = plainTint ? GOLD : Multiply(p.Tint, GOLD);
                c.a *= fade;
                StarPoints(_scratch, at, size * 1.3F, angle, 5, 0.45F);
                // As with the arrow, the dark edge is stroked first so that the star painted over
                // it keeps its sharp points.
                painter.StrokePolyline(_scratch, std::max(1.0F, size * 0.25F),
                                       Paint::Solid(Color(0.45F, 0.28F, 0.05F, c.a)), true);
                painter.FillPolygon(_scratch, Paint::Solid(c));
                break;
            }
            case ParticleKind::Shimmer: {
                Color c = plainTint ? Color(1.0F, 0.93F, 0.6F, 1.0F) : p.Tint;
                // The twinkle swings between 0.1 and 1 nearly three times a second. Spin is used
                // as a phase, so the particles do not pulse in step.
                c.a *= fade * (0.55F + 0.45F * std::sin(p.Age * 18.0F + p.Spin));
                StarPoints(_scratch, at, size, angle, 4, 0.3F);
                painter.FillPolygon(_scratch, Paint::Solid(c));
                break;
            }
            case ParticleKind::Coins: {
                const Color c = plainTint ? GOLD : p.Tint;
                // Narrowing the upright ellipse to between 30 and 100 percent of its height makes
                // the coin seem to flip, without ever becoming an invisible sliver.
                const float squash = 0.3F + 0.7F * std::fabs(std::cos(p.Rotation * Mathf::DEG2RAD));
                ShapeStyle coin{Paint::Vertical(Lighten(c, 0.35F).WithAlpha(fade), at.y - size,
                                                c.WithAlpha(fade), at.y + size),
                                Color(0.7F, 0.45F, 0.05F, fade), std::max(1.0F, size * 0.14F)};
                painter.FillEllipse(at, {size * squash, size}, 0.0F, coin);
                break;
            }
            case ParticleKind::Sparks: {
                Color c = p.Tint;
                c.a *= fade;
                // Velocity is in world axes, so y is flipped before the tail is laid out behind
                // the motion, twice the spark's size long.
                const Vector2 v{p.Velocity.x, -p.Velocity.y};
                const Vector2 tail = at - v.Normalized() * (size * 2.0F);
                painter.FillCapsule(tail, at, std::max(0.8F, size * 0.25F), {Paint::Solid(c)});
                break;
            }
        }
    }
}

}  // namespace Platform

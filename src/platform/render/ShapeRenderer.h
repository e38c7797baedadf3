#pragma once

#include <functional>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/render/Color.h"

namespace Platform {

class Painter;
struct RectF;

enum class ShapeKind {
    Circle,      // Size.x is the diameter
    Ellipse,     // Size is the full extent
    Capsule,     // Size.x wide, Size.y tall, round ends along its local y
    Box,         // Size is the full extent
    RoundedBox,  // Box with CornerRadius
    Polygon,     // Points, in local units
    Ring,        // Size.x the outer diameter, OutlineWidth the band (in the fill; the outline edges it)
};

// Extra painting a shape gets on top of its fill, for things a plain shape can't say.
enum class ShapeDecoration {
    None,
    BallSeams,   // basketball seams in the outline colour
    Eye,         // white of the eye; the pupil, in the outline colour, looks along the object's local +x
    NetStrings,  // a hanging net drawn from the hoop's cloth: strings only, in the fill colour, from the top
                 // edge of the Size box narrowing downwards
    Arrow,       // the aim arrow's head and shaft, in place of the kind: it fills the Size box (centred at
                 // Offset) from the tail at its bottom to the tip at its top, local +y; Size.x is the head's
                 // width, Size.y the whole length
    Shine,       // a soft highlight towards the top left
};

// Draws one flat shape in the z = 0 plane at its object's world pose. Materials are colours and meshes are
// shape kinds; a lighter top and a soft floor shadow give the side view a little depth.
class ShapeRenderer : public Component {
public:
    ShapeKind Kind = ShapeKind::Circle;
    Vector2 Size{1.0F, 1.0F};
    // In local units, before the object's rotation.
    Vector2 Offset{};
    float CornerRadius = 0.0F;
    std::vector<Vector2> Points;
    Color Fill = Color::White();
    Color Outline = Color::FromBytes(0x1D, 0x35, 0x57);
    // World units; 0 draws no outline.
    float OutlineWidth = 0.04F;
    ShapeDecoration Decoration = ShapeDecoration::None;
    // Higher draws later (on top).
    int SortingOrder = 0;
    // Multiplies the fill's and outline's alpha (ghost balls, fades).
    float Alpha = 1.0F;
    bool Shaded = true;
    bool CastsShadow = false;
    // A picture painted over the shape, into its unrotated box on the screen (pixels); what it shows is the
    // game's business (a pickup's icon).
    std::function<void(Painter& painter, const RectF& box)> Overlay;
};

// A polyline in world space: the trajectory preview, net strings.
class LineRenderer : public Component {
public:
    std::vector<Vector3> Points;
    float Width = 0.06F;
    Color Tint = Color::White();
    bool Dotted = false;
    float DotSpacing = 0.25F;
    // A dotted line's dots edged in this colour (none while transparent), so they read on light walls.
    Color Rim = Color(0.0F, 0.0F, 0.0F, 0.0F);
    // Alpha falls to this at the last point.
    float EndAlpha = 1.0F;
    int SortingOrder = 0;
};

}  // namespace Platform

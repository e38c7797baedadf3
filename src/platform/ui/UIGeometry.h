#pragma once

#include "platform/engine/Vector.h"

namespace Platform::UI {

// A 2D affine map: (x, y) -> (A x + C y + Tx, B x + D y + Ty).
struct Affine2 {
    float A = 1.0F;
    float B = 0.0F;
    float C = 0.0F;
    float D = 1.0F;
    float Tx = 0.0F;
    float Ty = 0.0F;

    Vector2 Apply(Vector2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {A * v.x + C * v.y, B * v.x + D * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
                B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }
    // False when the map squashes everything to a line or a point.
    bool Invert(Affine2& out) const;
    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float radians);
    // Length of the images of the x and y axes.
    Vector2 AxisScale() const;
    // Angle of the image of the x axis.
    float Angle() const;
    bool IsAxisAligned() const;
};

// An axis-aligned rectangle in a widget's own space (y up).
struct UIRect {
    float XMin = 0.0F;
    float YMin = 0.0F;
    float XMax = 0.0F;
    float YMax = 0.0F;

    float Width() const { return XMax - XMin; }
    float Height() const { return YMax - YMin; }
    Vector2 Centre() const { return {(XMin + XMax) * 0.5F, (YMin + YMax) * 0.5F}; }
    bool Contains(Vector2 p) const { return p.x >= XMin && p.x <= XMax && p.y >= YMin && p.y <= YMax; }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

}  // namespace Platform::UI

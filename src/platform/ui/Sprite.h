#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"
#include "platform/render/Painter.h"

namespace Platform::UI {

// A picture an image shows: a bitmap (loaded or generated at start-up) or a vector drawing that is rendered
// at the size it is shown, so icons stay crisp at every scale. `tint` multiplies the picture.
class Sprite {
public:
    virtual ~Sprite() = default;
    // The natural size (for keeping the aspect), in pixels.
    virtual Vector2 Size() const = 0;
    virtual void Draw(Painter& painter, const RectF& dest, Color tint) const = 0;
    virtual void DrawRotated(Painter& painter, Vector2 centre, Vector2 size, float angle,
                             Color tint) const = 0;
    const std::string& Name() const { return _name; }

protected:
    explicit Sprite(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class BitmapSprite final : public Sprite {
public:
    BitmapSprite(std::string name, Bitmap bitmap) : Sprite(std::move(name)), _bitmap(std::move(bitmap)) {}

    Vector2 Size() const override {
        return {static_cast<float>(_bitmap.Width()), static_cast<float>(_bitmap.Height())};
    }
    void Draw(Painter& painter, const RectF& dest, Color tint) const override;
    void DrawRotated(Painter& painter, Vector2 centre, Vector2 size, float angle, Color tint) const override;
    const Bitmap& Pixels() const { return _bitmap; }

private:
    Bitmap _bitmap;
};

// Paints into `box` (pixels) of a transparent bitmap; called again whenever the shown size changes.
using SpritePainter = std::function<void(Painter& painter, const RectF& box)>;

class VectorSprite final : public Sprite {
public:
    VectorSprite(std::string name, Vector2 size, SpritePainter paint)
        : Sprite(std::move(name)), _size(size), _paint(std::move(paint)) {}

    Vector2 Size() const override { return _size; }
    void Draw(Painter& painter, const RectF& dest, Color tint) const override;
    void DrawRotated(Painter& painter, Vector2 centre, Vector2 size, float angle, Color tint) const override;

private:
    const Bitmap& Rendered(int width, int height) const;

    Vector2 _size;
    SpritePainter _paint;
    // A few sizes, as one icon is often shown at several on the same screen.
    struct Rendition {
        Bitmap Pixels;
        int LastUse = 0;
    };
    static constexpr std::size_t CACHED_SIZES = 4;
    mutable std::vector<Rendition> _cache;
    mutable int _clock = 0;
};

SpritePtr MakeVectorSprite(std::string name, Vector2 size, SpritePainter paint);
SpritePtr MakeBitmapSprite(std::string name, Bitmap bitmap);

}  // namespace Platform::UI

/*
 * Draws a text widget and keeps the laid-out block between frames. Draw turns the widget's
 * rectangle and sizes into pixels, lays the text out again only when the layout key changed or the
 * block was marked invalid, then hands block, box and style to TextRenderer. The cache members are
 * mutable, so the const Draw can update them.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontLibrary.h"

namespace Platform::UI {

Vector2 Text::PreferredSize() const {
    // A wrap width of 0 means no wrapping, and one canvas unit counts as one pixel here.
    const TextBlock block =
        TextRenderer::Layout(_text, static_cast<int>(std::lround(FontSize)), Bold, 0.0F, LineSpacing);
    return {block.Width, block.Height};
}

void Text::Draw(DrawContext& context) const {
    const Color color = Effective(context.Alpha);
    // Marking the block invalid makes the next visible draw lay out afresh, and tells readers of
    // LastShown that nothing is on screen.
    if (_text.empty() || color.a <= 0.0F) {
        _shown.Valid = false;
        return;
    }
    const Placement& where = context.Where;
    const Vector2 scale = where.Scale();
    const Vector2 centre = where.Centre();
    const float halfW = where.Rect.Width() * 0.5F * scale.x;
    const float halfH = where.Rect.Height() * 0.5F * scale.y;
    const RectF box{centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
    const int pixelSize = std::max(1, static_cast<int>(std::lround(FontSize * scale.y)));
    LayoutKey key{
        _text,   pixelSize,  Wrap ? static_cast<int>(box.Width()) : 0, static_cast<int>(box.Height()), Bold,
        BestFit, LineSpacing};
    if (!(key == _key) || !_shown.Valid) {
        _key = key;
        const float wrapWidth = Wrap ? box.Width() : 0.0F;
        TextBlock block = TextRenderer::Layout(_text, pixelSize, Bold, wrapWidth, LineSpacing);
        if (BestFit) {
            const int minSize = std::max(1, static_cast<int>(std::lround(MinFontSize * scale.y)));
            int size = pixelSize;
            while (size > minSize &&
                   (block.Height > box.Height() + 0.5F || block.Width > box.Width() + 0.5F)) {
                // The step is a twelfth of the size but at least one pixel, and stops at minSize:
                // 60 goes to 55, then 51, then 47. Text still too big at minSize is kept as it is.
                size = std::max(minSize, size - std::max(1, size / 12));
                block = TextRenderer::Layout(_text, size, Bold, wrapWidth, LineSpacing);
            }
        }
        _shown.Block = std::move(block);
        _shown.Valid = true;
    }
    _shown.Box = box;
    TextDrawStyle style;
    style.Fill = color;
    if (OutlineColor.a > 0.0F && OutlineWidth > 0.0F) {
        style.Outline = OutlineColor.WithAlpha(OutlineColor.a * color.a);
        style.OutlineWidth = std::max(1, static_cast<int>(std::lround(OutlineWidth * scale.y)));
    }
    if (ShadowColor.a > 0.0F) {
        style.Shadow = ShadowColor.WithAlpha(ShadowColor.a * color.a);
        style.ShadowOffset = where.ToPixels.ApplyVector(ShadowOffset);
    }
    TextRenderer::Draw(context.Target, _shown.Block, box, Alignment, style);
}

}  // namespace Platform::UI

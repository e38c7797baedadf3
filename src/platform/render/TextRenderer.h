#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Painter.h"

namespace Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLine {
    std::u32string Text;
    float Width = 0.0F;
};

// Text broken into lines at one pixel size.
struct TextBlock {
    std::vector<TextLine> Lines;
    int PixelSize = 0;
    bool Bold = false;
    float LineHeight = 0.0F;
    float Width = 0.0F;
    float Height = 0.0F;
};

struct TextDrawStyle {
    Color Fill = Color::White();
    // Drawn under the fill, grown by OutlineWidth pixels, when both are set.
    Color Outline = Color::Clear();
    int OutlineWidth = 0;
    // A copy under the text, offset by ShadowOffset pixels (y down), when its alpha is above 0.
    Color Shadow = Color::Clear();
    Vector2 ShadowOffset{0.0F, 2.0F};
};

class TextRenderer {
public:
    // Lines break at '\n', and where a line would pass `maxWidth` (0 or less: never): after a space, or
    // between two characters of CJK text; a word longer than a line is cut where it overflows.
    static TextBlock Layout(std::string_view utf8, int pixelSize, bool bold, float maxWidth,
                            float lineSpacing = 1.0F);
    // Places the block in `box` by `anchor`; lines are aligned by the anchor's horizontal part.
    static void Draw(Painter& painter, const TextBlock& block, const RectF& box, TextAnchor anchor,
                     const TextDrawStyle& style);
};

}  // namespace Platform

/*
 * Copies the cloth's current vertices into the line renderers, with one running index over the
 * columns and then the rows.
 */
#include "core/match/basketball/HoopNet.h"

#include "platform/engine/Cloth.h"
#include "platform/render/ShapeRenderer.h"

namespace Swishfall::Core::Basketball {

int HoopNet::LineCount(const Platform::Cloth& cloth) {
    // Row 0 gets no line of its own: 12 columns and 6 rows make 17 lines.
    return cloth.Columns() + cloth.Rows() - 1;
}

void HoopNet::Refresh() {
    const int columns = _cloth.Columns();
    const int rows = _cloth.Rows();
    // For a tube of 12 columns this gives 7 points, columns 0 to 6, so a row spans half the ring
    // with both ends included.
    const int across = _cloth.GetLayout().Tube ? columns / 2 + 1 : columns;
    std::size_t line = 0;
    for (int c = 0; c < columns && line < _lines.size(); ++c, ++line) {
        auto& points = _lines[line]->Points;
        points.resize(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            points[static_cast<std::size_t>(r)] = _cloth.Vertex(c, r);
        }
    }
    for (int r = 1; r < rows && line < _lines.size(); ++r, ++line) {
        auto& points = _lines[line]->Points;
        points.resize(static_cast<std::size_t>(across));
        for (int c = 0; c < across; ++c) {
            points[static_cast<std::size_t>(c)] = _cloth.Vertex(c, r);
        }
    }
}

}  // namespace Swishfall::Core::Basketball

#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {
class Cloth;
class LineRenderer;
}  // namespace Platform

namespace Swishfall::Core::Basketball {

// Draws the hoop's net: after every frame's physics, each string of the cloth (its columns top to bottom,
// then its rows below the ring) gets the cloth's current points. The rows of a tube are drawn across its
// front half only: the back half lies behind them in the side view.
class HoopNet final : public Platform::Component {
public:
    // LineCount(cloth) lines: one per column, then one per row below the pinned one.
    HoopNet(Platform::Cloth& cloth, std::vector<Platform::LineRenderer*> lines)
        : _cloth(cloth), _lines(std::move(lines)) {}

    static int LineCount(const Platform::Cloth& cloth);

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    Platform::Cloth& _cloth;
    std::vector<Platform::LineRenderer*> _lines;
};

}  // namespace Swishfall::Core::Basketball

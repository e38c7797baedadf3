#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace Platform {
class Cloth;
class LineRenderer;
}  // namespace Platform

namespace Swishfall::Core::Basketball {

// Draws the hoop's net: after every frame's physics, each string of the cloth (its columns top to bottom,
// then its rows below the ring) gets the cloth's current points.
class HoopNet final : public Platform::Component {
public:
    // One line per column and one per row below the pinned one, in that order.
    HoopNet(Platform::Cloth& cloth, std::vector<Platform::LineRenderer*> lines)
        : _cloth(cloth), _lines(std::move(lines)) {}

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    Platform::Cloth& _cloth;
    std::vector<Platform::LineRenderer*> _lines;
};

}  // namespace Swishfall::Core::Basketball

/*
 * Parses the tutorial scene's data and checks its points against a court. Read accepts each point
 * only as a pair of bounded numbers but knows nothing of the court, so CheckInside is a separate
 * step once the playground's data is at hand.
 */
#include "core/match/scene/TutorialSceneData.h"

#include <sstream>

#include "core/match/scene/MatchSceneData.h"

namespace Swishfall::Core::Scenes {

namespace {

constexpr float MAX_LENGTH = 1000.0F;

}  // namespace

TutorialSceneData TutorialSceneData::Read(const Platform::DataNode& node) {
    // "about" is allowed as a key but never read.
    node.ExpectOnlyKeys({"about", "playground", "points"});
    TutorialSceneData data;
    data.Playground = node.String("playground");
    for (const Platform::DataNode& point : node.Array("points")) {
        const std::vector<Platform::DataNode> xy = point.Elements();
        // Checked before xy[0] and xy[1] are used.
        if (xy.size() != 2) {
            point.Fail("expected 2 numbers");
        }
        data.Points.push_back(
            {xy[0].AsFloat(-MAX_LENGTH, MAX_LENGTH), xy[1].AsFloat(-MAX_LENGTH, MAX_LENGTH)});
    }
    return data;
}

void TutorialSceneData::CheckInside(const PlaygroundData& p) const {
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const Platform::Vector2 at = Points[i];
        // Strict comparisons: with Left at -5, a point at x = -5 is refused. The negated form also
        // refuses NaN.
        if (!(at.x > p.Left && at.x < p.Right && at.y > p.Floor && at.y < p.Ceiling)) {
            std::ostringstream message;
            message << FILE << ": points[" << i << "]: (" << at.x << ", " << at.y
                    << ") lies outside the court of the playground " << p.Name;
            throw Platform::DataError(message.str());
        }
    }
}

}  // namespace Swishfall::Core::Scenes

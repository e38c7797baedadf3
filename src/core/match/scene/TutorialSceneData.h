#pragma once

#include <string>
#include <vector>

#include "platform/engine/DataNode.h"
#include "platform/engine/Vector.h"

namespace Swishfall::Core::Scenes {

struct PlaygroundData;

// The tutorial scene (assets/scenes/tutorial.json): the playground it plays on and the target points of
// its guided throws, in order, in the play plane.
struct TutorialSceneData {
    static constexpr const char* FILE = "scenes/tutorial.json";

    std::string Playground;
    std::vector<Platform::Vector2> Points;

    // Throws Platform::DataError naming the file and the field.
    static TutorialSceneData Read(const Platform::DataNode& node);
    // Every point lies inside the court of `playground`; Platform::DataError naming the point otherwise.
    void CheckInside(const PlaygroundData& playground) const;
};

}  // namespace Swishfall::Core::Scenes

/*
 * Turns the bonus level's data file into a checked BonusLevelSceneData. The loader parses the file
 * and passes its root to Read, which refuses unknown keys, misplaced points, sizes that are not
 * positive and unreadable colours, and names the field at fault. The playground is read first
 * because the hoop and the x2 zone are then tested against its bounds.
 */
#include "core/match/scene/BonusLevelSceneData.h"

#include <string>
#include <vector>

namespace Swishfall::Core::Scenes {

namespace {

using Platform::DataNode;

// Limits coordinates on both sides of zero, and is also the largest camera size accepted.
constexpr float MAX_LENGTH = 1000.0F;

Platform::Vector2 Vec2(const DataNode& node, std::string_view name) {
    const std::vector<DataNode> v = node.Array(name);
    if (v.size() != 2) {
        node.FailField(name, "expected 2 numbers, found " + std::to_string(v.size()));
    }
    return {v[0].AsFloat(-MAX_LENGTH, MAX_LENGTH), v[1].AsFloat(-MAX_LENGTH, MAX_LENGTH)};
}

// The comparisons are strict, so a point exactly on a wall, floor or ceiling line counts as
// outside.
bool Inside(Platform::Vector2 point, const PlaygroundData& p) {
    return point.x > p.Left && point.x < p.Right && point.y > p.Floor && point.y < p.Ceiling;
}

}  // namespace

BonusLevelSceneData BonusLevelSceneData::Read(const DataNode& node) {
    node.ExpectOnlyKeys({"about", "playground", "x10Hoop", "x2Zone", "cachedBallsCount", "camera"});
    BonusLevelSceneData data;
    data.Playground = PlaygroundData::Read(node.Child("playground"), "bonus_level");
    data.X10Hoop = HoopData::Read(node.Child("x10Hoop"));
    if (!Inside(data.X10Hoop.Position, data.Playground)) {
        node.Child("x10Hoop").FailField("position", "lies outside the playground's bounds");
    }
    const DataNode zone = node.Child("x2Zone");
    zone.ExpectOnlyKeys({"position", "size", "angle", "color"});
    data.X2Position = Vec2(zone, "position");
    if (!Inside(data.X2Position, data.Playground)) {
        zone.FailField("position", "lies outside the playground's bounds");
    }
    data.X2Size = Vec2(zone, "size");
    // Written as "not greater than 0" so that a NaN, which fails every comparison, is refused
    // along with zero and negative sizes.
    if (!(data.X2Size.x > 0.0F) || !(data.X2Size.y > 0.0F)) {
        zone.FailField("size", "must be greater than 0 both ways");
    }
    // The angle may be left out, which means an upright zone; when present it is held to one full
    // turn either way.
    data.X2Angle = zone.OptionalChild("angle") ? zone.Float("angle", -360.0F, 360.0F) : 0.0F;
    const std::string color = zone.String("color");
    const std::optional<Platform::Color> parsed = Platform::Color::FromHex(color);
    if (!parsed) {
        zone.FailField("color", Platform::QuoteValue(color) + " is not a colour (#RRGGBB or #RRGGBBAA)");
    }
    data.X2Color = *parsed;
    data.CachedBallsCount = node.Int("cachedBallsCount", 1, 64);
    const DataNode camera = node.Child("camera");
    camera.ExpectOnlyKeys({"position", "orthographicSize"});
    data.CameraPosition = Vec2(camera, "position");
    data.CameraSize = camera.Float("orthographicSize", 1.0F, MAX_LENGTH);
    return data;
}

BonusLevelSceneData LoadBonusLevelSceneData(const std::filesystem::path& assetsDirectory) {
    return BonusLevelSceneData::Read(
        Platform::LoadDataFile(assetsDirectory / BonusLevelSceneData::FILE, BonusLevelSceneData::FILE));
}

}  // namespace Swishfall::Core::Scenes

/*
 * Turns the match's JSON files into checked scene data. LoadMatchSceneData reads the duel file,
 * then each playground file, then the tutorial file, and cross-checks them as it goes. The Read
 * functions walk a DataNode tree through the small helpers at the top, which replace missing
 * optional keys with defaults and report a bad value against its own key. Bad data stops the load
 * at the first problem, so a caller never gets half-filled data. CheckLevelPlaygrounds is a
 * separate, later step, because it also needs the game config.
 */
#include "core/match/scene/MatchSceneData.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/match/scene/MatchLayers.h"
#include "meta/config/GameConfig.h"

namespace Swishfall::Core::Scenes {

namespace {

using Platform::DataNode;
using Platform::Vector2;
using Platform::Vector3;

// Default bound, in both directions, for numbers that have no tighter range of their own; it
// serves masses as well as lengths and positions.
constexpr float MAX_LENGTH = 1000.0F;

// Reads an array of exactly `count` numbers. The size is checked first, so callers may index the
// result up to count - 1 without a check of their own.
std::vector<float> Numbers(const DataNode& node, std::string_view name, std::size_t count) {
    const std::vector<DataNode> elements = node.Array(name);
    if (elements.size() != count) {
        node.FailField(
            name, "expected " + std::to_string(count) + " numbers, found " + std::to_string(elements.size()));
    }
    std::vector<float> values;
    values.reserve(count);
    for (const DataNode& e : elements) {
        values.push_back(e.AsFloat(-MAX_LENGTH, MAX_LENGTH));
    }
    return values;
}

// The required form: it goes straight to the array, while the overload with a fallback first tests
// whether the key is there.
Vector2 Vec2(const DataNode& node, std::string_view name) {
    const std::vector<float> v = Numbers(node, name, 2);
    return {v[0], v[1]};
}

// The fallback replaces the pair as a whole. An array with one number is an error and is not
// completed from the fallback.
Vector2 Vec2(const DataNode& node, std::string_view name, Vector2 fallback) {
    return node.OptionalChild(name) ? Vec2(node, name) : fallback;
}

Vector3 Vec3(const DataNode& node, std::string_view name, Vector3 fallback) {
    if (!node.OptionalChild(name)) {
        return fallback;
    }
    const std::vector<float> v = Numbers(node, name, 3);
    return {v[0], v[1], v[2]};
}

// The key is required here. FailField has to leave the function by throwing, because the line
// after the check dereferences the optional.
Platform::Color ColorOf(const DataNode& node, std::string_view name) {
    const std::string text = node.String(name);
    const std::optional<Platform::Color> color = Platform::Color::FromHex(text);
    if (!color) {
        node.FailField(name, Platform::QuoteValue(text) + " is not a colour (#RRGGBB or #RRGGBBAA)");
    }
    return *color;
}

Platform::Color ColorOf(const DataNode& node, std::string_view name, Platform::Color fallback) {
    return node.OptionalChild(name) ? ColorOf(node, name) : fallback;
}

// Keeps "no colour given" apart from every real colour, so the code that uses the data can tell
// that the key was left out.
std::optional<Platform::Color> OptionalColor(const DataNode& node, std::string_view name) {
    if (!node.OptionalChild(name)) {
        return std::nullopt;
    }
    return ColorOf(node, name);
}

// `min` and `max` apply only to a value from the file; a missing key gives back the fallback as it
// is, without a range check.
float Number(const DataNode& node, std::string_view name, float fallback, float min = -MAX_LENGTH,
             float max = MAX_LENGTH) {
    return node.OptionalChild(name) ? node.Float(name, min, max) : fallback;
}

// The range given to Number still lets 0 through, so the strict test is made here. It runs on the
// fallback too, so a default of 0 would fail even with the key missing. Written as a negation, it
// also rejects NaN.
float Positive(const DataNode& node, std::string_view name, float fallback) {
    const float value = Number(node, name, fallback, 0.0F, MAX_LENGTH);
    if (!(value > 0.0F)) {
        node.FailField(name, "must be greater than 0");
    }
    return value;
}

// Reads the two keys straight from `node`, not from a nested object, so each caller has to list
// "bounciness" and "friction" among its own allowed keys. Either one can be given alone; the other
// keeps its fallback.
SurfaceData Surface(const DataNode& node, SurfaceData fallback) {
    return {Number(node, "bounciness", fallback.Bounciness, 0.0F, 1.0F),
            Number(node, "friction", fallback.Friction, 0.0F, 10.0F)};
}

// Files name layers by text and the scene data holds their index. An unknown name is an error and
// does not turn into the fallback, which stands only for a missing key.
int LayerOf(const DataNode& node, std::string_view name, int fallback) {
    if (!node.OptionalChild(name)) {
        return fallback;
    }
    const std::string text = node.String(name);
    const std::optional<int> layer = MatchLayers::FromName(text);
    if (!layer) {
        // The list of valid names is built from the same table that belongs to the lookup, so a
        // layer added there shows up in the message without a change here.
        std::string known;
        for (const MatchLayers::Named& n : MatchLayers::NAMES) {
            known += (known.empty() ? "" : ", ") + std::string(n.Name);
        }
        node.FailField(name,
                       "unknown layer " + Platform::QuoteValue(text) + " (expected one of: " + known + ")");
    }
    return *layer;
}

// The three colours are required; the other keys may be left out.
BallData ReadBall(const DataNode& node) {
    node.ExpectOnlyKeys({"radius", "mass", "drag", "angularDrag", "bounciness", "friction", "color",
                         "seamColor", "ghostColor", "ghostAlpha"});
    BallData ball;
    ball.Radius = Positive(node, "radius", ball.Radius);
    ball.Mass = Number(node, "mass", 1.0F, 0.0F, MAX_LENGTH);
    // An exact comparison is fine here: a missing key yields exactly 1.0F, and a 1 in the file
    // converts to float without rounding. The key is accepted only so that another value, such as
    // 0.6, is reported with its reason.
    if (ball.Mass != 1.0F) {
        node.FailField("mass",
                       "must be 1: the trajectory preview takes the throw's force as the ball's velocity");
    }
    ball.Drag = Number(node, "drag", ball.Drag, 0.0F, 100.0F);
    ball.AngularDrag = Number(node, "angularDrag", ball.AngularDrag, 0.0F, 100.0F);
    ball.Surface = Surface(node, {0.6F, 0.4F});
    ball.Color = ColorOf(node, "color");
    ball.SeamColor = ColorOf(node, "seamColor");
    ball.GhostColor = ColorOf(node, "ghostColor");
    ball.GhostAlpha = Number(node, "ghostAlpha", ball.GhostAlpha, 0.0F, 1.0F);
    return ball;
}

// A missing key keeps the default that UnitData itself declares, except for the surface, whose
// defaults are given here. Checks between two fields run on the merged values, so a file that sets
// only one of them is still tested against the other's default.
UnitData ReadUnit(const DataNode& node) {
    node.ExpectOnlyKeys({"bodyRadius",
                         "bodyHeight",
                         "rootAboveBottom",
                         "probeReach",
                         "mass",
                         "angularDrag",
                         "bounciness",
                         "friction",
                         "headRadius",
                         "headHeight",
                         "eyeSpacing",
                         "eyeHeight",
                         "eyeSize",
                         "eyeAngle",
                         "shoulder",
                         "armLength",
                         "armRadius",
                         "armMass",
                         "armBaseRotation",
                         "armAdditiveRotation",
                         "ballRotationAngle",
                         "armTwistLimits",
                         "ballHolder",
                         "markerRadius",
                         "pointerMinSize",
                         "pointerMaxSize",
                         "pointerWidth",
                         "pointerGap",
                         "trajectoryPoints",
                         "trajectoryInterval",
                         "trajectoryWidth",
                         "trajectoryEndAlpha",
                         "shieldRadius"});
    UnitData u;
    u.BodyRadius = Positive(node, "bodyRadius", u.BodyRadius);
    u.BodyHeight = Positive(node, "bodyHeight", u.BodyHeight);
    // A capsule is two half-circle caps with a straight part between them. With a bodyRadius of
    // 0.5 the caps alone take 1.0, so a bodyHeight of 0.9 fails and 1.0 gives a plain circle.
    if (u.BodyHeight < 2.0F * u.BodyRadius) {
        node.FailField("bodyHeight", "must be at least twice bodyRadius (the capsule's caps included)");
    }
    // The upper bound is the body height just read, so this line has to stay after the check
    // above.
    u.RootAboveBottom = Number(node, "rootAboveBottom", u.RootAboveBottom, 0.0F, u.BodyHeight);
    u.ProbeReach = Positive(node, "probeReach", u.ProbeReach);
    u.Mass = Positive(node, "mass", u.Mass);
    u.AngularDrag = Number(node, "angularDrag", u.AngularDrag, 0.0F, 100.0F);
    u.Surface = Surface(node, {0.1F, 0.8F});
    u.HeadRadius = Positive(node, "headRadius", u.HeadRadius);
    u.HeadHeight = Number(node, "headHeight", u.HeadHeight);
    u.EyeSpacing = Number(node, "eyeSpacing", u.EyeSpacing, 0.0F, MAX_LENGTH);
    u.EyeHeight = Number(node, "eyeHeight", u.EyeHeight);
    u.EyeSize = Positive(node, "eyeSize", u.EyeSize);
    u.EyeAngle = Number(node, "eyeAngle", u.EyeAngle, -360.0F, 360.0F);
    u.Shoulder = Vec2(node, "shoulder", u.Shoulder);
    u.ArmLength = Positive(node, "armLength", u.ArmLength);
    u.ArmRadius = Positive(node, "armRadius", u.ArmRadius);
    u.ArmMass = Positive(node, "armMass", u.ArmMass);
    u.ArmBaseRotation = Vec3(node, "armBaseRotation", u.ArmBaseRotation);
    u.ArmAdditiveRotation = Vec3(node, "armAdditiveRotation", u.ArmAdditiveRotation);
    u.BallRotationAngle = Number(node, "ballRotationAngle", u.BallRotationAngle, -360.0F, 360.0F);
    // Both limits come as one array, low first, so a file can't replace just one of them. [-30,
    // 45] is accepted, [45, -30] fails, and two equal limits pass.
    const Vector2 twist = Vec2(node, "armTwistLimits", {u.ArmTwistLow, u.ArmTwistHigh});
    if (twist.x > twist.y) {
        node.FailField("armTwistLimits", "the low limit is above the high one");
    }
    u.ArmTwistLow = twist.x;
    u.ArmTwistHigh = twist.y;
    u.BallHolder = Vec2(node, "ballHolder", u.BallHolder);
    u.MarkerRadius = Number(node, "markerRadius", u.MarkerRadius, 0.0F, MAX_LENGTH);
    u.PointerMinSize = Number(node, "pointerMinSize", u.PointerMinSize, 0.0F, MAX_LENGTH);
    u.PointerMaxSize = Number(node, "pointerMaxSize", u.PointerMaxSize, 0.0F, MAX_LENGTH);
    // Equal sizes pass. A file that sets only pointerMinSize, to more than the default maximum,
    // also ends here, with the error on pointerMaxSize.
    if (u.PointerMaxSize < u.PointerMinSize) {
        node.FailField("pointerMaxSize", "is below pointerMinSize");
    }
    u.PointerWidth = Positive(node, "pointerWidth", u.PointerWidth);
    u.PointerGap = Number(node, "pointerGap", u.PointerGap, 0.0F, MAX_LENGTH);
    // Number handles floats only, so the integer keys spell out the same "present or default"
    // choice by hand. 0 points is a valid setting.
    u.TrajectoryPoints =
        node.OptionalChild("trajectoryPoints") ? node.Int("trajectoryPoints", 0, 1000) : u.TrajectoryPoints;
    u.TrajectoryInterval = Number(node, "trajectoryInterval", u.TrajectoryInterval, 0.0F, 10.0F);
    u.TrajectoryWidth = Positive(node, "trajectoryWidth", u.TrajectoryWidth);
    u.TrajectoryEndAlpha = Number(node, "trajectoryEndAlpha", u.TrajectoryEndAlpha, 0.0F, 1.0F);
    u.ShieldRadius = Positive(node, "shieldRadius", u.ShieldRadius);
    return u;
}

// All three keys are required, since neither side has a default spot or colour. The braces fill
// SideData by position, so the order here must follow the order of its fields.
SideData ReadSide(const DataNode& node) {
    node.ExpectOnlyKeys({"position", "color", "outline"});
    return {Vec2(node, "position"), ColorOf(node, "color"), ColorOf(node, "outline")};
}

CameraData ReadCamera(const DataNode& node) {
    node.ExpectOnlyKeys({"priority", "orthographicSize", "offset", "followWeight"});
    CameraData camera;
    // Above the hoop's zoom camera at rest (0) and below it zoomed in (10).
    camera.Priority = node.OptionalChild("priority") ? node.Int("priority", 1, 9) : camera.Priority;
    camera.OrthographicSize = Positive(node, "orthographicSize", camera.OrthographicSize);
    camera.Offset = Vec2(node, "offset", camera.Offset);
    camera.FollowWeight = Vec2(node, "followWeight", camera.FollowWeight);
    // Vec2 bounds its components only by MAX_LENGTH, so the 0 to 1 range is checked here, for each
    // axis on its own: [0.5, 1.2] fails because of its second number.
    if (camera.FollowWeight.x < 0.0F || camera.FollowWeight.x > 1.0F || camera.FollowWeight.y < 0.0F ||
        camera.FollowWeight.y > 1.0F) {
        node.FailField("followWeight", "each weight must be between 0 and 1");
    }
    return camera;
}

// Reads one obstacle. The shape decides which size key counts: a box must have "size", while a
// circle takes "radius" or its default. The key list covers both shapes, so a "radius" on a box is
// accepted and not used.
PartData ReadPart(const DataNode& node) {
    node.ExpectOnlyKeys({"shape", "position", "size", "radius", "angle", "layer", "bounciness", "friction",
                         "color", "cornerRadius", "alpha"});
    PartData part;
    const std::string shape = node.String("shape");
    if (shape == "box") {
        part.What = PartData::Shape::Box;
        const Vector2 size = Vec2(node, "size");
        // Each side is tested as "not greater than 0", so 0, negative numbers and NaN all fail.
        if (!(size.x > 0.0F) || !(size.y > 0.0F)) {
            node.FailField("size", "both sides must be greater than 0");
        }
        part.Size = size;
    } else if (shape == "circle") {
        part.What = PartData::Shape::Circle;
        part.Radius = Positive(node, "radius", part.Radius);
    } else {
        node.FailField("shape", "unknown shape " + Platform::QuoteValue(shape) + " (expected box or circle)");
    }
    part.Position = Vec2(node, "position");
    part.Angle = Number(node, "angle", 0.0F, -360.0F, 360.0F);
    part.Layer = LayerOf(node, "layer", MatchLayers::PLAYGROUND);
    // LayerOf accepts every layer name in the table, so the narrower choice for playground parts
    // is made here. The default, PLAYGROUND, passes.
    if (part.Layer != MatchLayers::PLAYGROUND && part.Layer != MatchLayers::FENCE) {
        node.FailField("layer", "a playground part is on the playground or the fence layer");
    }
    part.Surface = Surface(node, {0.5F, 0.5F});
    part.Color = OptionalColor(node, "color");
    part.CornerRadius = Number(node, "cornerRadius", 0.0F, 0.0F, MAX_LENGTH);
    part.Alpha = Number(node, "alpha", 1.0F, 0.0F, 1.0F);
    return part;
}

// Maps the shape's name to the kind that the renderer's shapes use. The match is exact and
// case-sensitive, so "roundedbox" is unknown.
Platform::ShapeKind DecorKind(const DataNode& node) {
    const std::string shape = node.String("shape");
    struct Named {
        const char* Name;
        Platform::ShapeKind Kind;
    };
    // To add a shape, add it to this table and to the expected names in the message below, which
    // are written out by hand.
    static constexpr Named KINDS[] = {
        {"box", Platform::ShapeKind::Box},         {"roundedBox", Platform::ShapeKind::RoundedBox},
        {"circle", Platform::ShapeKind::Circle},   {"ellipse", Platform::ShapeKind::Ellipse},
        {"capsule", Platform::ShapeKind::Capsule}, {"polygon", Platform::ShapeKind::Polygon},
        {"ring", Platform::ShapeKind::Ring},
    };
    for (const Named& k : KINDS) {
        if (shape == k.Name) {
            return k.Kind;
        }
    }
    // There is no return after this call: the function relies on FailField throwing, as running
    // off the end of a non-void function is undefined behaviour.
    node.FailField("shape", "unknown shape " + Platform::QuoteValue(shape) +
                                " (expected box, roundedBox, circle, ellipse, capsule, polygon or ring)");
}

// Reads one decor shape. Unlike an obstacle it has no layer or surface keys, its colour is
// required, and its position may be left out.
DecorData ReadDecor(const DataNode& node) {
    node.ExpectOnlyKeys({"shape", "position", "size", "angle", "cornerRadius", "points", "color", "outline",
                         "sortingOrder", "alpha"});
    DecorData decor;
    decor.Kind = DecorKind(node);
    decor.Position = Vec2(node, "position", {});
    // A polygon takes its outline from "points" and leaves Size at its default; every other kind
    // needs "size" and leaves Points empty.
    if (decor.Kind == Platform::ShapeKind::Polygon) {
        const std::vector<DataNode> points = node.Array("points");
        if (points.size() < 3) {
            node.FailField("points", "a polygon needs at least 3 points");
        }
        for (const DataNode& p : points) {
            // Each point is an unnamed array inside an array, so Numbers, which looks up a key,
            // can't read it. The error is raised on the point's own node, not on "points" as a
            // whole.
            const std::vector<DataNode> xy = p.Elements();
            if (xy.size() != 2) {
                p.Fail("expected 2 numbers");
            }
            decor.Points.push_back(
                {xy[0].AsFloat(-MAX_LENGTH, MAX_LENGTH), xy[1].AsFloat(-MAX_LENGTH, MAX_LENGTH)});
        }
    } else {
        decor.Size = Vec2(node, "size");
    }
    decor.Angle = Number(node, "angle", 0.0F, -360.0F, 360.0F);
    decor.CornerRadius = Number(node, "cornerRadius", 0.0F, 0.0F, MAX_LENGTH);
    decor.Color = ColorOf(node, "color");
    decor.Outline = OptionalColor(node, "outline");
    // Without the key, decor gets order -50, so it sorts below anything drawn with a higher order,
    // such as 0.
    decor.SortingOrder = node.OptionalChild("sortingOrder") ? node.Int("sortingOrder", -1000, 1000) : -50;
    decor.Alpha = Number(node, "alpha", 1.0F, 0.0F, 1.0F);
    return decor;
}

// Shared by PlaygroundData::Read and HoopData::Read, so both accept the same keys and apply the
// same checks. Only the position is required.
HoopData ReadHoop(const DataNode& node) {
    node.ExpectOnlyKeys({"position", "board", "ringRadius", "rimRadius", "boardSize", "boardGap", "netLength",
                         "netBottomWidth", "netColumns", "netRows", "zoomSize", "zoomOffset", "bounciness",
                         "friction", "ringColor", "boardColor", "poleColor"});
    HoopData hoop;
    hoop.Position = Vec2(node, "position");
    const std::string board = node.OptionalString("board").value_or("right");
    if (board != "right" && board != "left") {
        node.FailField("board", "expected \"right\" or \"left\"");
    }
    // Stored as a sign for the x axis: "right", or no key at all, gives 1 and "left" gives -1.
    hoop.BoardSide = board == "right" ? 1 : -1;
    hoop.RingRadius = Positive(node, "ringRadius", hoop.RingRadius);
    hoop.RimRadius = Positive(node, "rimRadius", hoop.RimRadius);
    // Compared after both defaults are filled in, so a small ringRadius on its own can fail
    // against the default rimRadius. Equal radii fail as well.
    if (hoop.RimRadius >= hoop.RingRadius) {
        node.FailField("rimRadius", "must be smaller than ringRadius");
    }
    hoop.BoardSize = Vec2(node, "boardSize", hoop.BoardSize);
    hoop.BoardGap = Number(node, "boardGap", hoop.BoardGap, 0.0F, MAX_LENGTH);
    hoop.NetLength = Positive(node, "netLength", hoop.NetLength);
    hoop.NetBottomWidth = Number(node, "netBottomWidth", hoop.NetBottomWidth, 0.0F, MAX_LENGTH);
    hoop.NetColumns = node.OptionalChild("netColumns") ? node.Int("netColumns", 3, 32) : hoop.NetColumns;
    hoop.NetRows = node.OptionalChild("netRows") ? node.Int("netRows", 2, 32) : hoop.NetRows;
    hoop.ZoomSize = Positive(node, "zoomSize", hoop.ZoomSize);
    hoop.ZoomOffset = Vec2(node, "zoomOffset", hoop.ZoomOffset);
    hoop.Surface = Surface(node, {0.5F, 0.5F});
    // The optional from FromHex is dereferenced without a check, so the literal must stay a valid
    // #RRGGBB colour; the same goes for the pole's colour below. Both are parsed on each call,
    // even when the file gives its own colours.
    hoop.RingColor = ColorOf(node, "ringColor", *Platform::Color::FromHex("#FF6B35"));
    hoop.BoardColor = ColorOf(node, "boardColor", Platform::Color::White());
    hoop.PoleColor = ColorOf(node, "poleColor", *Platform::Color::FromHex("#6C757D"));
    return hoop;
}

// Compares character ranges directly, so the answer doesn't depend on the locale. "court_2"
// passes; "Court_2", "court-2" and an empty name fail.
bool IsPlaygroundName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

// "about" is allowed in the key list but not read, which leaves room for a note in the file. The
// physics, ball, player and bot objects are required; the unit and the camera fall back to the
// defaults of their types.
DuelSceneData DuelSceneData::Read(const DataNode& node) {
    node.ExpectOnlyKeys(
        {"about", "physics", "ball", "unit", "player", "bot", "camera", "tournamentPlaygrounds"});
    DuelSceneData data;
    const DataNode physics = node.Child("physics");
    physics.ExpectOnlyKeys({"gravity", "bounceThreshold", "ignoreCollisions", "isolatedLayers"});
    const Vector2 gravity = Vec2(physics, "gravity", {0.0F, -9.81F});
    // The file gives gravity as two numbers; the z part is fixed at 0, so it has no pull out of
    // the plane of play.
    data.Gravity = {gravity.x, gravity.y, 0.0F};
    data.BounceThreshold = Number(physics, "bounceThreshold", data.BounceThreshold, 0.0F, 100.0F);
    for (const DataNode& pair : physics.Array("ignoreCollisions")) {
        const std::vector<DataNode> names = pair.Elements();
        if (names.size() != 2) {
            pair.Fail("expected two layer names");
        }
        LayerPair layers;
        // Pointers to both fields let one loop look up and store the two names in file order:
        // index 0 goes to A and index 1 to B.
        int* ends[] = {&layers.A, &layers.B};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string name = names[i].AsString();
            const std::optional<int> layer = MatchLayers::FromName(name);
            if (!layer) {
                names[i].Fail("unknown layer " + Platform::QuoteValue(name));
            }
            *ends[i] = *layer;
        }
        data.IgnoredCollisions.push_back(layers);
    }
    if (physics.OptionalChild("isolatedLayers")) {
        for (const DataNode& name : physics.Array("isolatedLayers")) {
            const std::string text = name.AsString();
            const std::optional<int> layer = MatchLayers::FromName(text);
            if (!layer) {
                name.Fail("unknown layer " + Platform::QuoteValue(text));
            }
            data.IsolatedLayers.push_back(*layer);
        }
    }
    data.Ball = ReadBall(node.Child("ball"));
    data.Unit = node.OptionalChild("unit") ? ReadUnit(node.Child("unit")) : UnitData{};
    data.Player = ReadSide(node.Child("player"));
    data.Bot = ReadSide(node.Child("bot"));
    data.Camera = node.OptionalChild("camera") ? ReadCamera(node.Child("camera")) : CameraData{};
    if (node.OptionalChild("tournamentPlaygrounds")) {
        // The names are only collected here, because no playground has been read yet.
        // CheckLevelPlaygrounds matches them against the loaded ones.
        for (const DataNode& name : node.Array("tournamentPlaygrounds")) {
            data.TournamentPlaygrounds.push_back(name.AsString());
        }
    }
    return data;
}

// `name` is the key that FindPlayground looks for; it comes from the caller, not from the file's
// contents. The order of the reads matters: bounds come first, then the floor's depth, since the
// default view is worked out from both.
PlaygroundData PlaygroundData::Read(const DataNode& node, std::string name) {
    node.ExpectOnlyKeys(
        {"about", "bounds", "view", "floor", "walls", "ceiling", "obstacles", "hoop", "booster", "decor"});
    PlaygroundData p;
    p.Name = std::move(name);
    if (const std::optional<DataNode> bounds = node.OptionalChild("bounds")) {
        bounds->ExpectOnlyKeys({"left", "right", "floor", "ceiling", "wallThickness"});
        // Each edge can be given alone, and the two checks below then compare it with the default
        // of the opposite edge.
        p.Left = Number(*bounds, "left", p.Left);
        p.Right = Number(*bounds, "right", p.Right);
        p.Floor = Number(*bounds, "floor", p.Floor);
        p.Ceiling = Number(*bounds, "ceiling", p.Ceiling);
        p.WallThickness = Positive(*bounds, "wallThickness", p.WallThickness);
        if (!(p.Right > p.Left)) {
            bounds->FailField("right", "must be right of left");
        }
        if (!(p.Ceiling > p.Floor)) {
            bounds->FailField("ceiling", "must be above the floor");
        }
    }
    const DataNode floor = node.Child("floor");
    floor.ExpectOnlyKeys({"color", "bounciness", "friction", "depth"});
    p.FloorColor = ColorOf(floor, "color");
    p.FloorSurface = Surface(floor, {0.45F, 0.6F});
    p.CourtDepth = Positive(floor, "depth", p.CourtDepth);
    // The default view takes in the walls, the ceiling and the floor's depth. With Left -10, Right
    // 10, Floor 0, Ceiling 8, WallThickness 1 and CourtDepth 3, it runs from (-11, -3) to (11, 9).
    p.ViewMin = {p.Left - p.WallThickness, p.Floor - p.CourtDepth};
    p.ViewMax = {p.Right + p.WallThickness, p.Ceiling + p.WallThickness};
    if (const std::optional<DataNode> view = node.OptionalChild("view")) {
        view->ExpectOnlyKeys({"left", "right", "bottom", "top"});
        // The derived view is the fallback for each edge separately, so a file that gives only
        // "top" keeps the other three. The order of the edges is then checked on the combined
        // result.
        p.ViewMin = {Number(*view, "left", p.ViewMin.x), Number(*view, "bottom", p.ViewMin.y)};
        p.ViewMax = {Number(*view, "right", p.ViewMax.x), Number(*view, "top", p.ViewMax.y)};
        if (!(p.ViewMax.x > p.ViewMin.x)) {
            view->FailField("right", "must be right of left");
        }
        if (!(p.ViewMax.y > p.ViewMin.y)) {
            view->FailField("top", "must be above the bottom");
        }
    }
    const DataNode walls = node.Child("walls");
    walls.ExpectOnlyKeys({"color", "bounciness", "friction"});
    p.WallColor = ColorOf(walls, "color");
    p.WallSurface = Surface(walls, {0.5F, 0.4F});
    if (const std::optional<DataNode> ceiling = node.OptionalChild("ceiling")) {
        // When the object is present its colour is required; without the object CeilingColor keeps
        // its initial value.
        ceiling->ExpectOnlyKeys({"color"});
        p.CeilingColor = ColorOf(*ceiling, "color");
    }
    if (node.OptionalChild("obstacles")) {
        for (const DataNode& part : node.Array("obstacles")) {
            p.Obstacles.push_back(ReadPart(part));
        }
    }
    p.Hoop = ReadHoop(node.Child("hoop"));
    const DataNode booster = node.Child("booster");
    booster.ExpectOnlyKeys({"position", "radius"});
    p.BoosterPosition = Vec2(booster, "position");
    p.BoosterRadius = Positive(booster, "radius", p.BoosterRadius);
    if (node.OptionalChild("decor")) {
        for (const DataNode& decor : node.Array("decor")) {
            p.Decor.push_back(ReadDecor(decor));
        }
    }
    return p;
}

HoopData HoopData::Read(const DataNode& node) {
    return ReadHoop(node);
}

// Returns a pointer into Playgrounds, or nullptr when no name matches exactly. Adding to or
// removing from that vector can leave the pointer dangling, so look it up again after a change.
const PlaygroundData* MatchSceneData::FindPlayground(std::string_view name) const {
    const auto it = std::find_if(Playgrounds.begin(), Playgrounds.end(),
                                 [name](const PlaygroundData& p) { return p.Name == name; });
    return it != Playgrounds.end() ? &*it : nullptr;
}

namespace {

// A unit that leaves the playground is brought back to its spot, so every spot must lie inside every court.
void CheckSpotsInCourt(const DuelSceneData& duel, const PlaygroundData& p, const std::string& file) {
    const std::pair<const char*, Platform::Vector2> spots[] = {{"player", duel.Player.Position},
                                                               {"bot", duel.Bot.Position}};
    for (const auto& [side, at] : spots) {
        // Strict on all four edges: with Right at 8, a spot at x = 8 counts as outside. Only the
        // point itself is tested, not the size of the unit's body around it.
        if (!(at.x > p.Left && at.x < p.Right && at.y > p.Floor && at.y < p.Ceiling)) {
            std::ostringstream message;
            message << file << ": bounds: the " << side << "'s spot (" << at.x << ", " << at.y << ") in "
                    << MatchSceneData::DUEL_FILE << " lies outside the court";
            throw Platform::DataError(message.str());
        }
    }
}

}  // namespace

// Throws Platform::DataError when the playground folder can't be listed or is empty, when a file
// name is unsuitable, or when the files disagree with each other.
MatchSceneData LoadMatchSceneData(const std::filesystem::path& assetsDirectory) {
    MatchSceneData data;
    // The duel data has to come first, because each playground is checked against the two spots in
    // it as soon as it is read.
    data.Duel = DuelSceneData::Read(
        Platform::LoadDataFile(assetsDirectory / MatchSceneData::DUEL_FILE, MatchSceneData::DUEL_FILE));

    const std::string folder = MatchSceneData::PLAYGROUNDS_DIRECTORY;
    const std::filesystem::path directory = assetsDirectory / folder;
    // Every entry named <name>.json is a playground file whatever it is on disk, so that a directory or a
    // fifo in its place is reported as what it is, not skipped and then missed as a level's playground.
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Uses the error_code forms of the constructor and of increment, since a range-based for would
    // throw filesystem_error instead of the DataError made below. A file named just ".json" has no
    // extension by the rules of std::filesystem, so it is passed over.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    std::error_code ignored;
    // A folder that exists but can't be read is reported with the system's reason. A missing
    // folder goes on to the "no playground files" error below.
    if (error && std::filesystem::exists(directory, ignored)) {
        throw Platform::DataError(folder + ": cannot be listed (" + directory.string() + ": " +
                                  error.message() + ")");
    }
    // Directory order is unspecified. Sorting makes the order of Playgrounds, and which bad file
    // is reported first, the same from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        throw Platform::DataError(folder + ": no playground files (<name>.json) in " + directory.string());
    }
    for (const std::filesystem::path& file : files) {
        const std::string name = folder + "/" + file.filename().string();
        const std::string stem = file.stem().string();
        // The file's stem becomes the playground's name, so it is checked before the contents are
        // read. Within one folder the stems are unique, as all these files share the same
        // extension.
        if (!IsPlaygroundName(stem)) {
            throw Platform::DataError(
                name + ": " + Platform::QuoteValue(stem) +
                " is not a playground name (a-z, 0-9, _), which levels.json could name");
        }
        data.Playgrounds.push_back(PlaygroundData::Read(Platform::LoadDataFile(file, name), stem));
        // Run for each file inside the loop, so the message can name the playground file whose
        // bounds leave a spot out.
        CheckSpotsInCourt(data.Duel, data.Playgrounds.back(), name);
    }
    data.Tutorial = TutorialSceneData::Read(
        Platform::LoadDataFile(assetsDirectory / TutorialSceneData::FILE, TutorialSceneData::FILE));
    // This pointer into data.Playgrounds stays valid because nothing is added to the vector after
    // the loop above.
    const PlaygroundData* tutorialPlayground = data.FindPlayground(data.Tutorial.Playground);
    if (tutorialPlayground == nullptr) {
        throw Platform::DataError(std::string(TutorialSceneData::FILE) + ": playground: no playground " +
                                  Platform::QuoteValue(data.Tutorial.Playground) + " in " + folder + "/");
    }
    data.Tutorial.CheckInside(*tutorialPlayground);
    return data;
}

// Run this on data from LoadMatchSceneData, once the game config is loaded too. It throws
// Platform::DataError at the first level or tournament entry that names an unknown playground, so
// the mistake shows up before a match tries to build it.
void CheckLevelPlaygrounds(const Services::GameConfig& gameConfig, const MatchSceneData& data) {
    const auto& levels = gameConfig.Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (data.FindPlayground(levels[i].PlaygroundName()) == nullptr) {
            // The index in the message counts from 0, as in the JSON array: levels[2] is the third
            // level.
            throw Platform::DataError("levels.json: levels[" + std::to_string(i) +
                                      "].playground: no playground " +
                                      Platform::QuoteValue(levels[i].PlaygroundName()) + " in " +
                                      MatchSceneData::PLAYGROUNDS_DIRECTORY + "/");
        }
    }
    for (std::size_t i = 0; i < data.Duel.TournamentPlaygrounds.size(); ++i) {
        const std::string& playground = data.Duel.TournamentPlaygrounds[i];
        if (data.FindPlayground(playground) == nullptr) {
            throw Platform::DataError(std::string(MatchSceneData::DUEL_FILE) + ": tournamentPlaygrounds[" +
                                      std::to_string(i) + "]: no playground " +
                                      Platform::QuoteValue(playground) + " in " +
                                      MatchSceneData::PLAYGROUNDS_DIRECTORY + "/");
        }
    }
}

}  // namespace Swishfall::Core::Scenes

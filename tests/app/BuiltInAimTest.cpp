/*
 * Plays real sessions with the built-in player, starting from awkward ball positions, and requires
 * a goal within three throws. AimFromSpot plugs into the autoplay as its aim: it moves the ball
 * once, then leaves every drag to the normal hoop aim. Each case starts its own host on a record
 * that already holds the wanted level, and the run ends at the first goal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/GameSession.h"
#include "core/flow/states/GameState.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/TempDirectory.h"
#include "platform/engine/Transform.h"

using Swishfall::App::GameHost;
using Swishfall::App::GameSession;

namespace {

// Where the ball is laid, relative to the ring; Start leaves it where the level puts it.
enum class Spot { Start, UnderTheRing, BehindTheBoard, FarCorner };

// The built-in player's own aim, with its ball first laid where the case says, so that its first press
// fetches it there.
class AimFromSpot final : public Swishfall::App::IAutoplayAim {
public:
    explicit AimFromSpot(Spot spot) : _spot(spot) {}

    // The aim is the built-in one, unchanged, so the test measures that and not an aim of its own.
    std::optional<Platform::Vector2> Drag(const Platform::InputState& input, GameSession& session) override {
        return Swishfall::App::AimDragAt(input, session, Swishfall::App::AimTarget::Hoop);
    }

    // Serves as a hook to move the ball and never holds a throw back. While the player or hoop is
    // missing, or the ball is in hand, _placed stays false and a later call tries again; after the
    // move it does nothing more.
    bool ReadyToThrow(GameSession& session) override {
        Swishfall::Core::Basketball::Player* player = session.Game().Player();
        Swishfall::Core::Basketball::Hoop* hoop = session.Game().Hoop();
        if (_placed || _spot == Spot::Start || player == nullptr || hoop == nullptr ||
            player->IsBallTaked()) {
            return true;
        }
        _placed = true;
        const Platform::Vector3 ring = hoop->Center();
        const Platform::Transform* board = hoop->Owner().GetTransform().Find("Board");
        // Tells on which side of the ring the board stands: 1 for the right, -1 for the left.
        // Without a board the right is assumed.
        const float side = board != nullptr && board->Position().x < ring.x ? -1.0F : 1.0F;
        // With the ring at x = 3 and the board on its right, behind the board is x = 5 and the far
        // corner is x = -1.5. Under the ring keeps x = 3.
        float x = ring.x;
        if (_spot == Spot::BehindTheBoard) {
            x = ring.x + side * 2.0F;
        } else if (_spot == Spot::FarCorner) {
            x = ring.x - side * 4.5F;
        }
        Platform::Rigidbody& body = player->Ball().Body();
        body.SetPosition({x, 0.4F, 0.0F});
        // Without this the ball would carry its earlier speed away from the chosen spot.
        body.SetVelocity(Platform::Vector3::Zero());
        return true;
    }

private:
    Spot _spot;
    bool _placed = false;
};

// Level counts from 1, while the record counts from 0.
struct AimCase {
    int Level;
    Spot Where;
    const char* Name;
};

}  // namespace

// From the start, under the ring, behind the board and far off on every kind of court, the built-in
// player's first goal comes within a few throws: a spot with no arc into the ring is left by knocking the
// ball away first, instead of throwing at the board's underside for ever.
TEST(BuiltInAimTest, ScoresFromAnySpotWithinAFewThrows) {
    const AimCase cases[] = {
        {1, Spot::Start, "yard, start"},
        {1, Spot::UnderTheRing, "yard, under the ring"},
        {1, Spot::BehindTheBoard, "yard, behind the board"},
        {1, Spot::FarCorner, "yard, far corner"},
        {3, Spot::UnderTheRing, "gym, under the ring"},
        {3, Spot::BehindTheBoard, "gym, behind the board"},
        {5, Spot::UnderTheRing, "rooftop, under the ring"},
        {5, Spot::BehindTheBoard, "rooftop, behind the board"},
        {7, Spot::UnderTheRing, "beach, under the ring"},
        {7, Spot::BehindTheBoard, "beach, behind the board"},
    };
    const auto assets = Swishfall::Meta::DefaultAssetsDirectory();
    // This catalogue is loaded just to learn the key under which the level index is stored; the
    // cases below use records of their own.
    Platform::MemoryKeyValueStore scratchRecord;
    Platform::RandomGenerator scratchRandom;
    const auto loaded = Swishfall::Meta::TryLoadAssetCatalog(assets, scratchRecord, scratchRandom);
    ASSERT_TRUE(loaded.Catalog) << loaded.Error;
    const std::string levelKey =
        loaded.Catalog->Record().Key("LevelIndex", Swishfall::Services::VariableKind::Int);
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PlatformTests::TempDirectory dir;
        auto record = std::make_unique<Platform::MemoryKeyValueStore>();
        // Written before the host starts, so the session opens on this level: case level 3 is
        // stored as 2.
        record->SetInt(levelKey, c.Level - 1);
        std::string error;
        // The same seed before each case makes its result independent of the cases run before it.
        Platform::Random::InitState(1);
        auto host = GameHost::Start({assets, dir.Path(), true, "test", true, "", {}, true},
                                    Swishfall::App::GameHostParts{std::move(record), nullptr}, error);
        ASSERT_NE(host, nullptr) << error;
        AimFromSpot aim(c.Where);
        Swishfall::App::AutoplayOptions options;
        // The options keep a pointer, so the aim has to live until the run is over.
        options.Aim = &aim;
        // Ends the run as soon as a goal has been counted, since later throws say nothing about
        // this spot.
        options.StopWhen = [](const Swishfall::App::AutoplayResult& r) {
            return r.ThrowsToFirstGoal.has_value();
        };
        const auto result = Swishfall::App::RunAutoplay(host->Engine(), host->Session(), options);
        // Fatal, because the value is read on the next line; a run without a goal reports how many
        // throws it made.
        ASSERT_TRUE(result.ThrowsToFirstGoal) << "no goal in " << result.Throws << " throws";
        EXPECT_LE(*result.ThrowsToFirstGoal, 3);
    }
}

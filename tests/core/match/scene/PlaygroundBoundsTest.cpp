/*
 * Checks that units and balls which leave a court are brought back, and that a unit teleporting to
 * its ball is put down where it fits. Each test builds the duel on every playground, lets it
 * settle, forces a bad position by writing straight to the rigidbodies, and then steps the
 * simulation or reads the result at once. Expected places are worked out from the playground's own
 * data, so the tables serve courts of different sizes. The last test covers the box type that the
 * placement checks rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/PlaygroundBounds.h"
#include "core/match/basketball/UnitBalancer.h"
#include "platform/engine/Rigidbody.h"

using namespace Platform;
using Swishfall::Core::Basketball::Ball;
using Swishfall::Core::Basketball::PlaygroundBounds;
using Swishfall::Core::Basketball::Unit;
using Swishfall::Core::Scenes::PlaygroundData;

namespace {

// Both units of the duel on one playground, initialised and stepped as a level steps them.
class PlaygroundBoundsTest : public SwishfallTests::MatchFixture {
protected:
    // Stepping is switched on once for the whole fixture, so each later RunSeconds also moves the
    // physics.
    PlaygroundBoundsTest() { StartStepping(); }

    // Overwrites the duel and the playground, so a caller that builds again has to destroy the
    // previous objects first, as the loops below do. Balls and units are initialised only once the
    // playground stands, and the 1.5 seconds at the end let the ragdolls settle before anything is
    // measured.
    void Build(const PlaygroundData& data) {
        duel = BuildDuel();
        playground = &Playground(data.Name);
        for (Unit* unit : Units()) {
            unit->Ball().Initialize(unit, &sounds, &SwishfallTests::Sounds(), &vibration);
            unit->Initialize(runner);
        }
        RunSeconds(1.5F);
    }

    std::vector<Unit*> Units() const { return {duel.Player.Unit, duel.Bot.Unit}; }

    // Looks at a single point with strict comparisons, so a position exactly on an edge counts as
    // outside, and so does one that is not a number. A body's size is not considered.
    static bool InCourt(const PlaygroundData& data, Vector3 p) {
        return p.x > data.Left && p.x < data.Right && p.y > data.Floor && p.y < data.Ceiling;
    }

    Swishfall::Core::Scenes::DuelScene duel;
    GameObject* playground = nullptr;
};

// The position is a function because it depends on the court. The lambdas in the table capture
// nothing, which lets them convert to plain function pointers.
struct Edge {
    const char* Name;
    // Where the body ends up beyond the edge, and how fast it moves on outwards.
    Vector3 (*Beyond)(const PlaygroundData&);
    Vector3 Outwards;
};

// Each position lies past the outer face of the wall, floor or ceiling, not inside it. With a left
// edge at -5 and walls 0.5 thick, for example, the first row gives x = -6.5.
const Edge EDGES[] = {
    {"over the left wall",
     [](const PlaygroundData& p) { return Vector3(p.Left - p.WallThickness - 1.0F, 3.0F, 0.0F); },
     {-6.0F, 2.0F, 0.0F}},
    {"over the right wall",
     [](const PlaygroundData& p) { return Vector3(p.Right + p.WallThickness + 1.0F, 3.0F, 0.0F); },
     {6.0F, 2.0F, 0.0F}},
    {"under the floor",
     [](const PlaygroundData& p) { return Vector3(0.0F, p.Floor - p.CourtDepth - 1.0F, 0.0F); },
     {0.0F, -6.0F, 0.0F}},
    // At rest on the ceiling's top, where the balancer finds a floor to stand on.
    {"on top of the ceiling",
     [](const PlaygroundData& p) { return Vector3(-2.0F, p.Ceiling + p.WallThickness + 0.1F, 0.0F); },
     {0.0F, 0.0F, 0.0F}},
    {"through the ceiling",
     [](const PlaygroundData& p) { return Vector3(2.0F, p.Ceiling + p.WallThickness + 2.0F, 0.0F); },
     {0.0F, 9.0F, 0.0F}},
};

// The duel is rebuilt for each pair of playground and edge, so a unit left in a bad state cannot
// affect the next case.
TEST_F(PlaygroundBoundsTest, AUnitKnockedOutOverAnyEdgeIsBackOnTheFloorAtItsSide) {
    for (const PlaygroundData& data : SwishfallTests::SceneData().Playgrounds) {
        for (const Edge& edge : EDGES) {
            SCOPED_TRACE(data.Name + " " + edge.Name);
            Build(data);
            for (Unit* unit : Units()) {
                const Vector3 home = unit->HomePosition();
                Rigidbody& root = unit->RootRigidbody();
                // Only the root is moved, but all the bodies get the outward velocity, so the
                // limbs do not hold the unit back.
                root.SetPosition(edge.Beyond(data));
                for (Rigidbody* body : unit->AllRigidbodies()) {
                    body->SetVelocity(edge.Outwards);
                }
                // The return must happen within a tenth of a second. The longer run afterwards
                // checks that the unit also comes to stand at its home height and does not slide
                // away or leave again.
                RunSeconds(0.1F);
                EXPECT_NEAR(unit->Transform().Position().x, home.x, 0.3F) << unit->Owner().Name();
                EXPECT_TRUE(InCourt(data, unit->Transform().Position())) << unit->Owner().Name();
                EXPECT_TRUE(unit->IsBallTaked()) << "it still holds its ball";
                RunSeconds(2.0F);
                const Vector3 standing = unit->Transform().Position();
                EXPECT_NEAR(standing.x, home.x, 0.3F) << unit->Owner().Name();
                EXPECT_NEAR(standing.y, home.y, 0.15F) << unit->Owner().Name() << " stands on the floor";
            }
            GameObject::Destroy(*playground);
            // The ball is destroyed through its own object as well as the unit. It is reached
            // through the unit, so both calls come before the frame that follows.
            for (Unit* unit : Units()) {
                GameObject::Destroy(unit->Owner());
                GameObject::Destroy(unit->Ball().GetTransform().Owner());
            }
            engine.RunFrames(1);
        }
    }
}

TEST_F(PlaygroundBoundsTest, ABallKnockedOutOverAnyEdgeIsBackAtItsUnitsHand) {
    for (const PlaygroundData& data : SwishfallTests::SceneData().Playgrounds) {
        for (const Edge& edge : EDGES) {
            SCOPED_TRACE(data.Name + " " + edge.Name);
            Build(data);
            for (Unit* unit : Units()) {
                // A light throw releases the ball, so that it moves as a free body and is not held
                // in the hand when it is put outside.
                unit->ThrowBall({0.0F, 1.0F, 0.0F});
                RunSeconds(0.2F);
                Rigidbody& ball = unit->Ball().Body();
                ball.SetPosition(edge.Beyond(data));
                ball.SetVelocity(edge.Outwards);
                // The spin is added so that the ball comes back from a fast-moving state. The
                // later check after two seconds shows whether it still stays in the court.
                ball.SetAngularVelocity({0.0F, 0.0F, 30.0F});
                RunSeconds(0.05F);
                const Vector3 back = unit->Ball().Position();
                EXPECT_TRUE(InCourt(data, back)) << unit->Owner().Name();
                EXPECT_NEAR(back.x, unit->Transform().Position().x, 1.0F) << unit->Owner().Name();
                RunSeconds(2.0F);
                EXPECT_TRUE(InCourt(data, unit->Ball().Position())) << unit->Owner().Name() << " stays in";
                EXPECT_NEAR(unit->Transform().Position().x, unit->HomePosition().x, 0.3F)
                    << "a unit standing inside stays where it is";
            }
            GameObject::Destroy(*playground);
            for (Unit* unit : Units()) {
                GameObject::Destroy(unit->Owner());
                GameObject::Destroy(unit->Ball().GetTransform().Owner());
            }
            engine.RunFrames(1);
        }
    }
}

// What sent the bot off the world: it teleports to its ball at the top of a lob, against the ceiling, and
// throws again from a hand inside the ceiling; the physics pushes ragdoll and ball out through the top.
TEST_F(PlaygroundBoundsTest, ATeleportIntoTheCeilingDoesNotLeaveTheUnitOrItsBallAboveIt) {
    for (const PlaygroundData& data : SwishfallTests::SceneData().Playgrounds) {
        SCOPED_TRACE(data.Name);
        Build(data);
        auto* bot = dynamic_cast<Swishfall::Core::Basketball::Bot*>(duel.Bot.Unit);
        // The first throw only frees the ball so that it can be placed by hand, 0.25 below the
        // ceiling, for the first teleport.
        bot->ThrowBall({0.0F, 1.0F, 0.0F});
        RunSeconds(0.2F);
        Swishfall::Core::Basketball::Ball& ball = bot->Ball();
        ball.Body().SetPosition({-3.5F, data.Ceiling - 0.25F, 0.0F});
        ball.Body().SetVelocity({-1.0F, 0.2F, 0.0F});
        // Each lob repeats the order of a real turn: start aiming, take the ball, which brings the
        // bot to it, stop aiming, throw. The strong upward throw sends the ball high again, so the
        // next teleport starts from wherever the last lob ended.
        for (int lob = 0; lob < 6; ++lob) {
            bot->OnStartAiming();
            bot->TakeBall();
            bot->OnStopAiming();
            bot->ThrowBall({0.3F, 6.0F, 0.0F});
            RunSeconds(1.0F);
            EXPECT_LT(bot->Transform().Position().y, data.Ceiling) << "lob " << lob;
            EXPECT_LT(ball.Position().y, data.Ceiling) << "lob " << lob;
        }
        GameObject::Destroy(*playground);
        for (Unit* unit : Units()) {
            GameObject::Destroy(unit->Owner());
            GameObject::Destroy(unit->Ball().GetTransform().Owner());
        }
        engine.RunFrames(1);
    }
}

struct Spot {
    const char* Name;
    // Where the player's ball comes to rest.
    Vector3 (*Ball)(const PlaygroundData&, Vector3 bot);
    // Whether the unit should arrive exactly at the ball, or be put down elsewhere.
    bool AtTheBall;
};

// The first four places leave no room for a standing unit because of the ring, net, board or
// opponent. The last one is free, and shows that the unit is not moved when nothing is in the way.
const Spot SPOTS[] = {
    {"on the ring",
     [](const PlaygroundData& p, Vector3) {
         return Vector3(p.Hoop.Position.x - p.Hoop.RingRadius + 0.1F, p.Hoop.Position.y + 0.25F, 0.0F);
     },
     false},
    {"in the net",
     [](const PlaygroundData& p, Vector3) {
         return Vector3(p.Hoop.Position.x, p.Hoop.Position.y - 0.4F, 0.0F);
     },
     false},
    {"on the floor under the board",
     [](const PlaygroundData& p, Vector3) {
         // The side works as a sign, so the offset of ring radius plus board gap goes towards the
         // side where the board hangs.
         const float side = static_cast<float>(p.Hoop.BoardSide);
         return Vector3(p.Hoop.Position.x + side * (p.Hoop.RingRadius + p.Hoop.BoardGap), p.Floor + 0.22F,
                        0.0F);
     },
     false},
    {"against the bot",
     [](const PlaygroundData&, Vector3 bot) { return Vector3(bot.x - 0.55F, 0.22F, 0.0F); }, false},
    {"in the open air by the left wall",
     [](const PlaygroundData& p, Vector3) { return Vector3(p.Left + 0.6F, p.Floor + 2.5F, 0.0F); }, true},
};

// A unit taking its ball never ends up standing in the hoop, the net or its opponent: it stands on the
// floor below, beside what was in the way.
TEST_F(PlaygroundBoundsTest, TakingABallThatRestsWhereNoUnitFitsPutsTheUnitOnTheFloorClearOfIt) {
    for (const PlaygroundData& data : SwishfallTests::SceneData().Playgrounds) {
        Build(data);
        const PlaygroundBounds& bounds = *playground->GetComponent<PlaygroundBounds>();
        for (const Spot& spot : SPOTS) {
            SCOPED_TRACE(data.Name + " " + spot.Name);
            Unit& player = *duel.Player.Unit;
            Unit& bot = *duel.Bot.Unit;
            // One duel serves all the spots on a court, so the starting state is restored here.
            // The bot goes home, and the player, who still holds the ball from the previous spot,
            // throws it to be able to take it again.
            bot.ReturnHome();
            if (player.IsBallTaked()) {
                player.ThrowBall({0.0F, 1.0F, 0.0F});
            }
            const Vector3 ballAt = spot.Ball(data, bot.Transform().Position());
            Ball& ball = player.Ball();
            ball.GetTransform().Owner().SetActive(false);
            ball.GetTransform().SetPosition(ballAt);
            // This velocity tells the two outcomes apart: a unit that arrives at the ball takes it
            // over, and one put down elsewhere must be at rest. No frame runs between placing and
            // taking, so the ball is still exactly at the chosen spot.
            ball.Body().SetVelocity({0.5F, -0.2F, 0.0F});

            player.TakeBall();

            const Vector3 at = player.Transform().Position();
            // The footprint is a box relative to the unit, and Moved shifts it to a position in
            // the court.
            const PlaygroundBounds::Box standing = player.Footprint().Moved(at);
            if (spot.AtTheBall) {
                EXPECT_EQ(at, ballAt);
                EXPECT_EQ(player.RootRigidbody().Velocity(), (Vector3{0.5F, -0.2F, 0.0F}));
                continue;
            }
            EXPECT_NEAR(standing.Bottom, data.Floor, 0.05F) << "on the floor";
            EXPECT_EQ(player.RootRigidbody().Velocity(), Vector3::Zero()) << "put down at rest";
            // The nearest such spot: every floor spot closer to the ball is taken, whatever the court holds
            // between the ball and the unit.
            const PlaygroundBounds::Box botStanding = bot.Footprint().Moved(bot.Transform().Position());
            // Tells whether a unit standing at this x would stick out of the court, touch the bot,
            // or overlap a blocked part or the space under the hoop. It uses the height at which
            // the player was really put down.
            const auto taken = [&](float x) {
                const PlaygroundBounds::Box there = player.Footprint().Moved({x, at.y, 0.0F});
                const PlaygroundBounds::Box& court = bounds.Court();
                if (there.Left < court.Left || there.Right > court.Right || there.Overlaps(botStanding)) {
                    return true;
                }
                for (const auto* parts : {&bounds.Blocked(), &bounds.UnderHoop()}) {
                    for (const PlaygroundBounds::Box& part : *parts) {
                        if (there.Overlaps(part)) {
                            return true;
                        }
                    }
                }
                return false;
            };
            const float from = std::clamp(ballAt.x, bounds.Court().Left, bounds.Court().Right);
            // Walks outwards from the ball in steps of 0.05 and requires both sides to be taken at
            // each distance. If the unit stands 1.0 away, distances up to just under 0.9 are
            // tested; the last 0.1 is slack for how finely the spot was chosen. Places beyond a
            // wall count as taken, so a ball near the edge needs no special case.
            for (float d = 0.0F; d < std::fabs(at.x - from) - 0.1F; d += 0.05F) {
                EXPECT_TRUE(taken(from - d) && taken(from + d)) << "a clear spot " << d << " from the ball";
            }
            for (const PlaygroundBounds::Box& part : bounds.Blocked()) {
                EXPECT_FALSE(standing.Overlaps(part)) << "x " << at.x;
            }
            for (const PlaygroundBounds::Box& part : bounds.UnderHoop()) {
                EXPECT_FALSE(standing.Overlaps(part)) << "x " << at.x << ": not under the ring";
            }
            EXPECT_FALSE(standing.Overlaps(bot.Footprint().Moved(bot.Transform().Position())))
                << "x " << at.x;
            RunSeconds(1.0F);
        }
        GameObject::Destroy(*playground);
        for (Unit* unit : Units()) {
            GameObject::Destroy(unit->Owner());
            GameObject::Destroy(unit->Ball().GetTransform().Owner());
        }
        engine.RunFrames(1);
    }
}

// Contains includes its edges, unlike the strict court check of the fixture. Comparisons with NaN
// are false, so a test written as "not below and not above" would let it pass as inside; the last
// two rows guard against that for x and y.
TEST(PlaygroundBoundsBoxTest, EdgesAreInsideAndANumberThatIsNoneIsOutside) {
    // The values run left, right, bottom, top, so the point (5, 16) is a corner and still inside,
    // while 0.01 further out on either axis is not.
    const PlaygroundBounds::Box box{-5.0F, 5.0F, 0.0F, 16.0F};
    struct Case {
        Vector3 Point;
        bool Inside;
    };
    const Case cases[] = {
        {{0, 8, 0}, true},
        {{-5, 0, 0}, true},
        {{5, 16, 0}, true},
        {{-5.01F, 8, 0}, false},
        {{5.01F, 8, 0}, false},
        {{0, -0.01F, 0}, false},
        {{0, 16.01F, 0}, false},
        {{std::nanf(""), 8, 0}, false},
        {{0, std::nanf(""), 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.Contains(c.Point), c.Inside) << c.Point.x << ", " << c.Point.y;
    }
}

}  // namespace

/*
 * These tests check that the trajectory preview shows the flight the real physics would give, and
 * that computing it leaves the match untouched. The drawer copies the playground into a private
 * scene, flies a copy of the ball through it and writes the positions into a LineRenderer, which
 * the tests read back. The first group compares those points with a real throw and follows the
 * private scene from its creation to its unloading. The second group hashes whole flights on two
 * courts and compares them with stored values, so that a change in a single bit shows up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/TrajectoryDrawer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"

using namespace Platform;
using Swishfall::Core::Basketball::Player;
using Swishfall::Core::Basketball::TrajectoryDrawer;

namespace {

// The duel on the yard, the player initialised and its preview ready, as the match sets them up.
class TrajectoryDrawerTest : public SwishfallTests::MatchFixture {
protected:
    TrajectoryDrawerTest() {
        // The playground has to exist before InitTrajectory, which is given it as the court the
        // preview flies through.
        playground = &Playground("yard");
        duel = BuildDuel();
        player = dynamic_cast<Player*>(duel.Player.Unit);
        player->Ball().Initialize(player, &sounds, &SwishfallTests::Sounds(), &vibration);
        player->Initialize(runner);
        player->InitTrajectory(*playground);
        // Fifty steps of 0.02 s, one second in all, let the ragdolls and the ball settle before a
        // test aims, so that the throw starts from a resting pose.
        for (int i = 0; i < 50; ++i) {
            scene.Physics().Simulate(0.02F);
        }
    }

    TrajectoryDrawer& Drawer() const { return player->TrajectoryDrawer(); }
    const std::vector<Vector3>& Points() const {
        return Drawer().Owner().GetComponent<LineRenderer>()->Points;
    }

    // Aims with the preview on, as a drag does.
    void Aim(Vector3 force) {
        player->SetTrajectory(true);
        player->SetAimDirection(force.XY().Normalized(), 0.5F, force);
    }

    // Lists position and velocity of each rigidbody under the scene's roots, inactive ones
    // included. Two lists taken before and after a preview are compared exactly, so even a slight
    // disturbance of the real match counts.
    std::vector<Vector3> MainWorldPoses() const {
        std::vector<Vector3> poses;
        for (GameObject* root : scene.GetRootGameObjects()) {
            for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true)) {
                poses.push_back(body->Position());
                poses.push_back(body->Velocity());
            }
        }
        return poses;
    }

    GameObject* playground = nullptr;
    Swishfall::Core::Scenes::DuelScene duel;
    Player* player = nullptr;
};

// The preview is taken first, then the ball is thrown with the same force and the real world is
// stepped by hand. Point i is the position after step i + 1, which is why each Simulate comes
// before its comparison. The private physics must therefore use the same step length and the same
// collisions as the match.
TEST_F(TrajectoryDrawerTest, ThePreviewIsTheRealFlightStepByStepWallBounceIncluded) {
    // The preview flies through the court alone; the bot, on the open side, would stop the ball coming back.
    duel.Bot.Unit->Owner().SetActive(false);
    const Vector3 force{-8.5F, 6.0F, 0};
    const std::vector<Vector3> before = MainWorldPoses();
    const std::int64_t steps = scene.Physics().StepCount();
    Aim(force);
    EXPECT_EQ(MainWorldPoses(), before) << "the main world does not move";
    // Equal poses alone would not rule out a step in a world at rest, so the step counter is
    // compared too.
    EXPECT_EQ(scene.Physics().StepCount(), steps);

    const std::vector<Vector3> predicted = Points();
    ASSERT_EQ(predicted.size(), 60U);
    player->ThrowBall(force);
    bool bounced = false;
    for (std::size_t i = 0; i < predicted.size(); ++i) {
        scene.Physics().Simulate(Time::FixedDeltaTime());
        const Vector3 real = player->Ball().Position();
        ASSERT_NEAR(real.x, predicted[i].x, 1e-4F) << "step " << i;
        ASSERT_NEAR(real.y, predicted[i].y, 1e-4F) << "step " << i;
        EXPECT_EQ(predicted[i].z, 0.0F);
        // The throw goes left, so x falls from point to point until the ball hits the wall. A
        // point further right than the one before it marks the way back; without this check a
        // flight that met nothing would pass as well.
        bounced = bounced || (i > 0 && predicted[i].x > predicted[i - 1].x);
    }
    EXPECT_TRUE(bounced) << "the flight came back off the left wall";
}

// The force acts as a launch velocity: after one step the ball has moved by 2 * dt sideways and 9
// * dt upwards. The 0.01 tolerance leaves room for what gravity adds within that step. The
// marker's own position is not among the points.
TEST_F(TrajectoryDrawerTest, TheFirstPointIsOneStepAfterTheMarker) {
    const Vector3 force{2.0F, 9.0F, 0};
    Aim(force);
    const Vector3 from = player->ThrowPosition();
    const float dt = Time::FixedDeltaTime();
    EXPECT_NEAR(Points()[0].x, from.x + force.x * dt, 0.01F);
    EXPECT_NEAR(Points()[0].y, from.y + force.y * dt, 0.01F);
}

TEST_F(TrajectoryDrawerTest, AGhostBallsPreviewFliesThroughTheFenceWhereAnOrdinaryOneBounces) {
    // Up into the yard's chain-link awning from the player's spot.
    const Vector3 force{1.6F, 12.0F, 0};
    auto highest = [this] {
        float top = -1e9F;
        for (const Vector3& p : Points()) {
            top = std::max(top, p.y);
        }
        return top;
    };
    Aim(force);
    const float ordinary = highest();
    player->Ball().SetGhost(true);
    // The preview is computed when the aim is set, so turning the ball into a ghost changes the
    // line only after aiming again with the same force.
    Aim(force);
    const float ghost = highest();
    EXPECT_LT(ordinary, 6.2F);
    EXPECT_GT(ghost, 6.6F);
}

// The private scene holds one root, the court's copy, with its colliders present and its shapes
// switched off so that it is not drawn over the real one. Its layer rules must match the main
// scene's, or a ghost ball would treat the fence differently in preview and in play.
TEST_F(TrajectoryDrawerTest, ThePrivateCopyOnlyCollides) {
    Scene* simulation = Drawer().SimulationScene();
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->Name(), "Simulation");
    ASSERT_EQ(simulation->RootCount(), 1U);
    int shapes = 0;
    for (ShapeRenderer* r :
         simulation->GetRootGameObjects()[0]->GetComponentsInChildren<ShapeRenderer>(true)) {
        ++shapes;
        EXPECT_FALSE(r->Enabled());
    }
    EXPECT_GT(shapes, 0);
    EXPECT_GT(simulation->Physics().ColliderCount(), 5);
    EXPECT_EQ(simulation->Physics().LayersCollide(Swishfall::Core::Scenes::MatchLayers::GHOST_BALL,
                                                  Swishfall::Core::Scenes::MatchLayers::FENCE),
              scene.Physics().LayersCollide(Swishfall::Core::Scenes::MatchLayers::GHOST_BALL,
                                            Swishfall::Core::Scenes::MatchLayers::FENCE));
    Aim({1, 1, 0});
    engine.RunFrames(1);
    EXPECT_EQ(simulation->RootCount(), 1U) << "each update's ball copy is gone by the end of the frame";
}

TEST_F(TrajectoryDrawerTest, NoPointsMeansNoSteps) {
    GameObject& o = scene.CreateGameObject("drawer");
    auto& line = o.AddComponent<LineRenderer>();
    // A leftover point, so that the empty line below proves the update cleared it.
    line.Points = {{1, 1, 0}};
    auto& drawer = o.AddComponent<TrajectoryDrawer>(line, 0, 0.02F, player->FakeBall());
    EXPECT_FALSE(o.ActiveSelf()) << "a drawer starts off";
    drawer.Init(*playground, player->Ball());
    const std::int64_t steps = drawer.SimulationScene()->Physics().StepCount();
    drawer.UpdateTrajectory({3, 3, 0});
    EXPECT_TRUE(line.Points.empty());
    EXPECT_EQ(drawer.SimulationScene()->Physics().StepCount(), steps);
}

TEST_F(TrajectoryDrawerTest, DisposeUnloadsThePrivateWorldOnceAndSaysSo) {
    Scene* simulation = Drawer().SimulationScene();
    ASSERT_NE(simulation, nullptr);
    LogCapture log;
    player->Dispose();
    EXPECT_TRUE(log.Contains("Simulation scene unloaded"));
    // The drawer lets go of its scene during Dispose, and the frames give the engine time to
    // finish unloading before the loaded scenes are listed.
    engine.RunFrames(2);
    for (Scene* s : engine.Scenes().LoadedScenes()) {
        EXPECT_NE(s->Name(), "Simulation");
    }
    EXPECT_EQ(Drawer().SimulationScene(), nullptr);
    LogCapture again;
    Drawer().Dispose();
    EXPECT_FALSE(again.Contains("Simulation")) << "nothing to unload, nothing said";
    // Updating after disposal has no expectation of its own: the call must simply come back
    // without a scene to fly in.
    Drawer().UpdateTrajectory({1, 1, 0});
}

}  // namespace

namespace {

// Previews pinned bit for bit: the preview feeds the built-in aim, so a speed-up that moves a single bit
// changes autoplayed games. The pins follow the courts' data: take them again when a court is retuned. Each
// case runs on a fresh duel and throws several previews in a row (the copies of earlier ones still waiting
// for the end of the frame), a ghost ball's among them.
class PinnedPreviewTest : public SwishfallTests::MatchFixture {
protected:
    struct Flight {
        std::uint64_t Line = 0;      // the drawn points
        std::uint64_t Contacts = 0;  // every step's position and last touch
    };

    // Folds a float into the hash byte by byte, with the xor and multiply of FNV-1a. It takes the
    // raw bits, so 0.0 and -0.0 differ here although they compare equal. Shifting takes the lowest
    // byte first whatever the machine's byte order: 1.0F is 0x3F800000 and goes in as 00, 00, 80,
    // 3F. The result also depends on the order of the values.
    static void Mix(std::uint64_t& hash, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash = (hash ^ ((bits >> (8 * i)) & 0xFFU)) * 0x100000001B3ULL;
        }
    }
    static void Mix(std::uint64_t& hash, Vector3 v) {
        Mix(hash, v.x);
        Mix(hash, v.y);
        Mix(hash, v.z);
    }

    std::vector<Flight> Fly(const std::string& playgroundName) {
        GameObject& ground = Playground(playgroundName);
        Swishfall::Core::Scenes::DuelScene duel = BuildDuel();
        auto* player = dynamic_cast<Player*>(duel.Player.Unit);
        player->Ball().Initialize(player, &sounds, &SwishfallTests::Sounds(), &vibration);
        player->Initialize(runner);
        player->InitTrajectory(ground);
        for (int i = 0; i < 50; ++i) {
            scene.Physics().Simulate(0.02F);
        }
        TrajectoryDrawer& drawer = player->TrajectoryDrawer();
        // A reference to the renderer's own vector, so each flight below reads the points its
        // update has just written.
        const auto& line = drawer.Owner().GetComponent<LineRenderer>()->Points;
        player->SetTrajectory(true);
        std::vector<Flight> flights;
        auto fly = [&](Vector3 force) {
            Flight f{0xCBF29CE484222325ULL, 0xCBF29CE484222325ULL};
            drawer.UpdateTrajectory(force);
            for (const Vector3& p : line) {
                Mix(f.Line, p);
            }
            // Predicts 90 steps, further than the 60 points drawn on the yard, and includes the
            // last touch. This catches changes that the drawn line would hide.
            drawer.Predict(player->ThrowPosition(), force, 90, [&f](const TrajectoryDrawer::Step& s) {
                Mix(f.Contacts, s.Position);
                Mix(f.Contacts, s.LastContact);
                return true;
            });
            flights.push_back(f);
        };
        fly({5.0F, 10.0F, 0});
        fly({-8.5F, 6.0F, 0});
        player->Ball().SetGhost(true);
        fly({1.6F, 12.0F, 0});
        player->Ball().SetGhost(false);
        // Running a frame clears the ball copies that were waiting. The fourth flight then repeats
        // the first, and its pins are the same pair, which shows that earlier previews and the
        // ghost switch leave nothing behind.
        engine.RunFrames(1);
        fly({5.0F, 10.0F, 0});
        return flights;
    }
};

struct PinnedCase {
    const char* Playground;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Expected;  // line, contacts
};
// GoogleTest finds this overload by argument type and prints the court's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const PinnedCase& c, std::ostream* out) {
    *out << c.Playground;
}

// The parameter comes through WithParamInterface because the fixture already brings its own test
// base; TestWithParam would add a second one.
class PinnedPreviewCaseTest : public PinnedPreviewTest, public testing::WithParamInterface<PinnedCase> {};

TEST_P(PinnedPreviewCaseTest, PreviewsAreTheSameBitForBit) {
    const PinnedCase& c = GetParam();
    const std::vector<Flight> flights = Fly(c.Playground);
    // Must stop the test on a mismatch, as the loop indexes both lists by the same i.
    ASSERT_EQ(flights.size(), c.Expected.size());
    for (std::size_t i = 0; i < flights.size(); ++i) {
        EXPECT_EQ(flights[i].Line, c.Expected[i].first) << "preview " << i;
        EXPECT_EQ(flights[i].Contacts, c.Expected[i].second) << "preview " << i;
    }
}

// The first flight draws the same line on both courts, yet its contact hashes differ, so the
// second value sees what the drawn points do not. The third flight agrees on both courts in both
// values.
INSTANTIATE_TEST_SUITE_P(Playgrounds, PinnedPreviewCaseTest,
                         testing::Values(PinnedCase{"yard",
                                                    {{0x64475F2E2B566900ULL, 0xC3B62BEDC7A13AF2ULL},
                                                     {0xFF3DFC7A628EBD67ULL, 0x77D3C300CE86B58AULL},
                                                     {0xCA06C2A45A3BC098ULL, 0x665096AE1A1F5A64ULL},
                                                     {0x64475F2E2B566900ULL, 0xC3B62BEDC7A13AF2ULL}}},
                                         PinnedCase{"rooftop",
                                                    {{0x64475F2E2B566900ULL, 0x8920B6F5CBBA6A8EULL},
                                                     {0x4D01FCBED26483F7ULL, 0x1A780216E16D2BE3ULL},
                                                     {0xCA06C2A45A3BC098ULL, 0x665096AE1A1F5A64ULL},
                                                     {0x64475F2E2B566900ULL, 0x8920B6F5CBBA6A8EULL}}}),
                         [](const testing::TestParamInfo<PinnedCase>& info) {
                             // Replaces the default numeric suffix in the test's name. GoogleTest
                             // accepts only letters, digits and underscores here, so a court's
                             // name must keep to them.
                             return std::string(info.param.Playground);
                         });

}  // namespace

/*
 * Checks the match scene data and what is built from it, from the JSON readers up to a ball going
 * through the hoop. The data tests feed valid and broken text to the readers and compare the error
 * messages, which must name the file and the field. The layer test applies the duel's physics
 * settings to a bare world and reads back which layers collide. The fixture tests build
 * playgrounds and the duel scene, inspect their objects and layers, and finally search for a throw
 * that scores on each court.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../MatchFixture.h"
#include "core/match/basketball/Ball.h"
#include "core/match/basketball/BoosterTrigger.h"
#include "core/match/basketball/Bot.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/basketball/Player.h"
#include "devutilities/extensions/SceneExtensions.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Collider.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Rigidbody.h"
#include "platform/render/Camera.h"

using namespace Platform;
using Swishfall::Core::Basketball::Ball;
using Swishfall::Core::Basketball::BoosterTrigger;
using Swishfall::Core::Basketball::Hoop;
using Swishfall::Core::Scenes::DuelSceneData;
using Swishfall::Core::Scenes::MatchLayers;
using Swishfall::Core::Scenes::PlaygroundData;

namespace {

TEST(MatchSceneDataTest, TheShippedDataLoadsAndEveryLevelHasItsPlayground) {
    const auto& data = SwishfallTests::SceneData();
    std::set<std::string> names;
    for (const PlaygroundData& p : data.Playgrounds) {
        names.insert(p.Name);
    }
    // Comparing whole sets catches a missing playground as well as an extra one, so adding a
    // playground to the assets means adding its name here.
    EXPECT_EQ(names, (std::set<std::string>{"beach", "gym", "practice", "rooftop", "yard"}));
    EXPECT_EQ(data.Tutorial.Playground, "practice");
    EXPECT_EQ(data.Tutorial.Points.size(), 3U);
    EXPECT_EQ(data.Duel.Ball.Mass, 1.0F);

    MemoryKeyValueStore store;
    RandomGenerator random;
    const auto catalog =
        Swishfall::Meta::AssetCatalog::Load(SwishfallTests::AssetsDirectory(), store, random);
    EXPECT_NO_THROW(Swishfall::Core::Scenes::CheckLevelPlaygrounds(catalog->GameConfig(), data));

    // Two levels are appended to the test tuning, one with a known playground and one without.
    // With n levels there before, yard gets index n and moon n + 1, and the message must name the
    // latter, which is the last index, size - 1.
    auto values = SwishfallTests::TestTuning();
    values.Levels.emplace_back("yard", Swishfall::Core::BotLogic::BotConfig());
    values.Levels.emplace_back("moon", Swishfall::Core::BotLogic::BotConfig());
    const Swishfall::Services::GameConfig broken(values);
    try {
        Swishfall::Core::Scenes::CheckLevelPlaygrounds(broken, data);
        ADD_FAILURE() << "an unknown playground must be refused";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "levels.json: levels[" + std::to_string(values.Levels.size() - 1) +
                                             "].playground: no playground \"moon\" in playgrounds/");
    }
}

TEST(MatchSceneDataTest, BadDataIsRefusedNamingTheFileAndTheField) {
    // BALL and TOP are markers for extra fields at the end of the ball object and of the whole
    // file. The search is case-sensitive, so the lower-case "ball" key is not hit. An inserted
    // fragment starts with its own comma because it follows an existing field, and an empty one
    // leaves the smallest text these tests expect to be accepted.
    const std::string duel = R"({"physics": {"ignoreCollisions": []}, "ball": {"color": "#F77F00",
        "seamColor": "#000000", "ghostColor": "#FFFFFF" BALL}, "player": {"position": [0, 0], "color": "#3A86FF",
        "outline": "#000000"}, "bot": {"position": [1, 0], "color": "#FF4D6D", "outline": "#000000"} TOP})";
    auto duelWith = [&duel](const std::string& ball, const std::string& top) {
        std::string text = duel;
        text.replace(text.find("BALL"), 4, ball);
        text.replace(text.find("TOP"), 3, top);
        return text;
    };
    // The unchanged template must load; otherwise a refusal below could come from the template and
    // not from the inserted fragment.
    EXPECT_NO_THROW(DuelSceneData::Read(ParseData(duelWith("", ""), "duel.json")));
    struct Case {
        std::string Text;
        std::string Message;
    };
    // Each row breaks one rule only. In the unit row, for example, a body radius of 0.5 needs a
    // height of at least 1.0, and 0.8 falls short.
    const Case duelCases[] = {
        {duelWith(R"(, "mass": 2)", ""), "duel.json: ball.mass: must be 1"},
        {duelWith(R"(, "radius": 0)", ""), "duel.json: ball.radius: must be greater than 0"},
        {duelWith("", R"(, "physics2": {})"), "duel.json: physics2: unknown field"},
        {duelWith("", R"(, "unit": {"bodyRadius": 0.5, "bodyHeight": 0.8})"),
         "duel.json: unit.bodyHeight: must be at least twice bodyRadius"},
        {duelWith(R"(, "color2": "#000000")", ""), "duel.json: ball.color2: unknown field"},
    };
    for (const Case& c : duelCases) {
        try {
            DuelSceneData::Read(ParseData(c.Text, "duel.json"));
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const DataError& e) {
            // Only a part of the message is compared, so the reader may add text around it without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
    try {
        // This text has no ball, player or bot either, so the test also expects the unknown layer
        // to be reported ahead of those absent parts.
        DuelSceneData::Read(
            ParseData(R"({"physics": {"ignoreCollisions": [["ghostBall", "wall"]]}})", "duel.json"));
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown layer \"wall\""), std::string::npos) << e.what();
    }

    const std::string playground = R"({"floor": {"color": "#F4A259"}, "walls": {"color": "#8D99AE"},
        "hoop": {"position": [0, 4]}, "booster": {"position": [0, 2]}, "obstacles": [OBSTACLE]})";
    // Puts one obstacle into the array in place of the marker. An empty string leaves an empty
    // array, which must be accepted.
    auto playgroundWith = [&playground](const std::string& obstacle) {
        std::string text = playground;
        text.replace(text.find("OBSTACLE"), 8, obstacle);
        return text;
    };
    EXPECT_NO_THROW(PlaygroundData::Read(ParseData(playgroundWith(""), "park.json"), "park"));
    // The refused obstacle is the only one in its array, so each message carries index 0. The name
    // before the colon comes from the file name passed to ParseData.
    const Case playgroundCases[] = {
        {playgroundWith(R"({"shape": "star", "position": [0, 1]})"),
         "park.json: obstacles[0].shape: unknown shape"},
        {playgroundWith(R"({"shape": "box", "position": [0, 1], "size": [1, 0]})"),
         "park.json: obstacles[0].size: both sides must be greater than 0"},
        {playgroundWith(R"({"shape": "circle", "position": [0, 1], "layer": "ghostBall"})"),
         "park.json: obstacles[0].layer: a playground part is on the playground or the fence layer"},
        {playgroundWith(R"({"shape": "circle", "position": [0, 1], "color": "orange"})"),
         "park.json: obstacles[0].color: \"orange\" is not a colour"},
    };
    for (const Case& c : playgroundCases) {
        try {
            PlaygroundData::Read(ParseData(c.Text, "park.json"), "park");
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST(MatchSceneDataTest, AnAssetsFolderWithoutTheMatchFilesIsNamed) {
    // The folder grows step by step: first without duel.json, then with it but without
    // playgrounds, then with one unusable playground. Each load must fail on the next problem in
    // turn. The fixed name means an aborted run can leave files behind, so the folder is emptied
    // before use, or the first load could find a duel.json.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "swishfall_match_scene_data_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    try {
        Swishfall::Core::Scenes::LoadMatchSceneData(dir);
        ADD_FAILURE();
    } catch (const DataError& e) {
        // A result of 0 from rfind with start position 0 means that the message begins with this
        // text.
        EXPECT_EQ(std::string(e.what()).rfind("scenes/duel.json: file not found", 0), 0U) << e.what();
    }
    std::filesystem::copy_file(SwishfallTests::AssetsDirectory() / "scenes/duel.json",
                               dir / "scenes/duel.json");
    try {
        Swishfall::Core::Scenes::LoadMatchSceneData(dir);
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("playgrounds: no playground files"), std::string::npos)
            << e.what();
    }
    // A court too narrow for the bot's spot: a bot brought back there would still be outside.
    std::filesystem::create_directories(dir / "playgrounds");
    // The court ends at x = -2.2 and the bot's spot is at x = -1.4, so it lies 0.8 beyond the
    // right wall. That spot comes from the shipped duel.json copied above, so moving the bot there
    // changes the expected message. The temporary stream closes at the end of this statement, so
    // the file is complete before it is loaded.
    std::ofstream(dir / "playgrounds/alley.json")
        << R"({"bounds": {"left": -5, "right": -2.2}, "floor": {"color": "#F4A259"},
              "walls": {"color": "#8D99AE"}, "hoop": {"position": [-4, 4]}, "booster": {"position": [-4, 2]}})";
    try {
        Swishfall::Core::Scenes::LoadMatchSceneData(dir);
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(
            std::string(e.what()).find("alley.json: bounds: the bot's spot (-1.4, 0.1) in scenes/duel.json "
                                       "lies outside the court"),
            std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(dir);
}

// The world holds no bodies; only the collision table filled in by ApplyPhysicsSettings is read.
TEST(MatchLayerMatrixTest, TheGhostBallPassesFencesAndTheBotsBallAndStillMeetsEverythingElse) {
    PhysicsWorld world;
    Swishfall::Core::Scenes::ApplyPhysicsSettings(world, SwishfallTests::SceneData().Duel);
    struct Case {
        int A;
        int B;
        bool Collide;
    };
    using L = MatchLayers;
    // Some rows come in pairs that show a rule and its limit. A ball passes its own unit but hits
    // the opponent, the ghost ball passes the fence where the player's normal ball does not, and
    // the units pass each other but not the playground. Each pair of layers is asked in one order
    // only.
    const Case cases[] = {
        {L::GHOST_BALL, L::FENCE, false},       {L::PLAYER_BALL, L::FENCE, true},
        {L::BOT_BALL, L::FENCE, true},          {L::GHOST_BALL, L::BOT_BALL, false},
        {L::PLAYER_BALL, L::BOT_BALL, true},    {L::GHOST_BALL, L::PLAYGROUND, true},
        {L::GHOST_BALL, L::BOT_UNIT, true},     {L::GHOST_BALL, L::TRIGGERS, true},
        {L::GHOST_BALL, L::PLAYER_UNIT, false}, {L::PLAYER_BALL, L::PLAYER_UNIT, false},
        {L::BOT_BALL, L::BOT_UNIT, false},      {L::BOT_BALL, L::PLAYER_UNIT, true},
        {L::PLAYER_BALL, L::BOT_UNIT, true},    {L::PLAYER_UNIT, L::BOT_UNIT, false},
        {L::PLAYER_UNIT, L::PLAYGROUND, true},  {L::PLAYER_UNIT, L::FENCE, true},
        {L::TRIGGERS, L::PLAYER_UNIT, false},   {L::TRIGGERS, L::PLAYGROUND, false},
        {L::LIMBS, L::PLAYGROUND, false},       {L::LIMBS, L::BOT_BALL, false},
        {L::DEFAULT, L::PLAYGROUND, true},      {L::DEFAULT, L::TRIGGERS, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world.LayersCollide(c.A, c.B), c.Collide) << c.A << " and " << c.B;
    }
}

class PlaygroundTest : public SwishfallTests::MatchFixture {};

TEST_F(PlaygroundTest, EveryPlaygroundHasOneHoopABoosterAndItsPartsOnTheirLayers) {
    // Holds one flat list of obstacle coordinates per playground, so obstacles at (1, 2) and (3,
    // 4) become {1, 2, 3, 4}. Equal lists fall together in the set, and its size then drops below
    // the number of playgrounds. Two courts without obstacles would count as equal too.
    std::set<std::vector<float>> layouts;
    for (const PlaygroundData& data : SwishfallTests::SceneData().Playgrounds) {
        GameObject& playground = Playground(data.Name);
        EXPECT_EQ(playground.PrefabName(), "playground/" + data.Name);
        EXPECT_EQ(playground.GetComponentsInChildren<Hoop>().size(), 1U) << data.Name;
        // The argument true brings inactive objects into the search, which is needed here because
        // the booster starts switched off.
        const auto boosters = playground.GetComponentsInChildren<BoosterTrigger>(true);
        ASSERT_EQ(boosters.size(), 1U) << data.Name;
        EXPECT_FALSE(boosters[0]->Owner().ActiveSelf()) << "offered only when the match chooses";
        int solid = 0;
        int fences = 0;
        for (Collider* c : playground.GetComponentsInChildren<Collider>(true)) {
            const int layer = c->Owner().Layer();
            // Triggers are checked for their own layer and then skipped, so they count neither as
            // solid parts nor as fences.
            if (c->IsTrigger()) {
                EXPECT_EQ(layer, MatchLayers::TRIGGERS) << data.Name << " " << c->Owner().Name();
                continue;
            }
            EXPECT_TRUE(layer == MatchLayers::PLAYGROUND || layer == MatchLayers::FENCE)
                << data.Name << " " << c->Owner().Name();
            EXPECT_EQ(c->AttachedRigidbody(), nullptr) << "a playground does not move";
            (layer == MatchLayers::FENCE ? fences : solid) += 1;
        }
        EXPECT_GE(solid, 8) << data.Name << ": floor, walls, ceiling, rim, board and obstacles";
        EXPECT_GE(fences, 1) << data.Name << ": something for the ghost booster to pass";
        std::vector<float> layout;
        for (const auto& part : data.Obstacles) {
            layout.insert(layout.end(), {part.Position.x, part.Position.y});
        }
        layouts.insert(layout);
        GameObject::Destroy(playground);
        engine.RunFrames(1);
    }
    EXPECT_EQ(layouts.size(), SwishfallTests::SceneData().Playgrounds.size()) << "the playgrounds differ";
}

// The searches by type must return the very objects that the duel description points to, so code
// that finds a unit or camera through the scene and code that is handed the description work on
// the same ones.
TEST_F(PlaygroundTest, TheDuelSceneHoldsBothUnitsTheirBallsAndOnlyTheFollowCamera) {
    const auto duel = BuildDuel();
    using DevUtilities::Extensions::FindComponentOfType;
    EXPECT_EQ(FindComponentOfType<Swishfall::Core::Basketball::Player>(scene), duel.Player.Unit);
    EXPECT_EQ(FindComponentOfType<Swishfall::Core::Basketball::Bot>(scene), duel.Bot.Unit);
    EXPECT_EQ(FindComponentOfType<VirtualCamera>(scene), duel.FollowCamera);
    EXPECT_EQ(duel.Player.Ball->Owner(), nullptr) << "the match initialises the balls";
    EXPECT_EQ(duel.Player.Ball->GetTransform().Owner().Layer(), MatchLayers::PLAYER_BALL);
    EXPECT_EQ(duel.Bot.Ball->GetTransform().Owner().Layer(), MatchLayers::BOT_BALL);
    EXPECT_EQ(duel.Player.Ball->Body().Mass(), 1.0F);
    EXPECT_EQ(duel.Player.Unit->Owner().Layer(), MatchLayers::PLAYER_UNIT);
    EXPECT_EQ(duel.Bot.Unit->Owner().Layer(), MatchLayers::BOT_UNIT);
    EXPECT_EQ(&duel.Player.Unit->Ball(), duel.Player.Ball);
    EXPECT_LT(duel.Player.Unit->Transform().Position().x, duel.Bot.Unit->Transform().Position().x)
        << "the player stands left";
}

// On every playground some drag from the player's starting spot scores, so a level can be won without a
// lucky bounce off the bot.
TEST_F(PlaygroundTest, EveryPlaygroundCanBeScoredFromThePlayersSpot) {
    // The duel is built once and the player stays for all courts, while playground and hoop are
    // replaced on each pass. The throws use a separate ball, and it is the only one the hoop is
    // given, so the duel's own balls cannot count as goals.
    const auto duel = BuildDuel();
    auto* player = dynamic_cast<Swishfall::Core::Basketball::Player*>(duel.Player.Unit);
    player->Initialize(runner);
    GameObject& ballObject = Swishfall::Core::Scenes::BuildBall(
        scene, nullptr, SwishfallTests::SceneData().Duel.Ball, Swishfall::Core::Scenes::UnitSide::Player);
    Ball& ball = *ballObject.GetComponent<Ball>();
    for (const PlaygroundData& data : SwishfallTests::SceneData().Playgrounds) {
        GameObject& playground = Playground(data.Name);
        Hoop& hoop = *playground.GetComponentInChildren<Hoop>();
        hoop.Initialize({&ball});
        int goals = 0;
        // The handler writes to a local counter of this pass, so the hoop must be gone before the
        // pass ends, which the Destroy and the frame at the bottom see to.
        hoop.OnBall.Subscribe([&goals](Ball&) { ++goals; });
        // 50 steps of 0.02 give the player one second to settle on this court before throw
        // positions are taken.
        for (int i = 0; i < 50; ++i) {
            scene.Physics().Simulate(0.02F);
        }
        bool scored = false;
        // Searches from the strongest throw down to a tension of about 0.3, and for each tension
        // from 45 to 135 degrees in steps of 3, which makes 31 angles. The first goal ends both
        // loops, so the counter needs no reset between attempts.
        for (float tension = 1.0F; tension > 0.25F && !scored; tension -= 0.05F) {
            for (float angle = 45.0F; angle <= 135.0F && !scored; angle += 3.0F) {
                const Vector2 d(std::cos(angle * Mathf::DEG2RAD), std::sin(angle * Mathf::DEG2RAD));
                // The throw vector's length grows with tension: 14 at full tension, 10 at 0.5.
                const float k = 6.0F + 8.0F * tension;
                // The aim is set before the throw position is read, so that the position belongs
                // to this drag and not to the previous one.
                player->SetAimDirection(d, tension, Vector3(d * k));
                const Vector3 from = player->ThrowPosition();
                // The ball is switched off while it is moved, and its velocity and spin are
                // cleared afterwards, so nothing from the last attempt carries over into this
                // throw.
                ballObject.SetActive(false);
                ballObject.GetTransform().SetPosition({from.x, from.y, 0});
                ballObject.SetActive(true);
                ball.ResetVelocity();
                ball.Body().SetAngularVelocity(Vector3::Zero());
                ball.Throw(Vector3(d * k));
                // An attempt gets at most 200 steps of 0.02, four simulated seconds, and stops
                // early on a goal.
                for (int step = 0; step < 200 && goals == 0; ++step) {
                    scene.Physics().Simulate(0.02F);
                }
                scored = goals > 0;
            }
        }
        EXPECT_TRUE(scored) << data.Name;
        GameObject::Destroy(playground);
        engine.RunFrames(1);
    }
}

}  // namespace

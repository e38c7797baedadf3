/*
 * Runs scripts against a real engine with a small built screen and a store in memory, with no game
 * behind them. The fixture fills an AutomationContext with pointers and callbacks, and Run passes
 * it to RunScript and collects the exit code and both output streams. Tests then compare these
 * with the screen, the frame count and the clock. A script is parsed as a whole before its first
 * command runs, so a malformed line stops even the good lines above it. The second fixture adds
 * named values that scripts can check and wait for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonWriter.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TempDirectory.h"
#include "platform/render/Bitmap.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

using namespace Swishfall::App;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

// A small test screen: a counter and a button that adds one, and a panel that appears a second after start.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // The engine is declared before the frontend because the frontend is constructed from it;
    // members are built in this order and destroyed in reverse.
    Platform::Engine engine;
    Platform::UI::Frontend frontend{engine};
    Platform::MemoryKeyValueStore store;
    // Holds plain pointers to the engine and the store, which are members of this fixture and
    // declared above it.
    AutomationContext context;
    Platform::UI::Text* counter = nullptr;
    Platform::GameObject* laterPanel = nullptr;
    // Counts the clicks that reached the button, so a test can tell that a command did not run
    // without asking the script.
    int count = 0;
    PlatformTests::TempDirectory dir;

    void SetUp() override {
        // Scene 1 gets a builder that does nothing; the objects are made by the code below
        // instead.
        engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        Platform::GameObject& canvas = UIBuilder::CreateCanvas("Canvas", 0);
        Platform::GameObject& screen =
            UIBuilder::CreateWidget(canvas.GetTransform(), "MenuScreen", Layout::Fill());
        counter = &UIBuilder::CreateText(screen.GetTransform(), "Counter",
                                         Layout::At({0.5F, 1.0F}, {0.0F, -200.0F}, {600.0F, 100.0F}), "0",
                                         UIStyle::TITLE_SIZE);
        Platform::UI::Button& add = UIBuilder::CreateButton(
            screen.GetTransform(), "Add", Layout::Centre({400.0F, 160.0F}), UIStyle::PRIMARY, "加一");
        // The shown text and the count change together, so "expect Counter text" and the checks on
        // count look at the same clicks.
        add.OnClick.AddListener([this] { counter->SetText(std::to_string(++count)); });
        Platform::GameObject& later = UIBuilder::CreateWidget(
            screen.GetTransform(), "Later", Layout::Centre({300.0F, 100.0F}, {0.0F, -400.0F}));
        UIBuilder::CreateImage(later.GetTransform(), "Back", Layout::Fill(), UIStyle::SECONDARY, 24.0F);
        later.SetActive(false);
        // The delay runs on engine time, so the panel appears once about 60 frames have run and no
        // test has to sleep. Capturing the reference by reference binds to the GameObject itself,
        // not to the local name, so the lambda still works after SetUp returns.
        Platform::Tweening::Tweens::DelayedCall(1.0F, [&later] { later.SetActive(true); });
        laterPanel = &later;
        // Nothing ever shows this one, unlike Later, so waiting for it cannot succeed.
        UIBuilder::CreateWidget(screen.GetTransform(), "Hidden", Layout::Centre({100.0F, 100.0F}))
            .SetActive(false);

        // Callbacks left unset matter too: tickets is dumped as null, and a throw fails for want
        // of a player until a test supplies the aim.
        context.Engine = &engine;
        context.Store = &store;
        context.CurrentState = [] { return std::optional<std::string>("MenuState"); };
        context.Coins = [] { return std::optional<int>(150); };
    }

    struct Result {
        int Code;
        std::string Out;
        std::string Err;
    };
    // Several calls in one test share the engine and the screen, so frames, clicks and the Later
    // delay add up from one script to the next. The name "test.script" is what error messages
    // begin with.
    Result Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunScript(context, in, "test.script", out, err);
        return {code, out.str(), err.str()};
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace

TEST_F(ScriptRunnerTest, ClicksAndExpectationsDriveTheScreen) {
    // Two clicks, one by the path from MenuScreen and one by the bare name, reach the same button
    // and give 2. The wait allows 2 seconds for a panel that needs 1.
    const Result result =
        Run("# a comment, then a blank line\n"
            "\n"
            "expect MenuScreen/Counter text 0\n"
            "click MenuScreen/Add\n"
            "click Add   # the first name may be any object\n"
            "expect Counter text 2\n"
            "expect MenuScreen/Add text 加一\n"
            "expect MenuScreen/Later visible false\n"
            "wait_for MenuScreen/Later 2\n"
            "expect MenuScreen/Later visible true\n");
    EXPECT_EQ(result.Code, 0) << result.Err;
    EXPECT_EQ(count, 2);
}

TEST_F(ScriptRunnerTest, TypingGoesToTheFieldThatHasTheKeyboardAndNeedsOne) {
    // The canvas has order 1, above the test screen at 0, and the field sits well below the
    // centre, away from the Add button.
    Platform::GameObject& form = UIBuilder::CreateCanvas("Form", 1);
    Platform::UI::Image& box = UIBuilder::CreateImage(form.GetTransform(), "Field",
                                                      Layout::Centre({600.0F, 120.0F}, {0.0F, -700.0F}),
                                                      Platform::Color::White(), 24.0F);
    auto& field = box.Owner().AddComponent<Platform::UI::InputField>();
    field.TextComponent = &UIBuilder::CreateText(box.GetTransform(), "Text", Layout::Fill(), "");

    // The field exists but has not been clicked, so typing has nowhere to go and the run ends with
    // code 1.
    const Result unfocused = Run("type 小明\n");
    EXPECT_EQ(unfocused.Code, 1);
    EXPECT_NE(unfocused.Err.find("no text field has the keyboard"), std::string::npos) << unfocused.Err;

    // The click gives the field the keyboard, and each type adds to what is there. The quotes keep
    // the space before Lee.
    const Result typed =
        Run("click Form/Field\ntype 小明\ntype \" Lee\"\nexpect Form/Field text \"小明 Lee\"\n");
    EXPECT_EQ(typed.Code, 0) << typed.Err;
    EXPECT_EQ(field.GetText(), "小明 Lee");
}

TEST_F(ScriptRunnerTest, AFailedExpectationEndsTheRunNamingItsLineAndWhatWasFound) {
    const Result result = Run("frames 2\nexpect MenuScreen/Counter text 5\nclick MenuScreen/Add\n");
    EXPECT_EQ(result.Code, 1);
    EXPECT_NE(result.Err.find("test.script:2"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("expect MenuScreen/Counter text 5"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("found '0'"), std::string::npos) << result.Err;
    EXPECT_EQ(count, 0);  // nothing after the failure ran
}

TEST_F(ScriptRunnerTest, CommandsThatCannotBeDoneFail) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    // The order and the short limits matter, because the cases share one engine. The first waits
    // 0.5 seconds and the second 0.2, which makes 0.7, so Later is still hidden when its wait
    // ends. A further half second before it would let the panel appear and the case would no
    // longer fail.
    const Case cases[] = {
        {"wait_for MenuScreen/Nowhere 0.5\n", "no such element"},
        {"wait_for MenuScreen/Later 0.2\n", "found it hidden"},
        {"click MenuScreen/Hidden\n", "is not visible"},
        {"click Missing\n", "no element at Missing"},
        {"expect MenuScreen/Add visible maybe\n", "expected true or false"},
        {"frames lots\n", "expected a frame count"},
        {"jump 3\n", "unknown command 'jump'"},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.Script);
        EXPECT_EQ(result.Code, 1) << c.Script;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << c.Script << " -> " << result.Err;
    }
}

TEST_F(ScriptRunnerTest, AClickOnACoveredElementFails) {
    // Order 5 puts this canvas above the screen, and Dim fills it, so the pointer meets Dim
    // wherever the button is.
    Platform::GameObject& top = UIBuilder::CreateCanvas("Popup", 5);
    UIBuilder::CreateImage(top.GetTransform(), "Dim", Layout::Fill(), UIStyle::DIM);
    const Result result = Run("click MenuScreen/Add\n");
    EXPECT_EQ(result.Code, 1);
    EXPECT_NE(result.Err.find("covered by Popup/Dim"), std::string::npos) << result.Err;
    EXPECT_EQ(count, 0);
}

TEST_F(ScriptRunnerTest, PointerCommandsUseReferenceCanvasPixels) {
    // The point 540, 960 is the middle of the 1080 by 1920 canvas, where Add is centred. The drag
    // starts there and ends 640 lower, far outside a button 160 high, so it adds nothing to the
    // count.
    const Result result =
        Run("down 540 960\nup\nexpect Counter text 1\ndrag 540 960 540 1600 5\nexpect Counter text "
            "1\nquit\nclick Add\n");
    EXPECT_EQ(result.Code, 0) << result.Err;
    EXPECT_EQ(count, 1);  // a drag is no click, and nothing runs after quit
}

TEST_F(ScriptRunnerTest, DumpScreenshotAndClock) {
    // Taken before the run, so that the clock's jump can be measured against it.
    const Platform::DateTime before = engine.WallClock().Now();
    const std::string dump = (dir / "state.json").string();
    const std::string shot = (dir / "shot.png").string();
    const Result result = Run("click Add\ndump " + dump + "\nscreenshot " + shot + "\nclock +3600\n");
    ASSERT_EQ(result.Code, 0) << result.Err;
    const std::string json = Read(dump);
    EXPECT_NE(json.find("\"state\": \"MenuState\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"coins\": 150"), std::string::npos);
    // A value the context cannot supply is written as null rather than left out.
    EXPECT_NE(json.find("\"tickets\": null"), std::string::npos);
    // Dumped paths start at the canvas, though a script may leave that part off.
    EXPECT_NE(json.find("\"path\": \"Canvas/MenuScreen/Counter\""), std::string::npos);
    EXPECT_NE(json.find("\"text\": \"1\""), std::string::npos);
    EXPECT_NE(json.find("\"rect\": ["), std::string::npos);
    EXPECT_EQ(json.find("Canvas/MenuScreen/Later"), std::string::npos);  // inactive: left out
    std::string error;
    // Loading the file proves it is a readable PNG; what it shows is not checked.
    EXPECT_TRUE(Platform::Bitmap::LoadPng(shot, error)) << error;
    const double moved = (engine.WallClock().Now() - before).TotalSeconds();
    // Real time passes during the run as well, so the bounds leave room around 3600: one second
    // below and 100 above.
    EXPECT_GT(moved, 3599.0);
    EXPECT_LT(moved, 3700.0);
}

TEST_F(ScriptRunnerTest, ANumberOutOfItsRangeFailsTheScriptNamingItsLineBeforeAnythingRuns) {
    struct Case {
        const char* Line;
        const char* Reason;
    };
    const Case cases[] = {
        {"clock +9.2e11",
         "expected seconds, like +3600 (from -315537897600 to 315537897600), found '+9.2e11'"},
        {"seconds 1e300", "expected seconds (from 0 to 3600), found '1e300'"},
        {"frames 1e19", "expected a frame count (a whole number from 0 to 216000), found '1e19'"},
        {"frames -1", "expected a frame count (a whole number from 0 to 216000), found '-1'"},
        {"wait_for MenuScreen/Later nan", "expected seconds (from 0 to 3600), found 'nan'"},
        {"down 540 -inf", "expected a y coordinate (from 0 to 1920 on the reference canvas), found '-inf'"},
        {"drag 540 960 540 1600 1e19",
         "expected a frame count (a whole number from 0 to 216000), found '1e19'"},
        {"expect steady Counter 1e19",
         "expected a frame count (a whole number from 0 to 216000), found '1e19'"},
    };
    for (const Case& c : cases) {
        // The engine is shared by all cases, so the frame count is read afresh for each one.
        const long long framesBefore = engine.GetTime().FrameCount;
        // The bad line is always the third, after a click and five frames that would leave traces
        // if they ran.
        const Result result = Run("click MenuScreen/Add\nframes 5\n" + std::string(c.Line) + "\nclick Add\n");
        EXPECT_EQ(result.Code, 1) << c.Line;
        // The whole error output is compared, final newline included, so nothing else may be
        // printed there.
        EXPECT_EQ(result.Err, "test.script:3: `" + std::string(c.Line) + "` failed: " + c.Reason + "\n");
        EXPECT_EQ(count, 0) << c.Line << ": the lines before it did not run either";
        EXPECT_EQ(engine.GetTime().FrameCount, framesBefore) << c.Line;
    }
}

TEST_F(ScriptRunnerTest, TheClockMovesAnywhereInTheCalendarAndNoFurther) {
    const Platform::DateTime before = engine.WallClock().Now();
    // This is the largest number the parser takes, the length of the whole calendar in seconds. It
    // therefore passes the parser and fails only in the runner, because adding it to today goes
    // past the year 9999.
    const Result result = Run("clock 315537897600\n");
    EXPECT_EQ(result.Code, 1);
    // rfind with position 0 looks only at the start, so 0U means the message begins this way. The
    // time it goes on to print changes with every run and is cut after "20".
    EXPECT_EQ(
        result.Err.rfind("test.script:1: `clock 315537897600` failed: the clock would leave the calendar "
                         "(years 1 to 9999); it reads 20",
                         0),
        0U)
        << result.Err;
    // The allowance of 60 seconds is for the time the test itself takes.
    EXPECT_LT((engine.WallClock().Now() - before).TotalSeconds(), 60.0) << "the clock did not move";

    // Back to the first year and forward to the last, in steps that each stay inside; each run starts
    // again from the system's clock.
    const auto seconds = [](std::int64_t ticks) { return ticks / Platform::TimeSpan::TICKS_PER_SECOND; };
    const std::int64_t now = seconds(Platform::SystemWallClock().Now().Ticks);
    // Added to now, this leaves 60: one minute after the calendar begins. From there, going back
    // 3600 seconds would fall before year 1.
    const std::string toStart = std::to_string(60 - now);
    Result edge = Run("clock " + toStart + "\nclock -3600\n");
    EXPECT_EQ(
        edge.Err.rfind("test.script:2: `clock -3600` failed: the clock would leave the calendar (years 1 "
                       "to 9999); it reads 0001-01-01T00:0",
                       0),
        0U)
        << edge.Err;
    // The refused step changed nothing, and the clock stays where the first command put it after
    // the run has ended.
    EXPECT_EQ(engine.WallClock().Now().Year(), 1);
    // Lands a minute before the last second of 9999, at about 23:58:59, so the expected text stops
    // at "23:5". A further 365 days cannot fit.
    const std::string toEnd = std::to_string(seconds(Platform::DateTime::MaxValue().Ticks) - now - 60);
    edge = Run("clock " + toEnd + "\nclock +31536000\n");
    EXPECT_NE(
        edge.Err.find("test.script:2: `clock +31536000` failed: the clock would leave the calendar (years 1 "
                      "to 9999); it reads 9999-12-31T23:5"),
        std::string::npos)
        << edge.Err;
    EXPECT_EQ(engine.WallClock().Now().Year(), 9999);
}

TEST_F(ScriptRunnerTest, TheStorePrintsAsJson) {
    // The keys are stored in another order than they are printed: the output is sorted with
    // capitals before small letters. Quotes inside a string are escaped, and the Chinese
    // characters are written as they are.
    store.SetInt("CoinsAmount", 150);
    store.SetFloat("volume", 0.5F);
    store.SetString("Username", "小\"明\"");
    std::ostringstream out;
    PrintStore(store, out);
    EXPECT_EQ(out.str(),
              "{\n  \"CoinsAmount\": 150,\n  \"Username\": \"小\\\"明\\\"\",\n  \"volume\": 0.5\n}\n");
}

TEST_F(ScriptRunnerTest, AClickWaitsForItsElementToAppear) {
    const Result result = Run("click MenuScreen/Later\n");
    EXPECT_EQ(result.Code, 0) << result.Err;
    // The panel takes a second to appear, so a click that did not wait for it would have ended
    // well before frame 60.
    EXPECT_GE(engine.GetTime().FrameCount, 60);
}

// Named values: what the game reports, and the stored record.
class ScriptValuesTest : public ScriptRunnerTest {
protected:
    // The base SetUp must come first: it builds the panel and fills the context that these lines
    // add to.
    void SetUp() override {
        ScriptRunnerTest::SetUp();
        store.SetInt("coins_amount", 7);
        store.SetFloat("volume", 0.5F);
        // The value is worked out each time it is asked for, so a script sees the panel change
        // while it waits.
        context.Values.emplace_back(
            "later", [this] { return std::string(laterPanel->ActiveSelf() ? "shown" : "hidden"); });
        // Changes with every frame, which makes it the value that can never be steady.
        context.Values.emplace_back("frame", [this] { return std::to_string(engine.GetTime().FrameCount); });
    }
};

TEST_F(ScriptValuesTest, ValuesAreCheckedAndWaitedFor) {
    // A stored record is read under "store." and its key, and a key that is not there reads
    // "(none)". The ten steady frames end long before the panel's second is up, so the value is
    // still "hidden" throughout.
    const Result result =
        Run("expect value later hidden\n"
            "expect value store.coins_amount 7\n"
            "expect value store.volume 0.5\n"
            "expect value store.missing (none)\n"
            "expect steady later 10\n"
            "wait_until later shown 2\n"
            "expect value later shown\n");
    EXPECT_EQ(result.Code, 0) << result.Err;
    // The 2 seconds allowed would be 120 frames. The panel appears at around frame 60, so staying
    // under 70 shows that the wait did not use up its limit.
    EXPECT_LT(engine.GetTime().FrameCount, 70) << "the wait ends when the value turns";
}

TEST_F(ScriptValuesTest, AValueThatIsNotAsExpectedFailsNamingWhatItRead) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    // The cases run in order on one engine. "expect steady frame" reads '0' first only because the
    // cases before it fail without running a frame. The half second waited after that leaves the
    // panel still hidden, as its message says.
    const Case cases[] = {
        {"expect value later shown\n", "expected later 'shown', found 'hidden'"},
        {"expect value weather sunny\n", "unknown value 'weather'; known: later, frame and store.KEY"},
        {"expect value store.coins_amount 8\n", "found '7'"},
        {"expect steady frame 3\n", "went from '0' to '1' after 1 frames"},
        {"wait_until later gone 0.5\n", "later is 'hidden' after 0.5"},
        {"wait_until weather sunny\n", "unknown value 'weather'"},
        {"throw\n", "this run has no player to aim with"},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.Script);
        EXPECT_EQ(result.Code, 1) << c.Script;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << c.Script << " -> " << result.Err;
    }
}

TEST_F(ScriptValuesTest, AThrowPressesDragsFromThereAndLetsGo) {
    std::vector<std::string> targets;
    // The press is a point on the screen, while AimDrag below returns the movement from that
    // point.
    context.AimPress = [] { return Platform::Vector2{100.0F, 200.0F}; };
    context.AimDrag = [this, &targets](const std::string& target) -> std::optional<Platform::Vector2> {
        if (target == "moon") {
            // Thrown before the name is recorded, so "moon" does not appear in the list checked at
            // the end.
            throw std::invalid_argument("no target 'moon'");
        }
        targets.push_back(target);
        EXPECT_TRUE(engine.GetInput().PrimaryPressed()) << "the drag is asked for while pressing";
        if (target == "booster") {
            // An empty result means the target exists as a name but cannot be thrown at now, which
            // fails the command.
            return std::nullopt;
        }
        return Platform::Vector2{30.0F, 40.0F};
    };
    EXPECT_EQ(Run("throw\n").Code, 0);
    EXPECT_FALSE(engine.GetInput().PrimaryPressed()) << "let go after the throw";
    EXPECT_EQ(Run("throw booster\n").Err,
              "test.script:1: `throw booster` failed: there is no booster to throw at now\n");
    // The pointer was already down when the drag came back empty, so the runner has to let go on
    // failure too.
    EXPECT_FALSE(engine.GetInput().PrimaryPressed());
    // The exception from the callback does not escape from Run; its text becomes the reason for
    // the failed line.
    EXPECT_NE(Run("throw moon\n").Err.find("no target 'moon'"), std::string::npos);
    // Each throw asked for its drag once, and a throw with no target named asked for "hoop".
    EXPECT_EQ(targets, (std::vector<std::string>{"hoop", "booster"}));
}

/*
 * Drives the UI event system with pointer moves and keys and checks which button, focus or game
 * code receives them. Pointer tests use the fixture's Down, Move, Up and Tap in canvas units, 1080
 * by 1920 with y up, while Raycast takes screen points, hence the Screen() conversions. Key tests
 * call OnKey and run a frame before looking at click counters, FocusedButton and the keys passed
 * to OnUnansweredKey. What lies on top decides nearly everything, so the order in which widgets
 * are created matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFixture.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

class EventSystemTest : public PlatformTests::UIFixture {
protected:
    UIEventSystem& Events() { return frontend.Events(); }
};

// Asks, from the game's Update, what the player's input code asks.
class PointerProbe : public Component {
public:
    // One entry for each Update that saw a touch. Down, Move and Up each add one, the release
    // included, so a drag gives three entries and a Tap two.
    std::vector<bool> OverUI;

protected:
    void Update() override {
        if (Input::TouchCount() > 0) {
            OverUI.push_back(UIEventSystem::TryCurrent()->IsPointerOverUI(Input::GetTouch(0).FingerId));
        }
    }
};

}  // namespace

TEST_F(EventSystemTest, AClickReachesTheButtonUnderThePointer) {
    int clicks = 0;
    MakeButton("Play", {540.0F, 960.0F}, &clicks);
    Tap({540.0F, 960.0F});
    EXPECT_EQ(clicks, 1);
    Tap({100.0F, 100.0F});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OnlyAPressAndReleaseOnTheSameButtonWithoutADragClicks) {
    int a = 0;
    int b = 0;
    MakeButton("A", {300.0F, 960.0F}, &a);
    MakeButton("B", {800.0F, 960.0F}, &b);
    // The pointer goes down on A and comes up on B, so neither button has both halves of a click.
    Down({300.0F, 960.0F});
    Move({800.0F, 960.0F});
    Up();
    EXPECT_EQ(a + b, 0);

    // A small wobble is still a click.
    Down({300.0F, 960.0F});
    // The pointer moves 6 units across and 2 up, about 6.3 in all, which must stay below the
    // distance that starts a drag.
    Move({306.0F, 962.0F});
    Up();
    EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, ButtonsThatCannotBePressedDoNot) {
    // Block puts the button into the state under test. It is a plain function pointer, so the
    // lambdas in the table cannot capture anything and get the button and its canvas as arguments.
    struct Case {
        const char* Name;
        void (*Block)(Button&, GameObject& canvas);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }},
        {"component disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }},
        {"group not interactable",
         [](Button&, GameObject& c) { c.AddComponent<CanvasGroup>().Interactable = false; }},
        {"event system disabled",
         [](Button&, GameObject&) { UIEventSystem::TryCurrent()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // Every case gets its own canvas, so a disabled group or button cannot affect the next
        // one.
        GameObject& local = UIBuilder::CreateCanvas(std::string("Canvas ") + c.Name, 1);
        int clicks = 0;
        Button& button = UIBuilder::CreateButton(local.GetTransform(), "B", Layout::Centre({300.0F, 200.0F}),
                                                 UIStyle::PRIMARY, "B");
        button.OnClick.AddListener([&clicks] { ++clicks; });
        c.Block(button, local);
        // The button is centred on the canvas, so (540, 960) is its middle and only the blocked
        // state can stop the click.
        Tap({540.0F, 960.0F});
        EXPECT_EQ(clicks, 0) << c.Name;
        // Undoes the last case, which switches off the event system shared by the whole fixture;
        // for the others it changes nothing.
        UIEventSystem::TryCurrent()->SetEnabled(true);
        // The listener refers to this pass's clicks, so the button has to be gone before the
        // variable goes out of scope.
        GameObject::Destroy(local);
        engine.RunFrames(1);
    }
}

TEST_F(EventSystemTest, ThePressedButtonShrinksAndDarkensUntilReleased) {
    Button& button = MakeButton("B", {540.0F, 960.0F}, nullptr);
    auto* rect = button.Owner().GetComponent<RectTransform>();
    auto* image = button.Owner().GetComponent<Image>();
    Down({540.0F, 960.0F});
    EXPECT_TRUE(button.IsPressed());
    // The press shows in VisualScale and StateTint, which the release puts back to 1.
    EXPECT_FLOAT_EQ(rect->VisualScale, 0.95F);
    EXPECT_LT(image->StateTint.r, 1.0F);
    Up();
    EXPECT_FLOAT_EQ(rect->VisualScale, 1.0F);
    EXPECT_FLOAT_EQ(image->StateTint.r, 1.0F);
}

TEST_F(EventSystemTest, APressThatBeganOnTheUIStaysOnItForTheGame) {
    auto& probe = GameObject::Create("Probe").AddComponent<PointerProbe>();
    MakeButton("B", {540.0F, 300.0F}, nullptr);
    // The answer is settled where the finger goes down and kept until it is released: all three
    // entries are true although the last two are at y 1500, away from the button.
    Down({540.0F, 300.0F});
    Move({540.0F, 1500.0F});  // dragged up into the play area
    Up();
    EXPECT_EQ(probe.OverUI, (std::vector<bool>{true, true, true}));

    probe.OverUI.clear();
    Down({540.0F, 1500.0F});
    Move({540.0F, 300.0F});  // starting in the play area keeps it the game's, even over a button
    Up();
    EXPECT_EQ(probe.OverUI, (std::vector<bool>{false, false, false}));

    probe.OverUI.clear();
    // With the event system off no press belongs to the UI, even one right on the button. The two
    // entries are the tap's down and up.
    Events().SetEnabled(false);
    Tap({540.0F, 300.0F});
    EXPECT_EQ(probe.OverUI, (std::vector<bool>{false, false}));
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePointer) {
    Image& back = UIBuilder::CreateImage(Root(), "Back", Layout::Centre({600.0F, 600.0F}), Color::White());
    // Front is created after Back under the same parent, so it is drawn over it and is hit first.
    Image& front = UIBuilder::CreateImage(Root(), "Front", Layout::Centre({300.0F, 300.0F}), Color::White());
    const Vector2 middle = Screen({540.0F, 960.0F});
    EXPECT_EQ(Events().Raycast(middle), &front.Owner());
    // x is 790 here. Back spans 240 to 840 and Front only 390 to 690, so this point meets Back
    // alone.
    EXPECT_EQ(Events().Raycast(Screen({540.0F + 250.0F, 960.0F})), &back.Owner());

    // A graphic that is no raycast target is passed over, and the one behind it is hit.
    front.RaycastTarget = false;
    EXPECT_EQ(Events().Raycast(middle), &back.Owner());
    front.RaycastTarget = true;

    // The sorting order of 10 puts this canvas above the fixture's, whatever the order inside
    // either.
    GameObject& top = UIBuilder::CreateCanvas("Top", 10);
    Image& cover = UIBuilder::CreateImage(top.GetTransform(), "Cover", Layout::Fill(), Color::Clear());
    EXPECT_EQ(Events().Raycast(middle), &cover.Owner());  // transparent, but it still takes the pointer
    // The group lets the pointer through everything under it, so Cover no longer counts and Front
    // is hit again.
    top.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    EXPECT_EQ(Events().Raycast(middle), &front.Owner());
    top.SetActive(false);
    back.Owner().SetActive(false);
    // Front is still active, but 790 lies beyond its right edge at 690, so nothing is left to hit.
    EXPECT_EQ(Events().Raycast(Screen({540.0F + 250.0F, 960.0F})), nullptr);
}

TEST_F(EventSystemTest, AMaskClipsThePointerToo) {
    GameObject& viewport = UIBuilder::CreateWidget(Root(), "Viewport", Layout::Centre({400.0F, 400.0F}));
    viewport.AddComponent<RectMask>();
    Image& tall = UIBuilder::CreateImage(viewport.GetTransform(), "Tall", Layout::Centre({300.0F, 1200.0F}),
                                         Color::White());
    EXPECT_EQ(Events().Raycast(Screen({540.0F, 960.0F})), &tall.Owner());
    // y is 1410. The image reaches from 360 to 1560, but the mask cuts it to 760 to 1160, so the
    // point misses. The viewport has no graphic of its own to be hit instead.
    EXPECT_EQ(Events().Raycast(Screen({540.0F, 960.0F + 450.0F})), nullptr);
}

TEST_F(EventSystemTest, DisablingMidPressLetsTheButtonGoWithoutAClick) {
    int clicks = 0;
    Button& button = MakeButton("B", {540.0F, 960.0F}, &clicks);
    Down({540.0F, 960.0F});
    // Disabling must release the held button at once, without waiting for Up. The Up that follows
    // falls in the disabled time, and enabling again must not turn it into a late click.
    Events().SetEnabled(false);
    EXPECT_FALSE(button.IsPressed());
    Up();
    Events().SetEnabled(true);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, AButtonDestroyedWhilePressedIsForgotten) {
    int clicks = 0;
    Button& button = MakeButton("B", {540.0F, 960.0F}, &clicks);
    Down({540.0F, 960.0F});
    // The event system still holds this button as the pressed one. The frame completes the
    // destruction, so Up must not reach for an object that is gone.
    GameObject::Destroy(button.Owner());
    engine.RunFrames(1);
    Up();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheBackKeyPressesTheAnsweringButtonOnTop) {
    int screenBack = 0;
    int popupClose = 0;
    int popupTake = 0;
    // AnswersBack marks the button that Escape and Back press. Take, further down, does not set it
    // and so is never pressed by a key.
    MakeButton("ScreenBack", {200.0F, 1700.0F}, &screenBack).AnswersBack = true;
    std::vector<KeyCode> unanswered;
    Events().OnUnansweredKey.AddListener([&unanswered](KeyCode key) { unanswered.push_back(key); });
    auto press = [this](KeyCode key) {
        Events().OnKey(key);
        engine.RunFrames(1);
    };

    press(KeyCode::Escape);
    EXPECT_EQ(screenBack, 1);

    // A popup over the screen: its backdrop covers the screen's button, and its own close answers.
    GameObject& popup = UIBuilder::CreateWidget(Root(), "Popup", Layout::Fill());
    // Created before the popup's buttons, so it lies under them but over ScreenBack.
    UIBuilder::CreateImage(popup.GetTransform(), "Dim", Layout::Fill(), UIStyle::DIM);
    Button& take = UIBuilder::CreateButton(popup.GetTransform(), "Take", Layout::Centre({300.0F, 120.0F}),
                                           UIStyle::PRIMARY, "Take");
    take.OnClick.AddListener([&popupTake] { ++popupTake; });
    Button& close =
        UIBuilder::CreateButton(popup.GetTransform(), "Close",
                                Layout::Centre({120.0F, 120.0F}, {300.0F, 500.0F}), UIStyle::SECONDARY, "x");
    close.OnClick.AddListener([&popupClose] { ++popupClose; });
    close.AnswersBack = true;
    press(KeyCode::Back);
    EXPECT_EQ(popupClose, 1);
    EXPECT_EQ(screenBack, 1);
    EXPECT_EQ(popupTake, 0);

    // Its close not interactable: the popup has no back, and the screen under it must not hear it.
    close.SetInteractable(false);
    press(KeyCode::Escape);
    EXPECT_EQ(screenBack, 1);
    EXPECT_EQ(popupClose, 1);
    // Checked with ASSERT because the next line reads the first element. The only entry is the
    // Escape that the popup left unanswered; the earlier two keys were answered and not reported.
    ASSERT_EQ(unanswered.size(), 1U);
    EXPECT_EQ(unanswered[0], KeyCode::Escape);

    // Other keys go on unanswered, and nothing answers while the UI is disabled.
    press(KeyCode::F12);
    popup.SetActive(false);
    // While disabled, the system neither answers Escape nor reports it: the list below stays at
    // two, the first Escape and F12. With the popup hidden, ScreenBack is uncovered and answers
    // the last Escape.
    Events().SetEnabled(false);
    press(KeyCode::Escape);
    Events().SetEnabled(true);
    EXPECT_EQ(screenBack, 1);
    ASSERT_EQ(unanswered.size(), 2U);
    EXPECT_EQ(unanswered[1], KeyCode::F12);
    press(KeyCode::Escape);
    EXPECT_EQ(screenBack, 2);
}

TEST_F(EventSystemTest, EnterAndSpacePressTheConfirmingButtonElseGoOn) {
    int restarts = 0;
    int skips = 0;
    Button& restart = MakeButton("Restart", {540.0F, 960.0F}, &restarts);
    restart.AnswersConfirm = true;
    MakeButton("Skip", {540.0F, 700.0F}, &skips);
    std::vector<KeyCode> unanswered;
    Events().OnUnansweredKey.AddListener([&unanswered](KeyCode key) { unanswered.push_back(key); });
    // Return and Space each press Restart, which makes two. Escape finds no button with
    // AnswersBack and goes on; Skip sets neither flag and is left alone.
    for (const KeyCode key : {KeyCode::Return, KeyCode::Space, KeyCode::Escape}) {
        Events().OnKey(key);
        engine.RunFrames(1);
    }
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(unanswered, std::vector<KeyCode>{KeyCode::Escape});

    // Nothing to confirm: Space goes on, to whatever throws with it.
    restart.AnswersConfirm = false;
    Events().OnKey(KeyCode::Space);
    engine.RunFrames(1);
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(unanswered, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Space}));
}

TEST_F(EventSystemTest, TabAndTheArrowsMoveAFocusThatEnterPresses) {
    int left = 0;
    int right = 0;
    int below = 0;
    int confirms = 0;
    // Left and Right share the top row, Below is under Left, and Confirm is at the bottom under
    // Right. The reading order is Left, Right, Below, Confirm.
    MakeButton("Left", {300.0F, 1400.0F}, &left);
    MakeButton("Right", {780.0F, 1400.0F}, &right);
    MakeButton("Below", {300.0F, 900.0F}, &below);
    MakeButton("Confirm", {780.0F, 400.0F}, &confirms).AnswersConfirm = true;
    std::vector<KeyCode> unanswered;
    Events().OnUnansweredKey.AddListener([&unanswered](KeyCode key) { unanswered.push_back(key); });
    auto press = [&](KeyCode key) {
        Events().OnKey(key);
        engine.RunFrames(1);
    };
    auto focusedName = [&]() -> std::string {
        const Button* focused = Events().FocusedButton();
        return focused != nullptr ? focused->Owner().Name() : "-";
    };

    // No focus yet: Enter keeps answering the confirm button.
    press(KeyCode::Return);
    EXPECT_EQ(confirms, 1);
    press(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "Left");
    press(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "Right");
    // Two steps back from Right: the first reaches Left, the second wraps round to Confirm.
    press(KeyCode::BackTab);
    press(KeyCode::BackTab);
    EXPECT_EQ(focusedName(), "Confirm") << "Shift+Tab wraps to the last in reading order";
    // Right is straight above Confirm at x 780. Below is nearer in height but off to the side, so
    // the button in line wins.
    press(KeyCode::Up);
    EXPECT_EQ(focusedName(), "Right");
    press(KeyCode::Up);
    EXPECT_EQ(focusedName(), "Right") << "at the edge the focus stays";
    press(KeyCode::Left);
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "Below");
    // With a focus, Enter and Space both press the focused button, so below counts two and
    // confirms stays at one.
    press(KeyCode::Return);
    press(KeyCode::Space);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(confirms, 1);
    // The Up that could not move the focus was used up too; an arrow at the edge is not passed on
    // to the game.
    EXPECT_TRUE(unanswered.empty());

    // While the arrows aim they are the game's, and the focus stays.
    Events().ArrowsAim = [] { return true; };
    press(KeyCode::Up);
    EXPECT_EQ(focusedName(), "Below");
    EXPECT_EQ(unanswered, std::vector<KeyCode>{KeyCode::Up});

    // The pointer takes over: no focus, and Enter is the confirm button's again.
    Tap({780.0F, 1400.0F});
    EXPECT_EQ(right, 1);
    EXPECT_EQ(focusedName(), "-");
    press(KeyCode::Return);
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(below, 2);
}

TEST_F(EventSystemTest, UncoveredButtonsTakeTheFocusLockedOnesToo) {
    int under = 0;
    MakeButton("Under", {540.0F, 960.0F}, &under);
    int lockedClicks = 0;
    // Locked and Off share one counter, since neither may ever be clicked.
    Button& locked = MakeButton("Locked", {540.0F, 400.0F}, &lockedClicks);
    locked.SetInteractable(false);
    Button& off = MakeButton("Off", {900.0F, 400.0F}, &lockedClicks);
    off.SetEnabled(false);
    // A popup's backdrop over the first.
    UIBuilder::CreateImage(Root(), "Backdrop", Layout::Centre({600.0F, 600.0F}), Color::Black());
    int closes = 0;
    Button& close = MakeButton("Close", {540.0F, 1600.0F}, &closes);
    // Reading order: the close button at the top, then the locked pair's row; never the covered one.
    std::vector<Button*> ring;
    // Three buttons can take the focus, so the fourth Tab shows that the ring closes at the first
    // one.
    for (int i = 0; i < 4; ++i) {
        Events().OnKey(KeyCode::Tab);
        engine.RunFrames(1);
        ring.push_back(Events().FocusedButton());
    }
    EXPECT_EQ(ring, (std::vector<Button*>{&close, &locked, &off, &close}));
    Events().OnKey(KeyCode::Return);
    engine.RunFrames(1);
    EXPECT_EQ(closes, 1);

    // Pressing a locked one does what a tap does: nothing, and the key is still the focus's.
    std::vector<KeyCode> unanswered;
    Events().OnUnansweredKey.AddListener([&unanswered](KeyCode key) { unanswered.push_back(key); });
    Events().OnKey(KeyCode::Up);
    engine.RunFrames(1);
    EXPECT_EQ(Events().FocusedButton(), &close) << "nothing lies above it";
    // Under is nearer below Close, but the backdrop covers it, so the focus goes past it to
    // Locked.
    Events().OnKey(KeyCode::Down);
    engine.RunFrames(1);
    ASSERT_EQ(Events().FocusedButton(), &locked);
    Events().OnKey(KeyCode::Return);
    Tap({540.0F, 400.0F});
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_TRUE(unanswered.empty());
    EXPECT_EQ(under, 0);

    // Under a group that blocks interaction (its screen going), it loses the focus for good. (The tap
    // took the focus away.)
    EXPECT_EQ(Events().FocusedButton(), nullptr);
    for (int i = 0; i < 3; ++i) {
        // The three keys are given with no frame between them and each still counts: Close,
        // Locked, Off.
        Events().OnKey(KeyCode::Tab);
    }
    engine.RunFrames(1);
    ASSERT_EQ(Events().FocusedButton(), &off);
    // A group that blocks interaction takes the focus away, unlike SetInteractable or SetEnabled
    // on the button itself, which leave it focusable.
    auto& group = off.Owner().AddComponent<CanvasGroup>();
    group.Interactable = false;
    // The focus is dropped in this frame. Making the group interactable again must not bring it
    // back.
    engine.RunFrames(1);
    group.Interactable = true;
    engine.RunFrames(1);
    EXPECT_EQ(Events().FocusedButton(), nullptr);
}

TEST_F(EventSystemTest, AFocusedButtonDestroyedWithItsScreenLeavesNoFocus) {
    int clicks = 0;
    GameObject& screen =
        UIBuilder::CreateImage(Root(), "Screen", Layout::Centre({1080.0F, 1920.0F}), Color::White()).Owner();
    Button& button = UIBuilder::CreateButton(screen.GetTransform(), "Inside",
                                             Layout::Centre({200.0F, 100.0F}), UIStyle::PRIMARY, "Inside");
    button.OnClick.AddListener([&clicks] { ++clicks; });
    Events().OnKey(KeyCode::Tab);
    engine.RunFrames(1);
    ASSERT_EQ(Events().FocusedButton(), &button);
    // Only the parent is destroyed; the button goes with it, and the focus must not be left
    // pointing at it.
    GameObject::Destroy(screen);
    engine.RunFrames(1);
    EXPECT_EQ(Events().FocusedButton(), nullptr);
    // Nothing left to focus or press: the keys go on.
    std::vector<KeyCode> unanswered;
    Events().OnUnansweredKey.AddListener([&unanswered](KeyCode key) { unanswered.push_back(key); });
    Events().OnKey(KeyCode::Return);
    Events().OnKey(KeyCode::Tab);
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(unanswered, (std::vector<KeyCode>{KeyCode::Return, KeyCode::Tab}));
}

// A list taller than its view: the arrows and Tab reach the rows out of view, and the view scrolls to
// show the one that takes the focus; under a popup, only the popup's buttons are on offer.
TEST_F(EventSystemTest, TheFocusReachesRowsOutOfAScrollViewAndScrollsThemIn) {
    GameObject& viewport = UIBuilder::CreateWidget(Root(), "Viewport", Layout::Centre({800.0F, 1000.0F}));
    viewport.AddComponent<RectMask>();
    UIBuilder::CreateImage(viewport.GetTransform(), "Back", Layout::Fill(), Color(1, 1, 1, 0.2F));
    constexpr int ROWS = 8;
    // Stretched across the view and hung from its top edge, 250 * 8 = 2000 units high in a view of
    // 1000, so only four rows fit at once.
    GameObject& content = UIBuilder::CreateWidget(
        viewport.GetTransform(), "Content",
        {{0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 0.0F}, {0.0F, 250.0F * ROWS}});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.Content = content.GetComponent<RectTransform>();
    std::vector<Button*> rows;
    // Row i hangs 250 * i below the content's top, so the last one covers 1750 to 2000 and ends at
    // the content's lower edge.
    for (int i = 0; i < ROWS; ++i) {
        const std::string name = "Row" + std::to_string(i);
        rows.push_back(&UIBuilder::CreateButton(
            content.GetTransform(), name.c_str(),
            Layout::At({0.5F, 1.0F}, {0.0F, -250.0F * static_cast<float>(i)}, {600.0F, 250.0F}),
            UIStyle::PRIMARY, name));
    }
    engine.RunFrames(1);

    for (int i = 0; i < ROWS; ++i) {
        // With no focus yet the first Down lands on Row0, and each later one moves a row further,
        // even to rows the mask hides.
        Events().OnKey(KeyCode::Down);
        engine.RunFrames(1);
        ASSERT_EQ(Events().FocusedButton(), rows[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0F) << "the last row is in view";
    // Back to the top by Tab, round the ring: the view follows to the first row.
    Events().OnKey(KeyCode::Tab);
    engine.RunFrames(1);
    EXPECT_EQ(Events().FocusedButton(), rows[0]);
    // The position runs from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0F);
    Events().OnKey(KeyCode::Return);
    engine.RunFrames(1);

    // A popup over the whole view: neither the rows in view nor those beyond it take the focus.
    UIBuilder::CreateImage(Root(), "Backdrop", Layout::Fill(), Color::Black());
    Button& close = MakeButton("Close", {540.0F, 1700.0F}, nullptr);
    engine.RunFrames(1);
    // The row that had the focus is covered now and loses it without any key.
    EXPECT_EQ(Events().FocusedButton(), nullptr);
    for (int i = 0; i < 3; ++i) {
        Events().OnKey(KeyCode::BackTab);
        engine.RunFrames(1);
        EXPECT_EQ(Events().FocusedButton(), &close);
    }
    // Rows under the popup are not on offer, so moving the focus must not scroll the list either.
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0F);
}

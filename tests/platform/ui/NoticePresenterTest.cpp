/*
 * Drives the notice through whole engine frames and checks its timing by reading the opacity of
 * its card. The tests show a notice, run a stretch of time derived from the presenter's own
 * constants, then look at IsShowing and the alpha, so they hold if those constants are retuned
 * within reason. The last two tests cover touches passing through and a scene change.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NoticePresenter.h"

using Platform::UI::NoticePresenter;

namespace {

class NoticePresenterTest : public PlatformTests::UIFixture {
protected:
    // Frames of 1/60 s for `seconds`.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0F + 0.5F)); }
    // Reads the card's CanvasGroup directly, so the notice must already have built a card that
    // carries one.
    float CardAlpha(NoticePresenter& notice) {
        return notice.Card()->GetComponent<Platform::UI::CanvasGroup>()->Alpha;
    }
};

}  // namespace

TEST_F(NoticePresenterTest, ShowsForAFewSecondsFadingInAndOut) {
    NoticePresenter notice;
    engine.RunFrames(1);
    EXPECT_FALSE(notice.IsShowing());
    notice.Show("进度未保存 · Progress not saved", "磁盘已满 · The disk is full");
    EXPECT_TRUE(notice.IsShowing());
    EXPECT_EQ(notice.Title(), "进度未保存 · Progress not saved");
    EXPECT_EQ(notice.Detail(), "磁盘已满 · The disk is full");
    engine.RunFrames(1);
    EXPECT_GT(CardAlpha(notice), 0.0F);
    EXPECT_LT(CardAlpha(notice), 1.0F);
    RunSeconds(1.0F);
    EXPECT_FLOAT_EQ(CardAlpha(notice), 1.0F);
    // Together with the second already run, this ends half a fade before the end, so the card is
    // still up but partly transparent.
    RunSeconds(NoticePresenter::SHOW_SECONDS - 1.0F - NoticePresenter::FADE_SECONDS * 0.5F);
    EXPECT_TRUE(notice.IsShowing());
    EXPECT_LT(CardAlpha(notice), 1.0F);
    RunSeconds(NoticePresenter::FADE_SECONDS);
    EXPECT_FALSE(notice.IsShowing());
}

TEST_F(NoticePresenterTest, ShowingAgainStartsItsTimeOverAtFullStrength) {
    NoticePresenter notice;
    notice.Show("one", "first");
    RunSeconds(NoticePresenter::SHOW_SECONDS - 0.5F);
    notice.Show("two", "second");
    engine.RunFrames(1);
    // One frame after a first Show the alpha is below 1, so a full 1 here proves the second Show
    // skips the fade-in.
    EXPECT_FLOAT_EQ(CardAlpha(notice), 1.0F);
    EXPECT_EQ(notice.Title(), "two");
    RunSeconds(NoticePresenter::SHOW_SECONDS - 1.0F);
    EXPECT_TRUE(notice.IsShowing());
    RunSeconds(1.0F);
    EXPECT_FALSE(notice.IsShowing());
}

// The notice takes no touches: a button under it is still pressed.
TEST_F(NoticePresenterTest, DoesNotBlockWhatLiesUnderIt) {
    NoticePresenter notice;
    int clicks = 0;
    MakeButton("Under", {540.0F, 1145.0F}, &clicks);
    notice.Show("进度未保存 · Progress not saved", "磁盘已满 · The disk is full");
    RunSeconds(0.5F);
    ASSERT_TRUE(notice.IsShowing());
    Tap({540.0F, 1145.0F});
    EXPECT_EQ(clicks, 1);
}

TEST_F(NoticePresenterTest, SurvivesASceneLoad) {
    NoticePresenter notice;
    notice.Show("one", "first");
    // The fixture registers index 1, so the scene to switch to needs its own index.
    engine.Scenes().Register(2, "other", [](Platform::Scene&) {});
    engine.Scenes().LoadScene(2);
    engine.RunFrames(2);
    EXPECT_TRUE(notice.IsShowing());
    RunSeconds(NoticePresenter::SHOW_SECONDS);
    EXPECT_FALSE(notice.IsShowing());
}

/*
 * Drives a screen cover through its fades frame by frame and checks its opacity, whether it is
 * active and which callbacks fire. The fixture loads an empty scene, creates the fader and
 * collects the callbacks' texts in one log, so that both their order and their absence can be
 * compared. Midpoints and ends of a fade are reached by counting frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/gui/ScreenFader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

using Swishfall::Services::ScreenFader;

namespace {

class ScreenFaderTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    // Built from `engine`, so it must stay declared after it.
    Platform::Tweening::TweenManager tweens{engine};
    ScreenFader* fader = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        fader = &ScreenFader::Create(0.3F);
    }
    // 1/60 s frames; 18 make one fade.
    void Run(int frames) { engine.RunFrames(frames); }
    bool CoverActive() const { return fader->CoverImage().Owner().ActiveSelf(); }
    std::function<void()> Note(const char* text) {
        return [this, text] { log.emplace_back(text); };
    }
};

}  // namespace

TEST_F(ScreenFaderTest, StartsCoveredAndUncoversInAboutAThirdOfASecond) {
    EXPECT_TRUE(fader->IsFaded());
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0F);
    EXPECT_TRUE(CoverActive());
    fader->FadeOut(Note("out"));
    EXPECT_FALSE(fader->IsFaded());  // at once, not at the end
    // 9 of 18 frames are half the fade. The tolerance of 0.03 is just over half of one frame's
    // step, 1/18.
    Run(9);
    EXPECT_NEAR(fader->Alpha(), 0.5F, 0.03F);
    EXPECT_TRUE(log.empty());
    Run(10);
    EXPECT_EQ(log, std::vector<std::string>{"out"});
    EXPECT_FALSE(CoverActive());
}

TEST_F(ScreenFaderTest, ARequestForTheStateItIsInIsIgnored) {
    fader->FadeIn(Note("in while covered"));
    fader->FadeOut(Note("out"));
    Run(30);
    // This call marks the screen as faded at once, so the next one is refused while the fade still
    // runs, and its callback never fires.
    fader->FadeIn(Note("in"));
    fader->FadeIn(Note("second in"));
    Run(30);
    EXPECT_EQ(log, (std::vector<std::string>{"out", "in"}));
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0F);
}

TEST_F(ScreenFaderTest, TurningBackCutsTheFadeShortAndFadesFromWhereItWas) {
    fader->FadeOut(Note("out"));
    Run(9);
    const float midway = fader->Alpha();
    fader->FadeIn(Note("in"));
    Run(1);
    EXPECT_GT(fader->Alpha(), midway);
    EXPECT_TRUE(CoverActive());
    // 17 of 18 frames with the one above: a fade shortened to the half left to cover would have
    // ended by now.
    Run(16);
    EXPECT_LT(fader->Alpha(), 1.0F);  // a full duration from the current opacity
    Run(2);
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0F);
    Run(30);
    EXPECT_EQ(log, std::vector<std::string>{"in"});  // the cut fade-out never reports
    EXPECT_TRUE(CoverActive());
}

TEST_F(ScreenFaderTest, FadesIgnoreSlowMotionAndWorkWithoutACallback) {
    engine.GetTime().TimeScale = 0.25F;
    fader->FadeOut();
    // At quarter speed 19 frames count for less than five, so a finished fade shows that it runs
    // on unscaled time.
    Run(19);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.0F);
    EXPECT_FALSE(CoverActive());
}

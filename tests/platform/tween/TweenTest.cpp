#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace Platform::Tweening;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens{engine};
    float value = 0.0F;

    void SetUp() override {
        engine.Scenes().Register(1, "test", [](Scene&) {});
        engine.Scenes().LoadScene(1);
    }

    ValueTween<float>& To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }
    // Frames of exactly 0.1 s.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(0.1);
        }
    }
};

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0F), 0.0F) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0F), 1.0F, 1e-6F) << e;
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25F), 0.25F);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8F), 1.0F);  // the overshoot popups use
}

TEST_F(TweenTest, RunsFromTheValueAtItsStartToTheEnd) {
    std::vector<std::string> log;
    To(10.0F, 1.0F).SetEase(Ease::Linear).OnComplete([&] { log.push_back("done"); });
    value = 2.0F;  // changed before the tween starts: it starts from here
    Run(5);
    EXPECT_NEAR(value, 2.0F + 8.0F * 0.5F, 1e-3F);
    Run(4);
    EXPECT_TRUE(log.empty());
    Run(2);
    EXPECT_FLOAT_EQ(value, 10.0F);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_EQ(tweens.ActiveCount(), 0U);
}

TEST_F(TweenTest, LoopsRestartYoyoAndCarryOn) {
    struct Case {
        LoopType Type;
        float AtOneAndHalf;  // value 1.5 loops in (0 -> 1 per loop, linear)
        float AtEnd;         // after two loops
    };
    const Case cases[] = {
        {LoopType::Restart, 0.5F, 1.0F}, {LoopType::Yoyo, 0.5F, 0.0F}, {LoopType::Incremental, 1.5F, 2.0F}};
    for (const Case& c : cases) {
        value = 0.0F;
        Tween& tween = To(1.0F, 1.0F).SetEase(Ease::Linear).SetLoops(2, c.Type);
        tween.Advance(0.0F);
        tween.Advance(1.5F);
        EXPECT_NEAR(value, c.AtOneAndHalf, 1e-4F) << static_cast<int>(c.Type);
        tween.Advance(1.0F);
        EXPECT_NEAR(value, c.AtEnd, 1e-4F) << static_cast<int>(c.Type);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0.0F;
    float real = 0.0F;
    Tweens::Float(0.0F, 1.0F, 1.0F, [&](const float& v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(0.0F, 1.0F, 1.0F, [&](const float& v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    engine.GetTime().TimeScale = 0.25F;
    Run(5);
    EXPECT_NEAR(real, 0.5F, 1e-3F);
    EXPECT_NEAR(scaled, 0.125F, 1e-3F);
}

TEST_F(TweenTest, LateTweensRunAfterLateUpdate) {
    class Reader : public Component {
    public:
        explicit Reader(float& v, std::vector<float>& seen) : _v(v), _seen(seen) {}

    protected:
        void LateUpdate() override { _seen.push_back(_v); }

    private:
        float& _v;
        std::vector<float>& _seen;
    };
    std::vector<float> seen;
    GameObject::Create("reader").AddComponent<Reader>(value, seen);
    To(1.0F, 0.2F).SetEase(Ease::Linear).SetUpdate(UpdatePhase::Late);
    Run(3);
    // LateUpdate always sees the value the tween had at the end of the frame before.
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_FLOAT_EQ(seen[0], 0.0F);
    EXPECT_NEAR(seen[1], 0.5F, 1e-3F);
    EXPECT_NEAR(seen[2], 1.0F, 1e-3F);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    int completed = 0;
    int killed = 0;
    TweenHandle plain = To(10.0F, 1.0F)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { ++completed; })
                            .OnKill([&] { ++killed; })
                            .Handle();
    Run(4);
    const float where = value;
    plain.Kill();
    Run(3);
    EXPECT_FLOAT_EQ(value, where);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(plain.IsActive());
    plain.Kill(true);  // already over: nothing
    EXPECT_EQ(completed, 0);

    TweenHandle finishing = To(20.0F, 1.0F).OnComplete([&] { ++completed; }).Handle();
    finishing.Kill(true);
    EXPECT_FLOAT_EQ(value, 20.0F);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsObject) {
    GameObject& object = GameObject::Create("target");
    bool completed = false;
    Tween& tween = Tweens::DOScale(object.GetTransform(), 2.0F, 1.0F).OnComplete([&] { completed = true; });
    TweenHandle handle = tween.Handle();
    Run(3);
    GameObject::Destroy(object);
    Run(20);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DelayAndDelayedCall) {
    int calls = 0;
    Tweens::DelayedCall(0.35F, [&] { ++calls; });
    To(1.0F, 0.1F).SetDelay(0.3F).SetEase(Ease::Linear);
    Run(3);
    EXPECT_NEAR(value, 0.0F, 0.01F);
    EXPECT_EQ(calls, 0);
    Run(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(value, 1.0F);
}

TEST_F(TweenTest, SequencePlaysItsItemsInOrder) {
    std::vector<std::string> log;
    float other = 0.0F;
    Sequence& sequence = Tweens::CreateSequence();
    sequence.Append(To(1.0F, 1.0F).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("middle at " + std::to_string(static_cast<int>(value * 10))); })
        .Append(Tweens::Float(0.0F, 2.0F, 1.0F, [&](const float& v) { other = v; }).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_EQ(tweens.ActiveCount(), 1U);  // the sequence drives its items
    Run(1);
    Run(15);
    EXPECT_FLOAT_EQ(value, 1.0F);
    EXPECT_NEAR(other, 1.2F, 1e-3F);
    Run(6);
    EXPECT_FLOAT_EQ(other, 2.0F);
    EXPECT_EQ(log, (std::vector<std::string>{"middle at 10", "done"}));
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    TweenHandle second;
    To(1.0F, 0.1F).OnComplete([&] { second = To(5.0F, 0.1F).SetEase(Ease::Linear).Handle(); });
    Run(1);
    EXPECT_TRUE(second.IsActive());
    Run(2);
    EXPECT_FLOAT_EQ(value, 5.0F);
    EXPECT_EQ(tweens.ActiveCount(), 0U);
}

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkDispatcher.h"

using namespace Platform;
using namespace Platform::Sdk;

TEST(SdkDispatcherTest, TimersRunInRealTimeInOrderAndNeverInTheAskingFrame) {
    Engine engine;
    SdkDispatcher dispatcher(engine);
    engine.GetTime().TimeScale = 0.0F;  // a paused game does not hold the services back
    std::vector<std::string> ran;
    dispatcher.After(0.0, [&] { ran.emplace_back("zero"); });
    dispatcher.After(0.1, [&] { ran.emplace_back("a"); });
    dispatcher.After(0.1, [&] { ran.emplace_back("b"); });
    const auto cancelled = dispatcher.After(0.05, [&] { ran.emplace_back("cancelled"); });
    dispatcher.Cancel(cancelled);

    engine.RunFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"zero"});
    engine.RunFrames(4);  // 5/60 s < 0.1 s
    EXPECT_EQ(ran.size(), 1U);
    engine.RunFrames(1);  // 6/60 s
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "a", "b"}));
    EXPECT_EQ(dispatcher.PendingTimers(), 0U);
}

TEST(SdkDispatcherTest, ATimerAskedForDuringAFrameWaitsForTheNextOne) {
    Engine engine;
    SdkDispatcher dispatcher(engine);
    int frameOfSecond = 0;
    dispatcher.After(0.0,
                     [&] { dispatcher.After(0.0, [&] { frameOfSecond = engine.GetTime().FrameCount; }); });
    engine.RunFrames(3);
    EXPECT_EQ(frameOfSecond, 2);
}

TEST(SdkDispatcherTest, PostsFromAnotherThreadRunOnTheMainThread) {
    Engine engine;
    SdkDispatcher dispatcher(engine);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { dispatcher.Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    engine.RunFrames(1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST(SdkDispatcherTest, PendingWorkIsDroppedWithTheDispatcher) {
    Engine engine;
    bool ran = false;
    {
        SdkDispatcher dispatcher(engine);
        dispatcher.After(0.0, [&] { ran = true; });
        dispatcher.Post([&] { ran = true; });
    }
    engine.RunFrames(2);
    EXPECT_FALSE(ran);
}

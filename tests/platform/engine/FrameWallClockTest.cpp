#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameWallClock.h"

using namespace Platform;

namespace {
const DateTime START = *DateTime::ParseIso("2026-03-01T09:30:00");

// Within a tick of `seconds` after START: the frames' 1/60 s are not whole ticks.
void ExpectAfterStart(DateTime now, double seconds) {
    EXPECT_LE(std::llabs((now - START).Ticks - TimeSpan::FromSeconds(seconds).Ticks), 1) << now.ToIsoString();
}
}  // namespace

TEST(FrameWallClockTest, MovesWithTheFramesOnlyWhateverTheGamesSpeed) {
    Engine engine;
    engine.RunFrames(30);
    auto clock = std::make_shared<FrameWallClock>(START, engine.GetTime());
    engine.SetWallClock(clock);
    EXPECT_EQ(engine.WallClock().Now(), START) << "counted from when it was made, not from the first frame";
    engine.RunFrames(60);
    ExpectAfterStart(engine.WallClock().Now(), 1.0);
    // Slow motion stretches game time, never the date.
    engine.GetTime().TimeScale = 0.25F;
    engine.RunFrames(120);
    ExpectAfterStart(engine.WallClock().Now(), 3.0);
    clock->Advance(TimeSpan::FromHours(-2.0));
    ExpectAfterStart(engine.WallClock().Now(), 3.0 - 7200.0);
}

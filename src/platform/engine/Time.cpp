/*
 * Forwards each call to the TimeState of whichever engine is current, keeping no copy, so a value
 * set here is what the next read returns until something else changes it.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {
TimeState& Now() {
    return Engine::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return Now().DeltaTime;
}
float Time::UnscaledDeltaTime() {
    return Now().UnscaledDeltaTime;
}
double Time::Elapsed() {
    return Now().Elapsed;
}
double Time::UnscaledElapsed() {
    return Now().UnscaledElapsed;
}
double Time::FixedElapsed() {
    return Now().FixedElapsed;
}
float Time::TimeScale() {
    return Now().TimeScale;
}
void Time::SetTimeScale(float scale) {
    // With this argument order NaN also becomes 0, because the comparison with it is false.
    Now().TimeScale = std::max(0.0F, scale);
}
float Time::FixedDeltaTime() {
    return Now().FixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step above zero, so dividing by it or counting steps with it stays
    // finite.
    Now().FixedDeltaTime = std::max(0.0001F, seconds);
}
int Time::FrameCount() {
    return Now().FrameCount;
}
int Time::TargetFrameRate() {
    return Now().TargetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    // Stored as given, negative values included; the initial value is -1.
    Now().TargetFrameRate = fps;
}
bool Time::InFixedTimeStep() {
    return Now().InFixedTimeStep;
}

}  // namespace Platform

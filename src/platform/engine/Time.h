#pragma once

namespace Platform {

// Game time stretches with the time scale; unscaled time follows the frames' real durations. Fixed steps
// are counted in game time. During a fixed step DeltaTime() is the fixed step.
struct TimeState {
    double Elapsed = 0.0;
    double UnscaledElapsed = 0.0;
    double FixedElapsed = 0.0;
    float DeltaTime = 0.0F;
    float UnscaledDeltaTime = 0.0F;
    float TimeScale = 1.0F;
    float FixedDeltaTime = 0.02F;
    float MaximumDeltaTime = 1.0F / 3.0F;
    int FrameCount = 0;
    int TargetFrameRate = -1;
    bool InFixedTimeStep = false;
};

// Reads and writes the time of the current engine.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Elapsed();
    static double UnscaledElapsed();
    static double FixedElapsed();
    static float TimeScale();
    // Negative values are clamped to 0.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedTimeStep();
};

}  // namespace Platform

/*
 * Steps looping, blending and one-shot motions through time and hands each one's current number to
 * its pose function. The setters only change state; LateUpdate then runs Advance, which moves the
 * phases, weights and progress, and Apply, which calls the poses. One name may be given to several
 * entries: setting it reaches all of them, while GetBool and Weight answer from the first added.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Platform {

void Animator::AddTrigger(std::string name, float seconds, Pose pose) {
    // The floor of a millisecond keeps the division in Advance away from zero. Progress starts at
    // 1 and Playing at false, so the motion rests until SetTrigger.
    _triggers.push_back({std::move(name), std::max(seconds, 1e-3F), std::move(pose)});
}

void Animator::AddBool(std::string name, float blendSeconds, Pose pose, bool initial) {
    const float weight = initial ? 1.0F : 0.0F;
    // The weight starts at its target, so an initially true bool shows at full weight without
    // blending in.
    _bools.push_back({std::move(name), std::max(blendSeconds, 0.0F), std::move(pose), initial, weight});
}

void Animator::AddLoop(float periodSeconds, Pose pose) {
    _loops.push_back({std::max(periodSeconds, 1e-3F), std::move(pose)});
}

void Animator::SetBool(std::string_view name, bool value) {
    bool found = false;
    for (Bool& b : _bools) {
        if (b.Name == name) {
            b.Value = value;
            found = true;
        }
    }
    if (!found) {
        Unknown(name);
    }
}

bool Animator::GetBool(std::string_view name) const {
    for (const Bool& b : _bools) {
        if (b.Name == name) {
            return b.Value;
        }
    }
    return false;
}

void Animator::SetTrigger(std::string_view name) {
    bool found = false;
    for (Trigger& t : _triggers) {
        if (t.Name == name) {
            t.Progress = 0.0F;
            t.Playing = true;
            found = true;
        }
    }
    if (!found) {
        Unknown(name);
    }
}

bool Animator::IsPlaying(std::string_view trigger) const {
    return std::any_of(_triggers.begin(), _triggers.end(),
                       [trigger](const Trigger& t) { return t.Name == trigger && t.Playing; });
}

float Animator::Weight(std::string_view name) const {
    for (const Bool& b : _bools) {
        if (b.Name == name) {
            return b.Weight;
        }
    }
    return 0.0F;
}

void Animator::Unknown(std::string_view name) const {
    if (std::find(_reported.begin(), _reported.end(), name) == _reported.end()) {
        _reported.emplace_back(name);
        Log::Warning("The animator on '" + Owner().Name() + "' has no parameter '" + std::string(name) + "'");
    }
}

void Animator::Advance(float seconds) {
    for (Loop& loop : _loops) {
        // Only the fraction is kept: phase 0.9 plus 0.3 s of a 1.5 s period is 1.1, which wraps to
        // 0.1.
        loop.Phase = std::fmod(loop.Phase + seconds / loop.Period, 1.0F);
    }
    for (Bool& b : _bools) {
        const float target = b.Value ? 1.0F : 0.0F;
        if (b.BlendSeconds <= 0.0F) {
            b.Weight = target;
        } else {
            const float step = seconds / b.BlendSeconds;
            // The target caps the step: with a 0.5 s blend, a 0.1 s frame adds 0.2, so 0.9 ends at
            // 1, not 1.1.
            b.Weight =
                b.Weight < target ? std::min(target, b.Weight + step) : std::max(target, b.Weight - step);
        }
    }
    for (Trigger& t : _triggers) {
        if (t.Playing) {
            t.Progress = std::min(1.0F, t.Progress + seconds / t.Seconds);
        }
    }
}

void Animator::Apply() {
    for (Loop& loop : _loops) {
        if (loop.Motion) {
            loop.Motion(loop.Phase);
        }
    }
    for (Bool& b : _bools) {
        if (b.Motion) {
            b.Motion(b.Weight);
        }
    }
    for (Trigger& t : _triggers) {
        if (t.Playing && t.Motion) {
            t.Motion(t.Progress);
        }
        // The last pose (progress 1) is applied once, then the motion rests.
        if (t.Progress >= 1.0F) {
            // Reached without a Motion too, so a trigger that has no pose still finishes.
            t.Playing = false;
        }
    }
}

void Animator::LateUpdate() {
    Advance(Time::UnscaledDeltaTime());
    Apply();
}

}  // namespace Platform

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {

// A small procedural animation controller: named bool and trigger parameters, each driving motions the
// game registers as pose functions. A trigger plays its motions once from the start (firing it again
// restarts them); a bool blends its motions' weight towards 1 while true and towards 0 while false; a
// loop runs all the time. Poses are applied after Update, in real time, loops first, then bools, then
// triggers, so each motion should own the transforms it moves. Unknown parameter names are logged once.
class Animator final : public Component {
public:
    // Receives the motion's progress: 0..1 over a trigger's play, the weight 0..1 of a bool, the phase
    // 0..1 of a loop.
    using Pose = std::function<void(float)>;

    void AddTrigger(std::string name, float seconds, Pose pose);
    void AddBool(std::string name, float blendSeconds, Pose pose, bool initial = false);
    void AddLoop(float periodSeconds, Pose pose);

    void SetBool(std::string_view name, bool value);
    // False for an unknown name.
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);

    // While a trigger's motion plays.
    bool IsPlaying(std::string_view trigger) const;
    // A bool motion's current weight; 0 for an unknown name.
    float Weight(std::string_view name) const;

    // Applies every pose as it stands, without moving time (a freshly dressed showcase shows its pose at
    // once).
    void Apply();

protected:
    void LateUpdate() override;

private:
    struct Trigger {
        std::string Name;
        float Seconds;
        Pose Motion;
        float Progress = 1.0F;
        bool Playing = false;
    };
    struct Bool {
        std::string Name;
        float BlendSeconds;
        Pose Motion;
        bool Value;
        float Weight;
    };
    struct Loop {
        float Period;
        Pose Motion;
        float Phase = 0.0F;
    };

    void Advance(float seconds);
    void Unknown(std::string_view name) const;

    std::vector<Trigger> _triggers;
    std::vector<Bool> _bools;
    std::vector<Loop> _loops;
    mutable std::vector<std::string> _reported;
};

}  // namespace Platform

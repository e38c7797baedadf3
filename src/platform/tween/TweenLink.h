#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform::Tweening {

class Tween;

// Kills, without completing, the tweens linked to its object when the object is destroyed.
class TweenLink final : public Component {
public:
    TweenLink() = default;
    // An object destroyed while inactive never runs OnDestroy; its tweens still stop.
    ~TweenLink() override { KillAll(false); }
    TweenLink(const TweenLink&) = delete;
    TweenLink& operator=(const TweenLink&) = delete;

    void Add(std::weak_ptr<Tween> tween);
    // Kills every live tween linked here now.
    void KillAll(bool complete = false);

protected:
    void OnDestroy() override { KillAll(false); }

private:
    std::vector<std::weak_ptr<Tween>> _tweens;
};

}  // namespace Platform::Tweening

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace Platform::Tweening {

// Tweens and callbacks laid out on one timeline, played as one tween (with its own ease, loops and phase).
// Appended tweens leave the manager: the sequence drives them.
class Sequence final : public Tween {
public:
    Sequence();

    // After everything so far.
    Sequence& Append(Tween& tween);
    // Alongside the last appended item.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float at, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

protected:
    void Apply(float eased, int loopIndex) override;

private:
    struct Item {
        float Start = 0.0F;
        std::shared_ptr<Tween> Child;
        std::function<void()> Callback;
        bool Called = false;
    };

    void Place(float at, Tween& tween);
    void Grow(float end);

    std::vector<Item> _items;
    float _lastStart = 0.0F;
    float _length = 0.0F;
    int _lastLoop = -1;
    float _lastTime = -1.0F;
};

}  // namespace Platform::Tweening

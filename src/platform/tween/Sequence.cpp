/*
 * Plays tweens and callbacks from one timeline. The building methods store items with a start time
 * and stretch the duration; Apply then turns eased progress into a time and walks the items in the
 * order they were added, not by start time.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"

namespace Platform::Tweening {

Sequence::Sequence() : Tween(0.0F) {
    // The base default, OutQuad, would bend the whole timeline on top of the children's own eases.
    SetEase(Ease::Linear);
}

void Sequence::Grow(float end) {
    _length = std::max(_length, end);
    SetDuration(_length);
}

void Sequence::Place(float at, Tween& tween) {
    // Taken before the removal, which may drop the last other reference to the tween.
    std::shared_ptr<Tween> child = tween.shared_from_this();
    if (TweenManager* manager = TweenManager::TryCurrent()) {
        manager->Remove(tween);
    }
    _items.push_back({at, child, {}, false});
    // The child's length is read once, here: a delay or loops set on it afterwards do not lengthen
    // the sequence.
    Grow(at + child->TotalDuration());
}

Sequence& Sequence::Append(Tween& tween) {
    _lastStart = _length;
    Place(_length, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    // Appending 2 s and 1 s and then joining 3 s gives starts 0, 2 and 2 and a length of 5. Insert
    // does not move this start, but AppendInterval does, so a join after an interval begins with
    // the interval.
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    Place(std::max(0.0F, at), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    _lastStart = _length;
    Grow(_length + std::max(0.0F, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_length, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    _items.push_back({std::max(0.0F, at), nullptr, std::move(callback), false});
    Grow(at);
    return *this;
}

void Sequence::Apply(float eased, int loopIndex) {
    // A new loop may run its callbacks again, and the reset time lets its first sample at 0 or
    // later count as forwards.
    if (loopIndex != _lastLoop) {
        _lastLoop = loopIndex;
        _lastTime = -1.0F;
        for (Item& item : _items) {
            item.Called = false;
        }
    }
    const float time = eased * _length;
    const bool forwards = time >= _lastTime;
    _lastTime = time;
    // By index: a callback may append to this sequence.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].Child) {
            std::shared_ptr<Tween> child = _items[i].Child;
            // A child whose start lies ahead gets a negative time, which Sample ignores until the
            // child has started.
            child->Sample(time - _items[i].Start);
        } else if (forwards && !_items[i].Called && time >= _items[i].Start) {
            // Marked before the call so that a nested pass cannot run it twice. The callback is
            // copied because appending may reallocate the items while it runs.
            _items[i].Called = true;
            std::function<void()> callback = _items[i].Callback;
            if (callback) {
                callback();
            }
        }
    }
}

}  // namespace Platform::Tweening

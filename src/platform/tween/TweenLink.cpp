/*
 * Holds weak references to an object's tweens and kills those still alive on request.
 */
#include "platform/tween/TweenLink.h"

#include "platform/tween/Tween.h"

namespace Platform::Tweening {

void TweenLink::Add(std::weak_ptr<Tween> tween) {
    // Ended tweens are dropped on each add, so the list does not grow without bound on a
    // long-lived object.
    std::erase_if(_tweens, [](const std::weak_ptr<Tween>& t) {
        const auto live = t.lock();
        return !live || !live->IsActive();
    });
    _tweens.push_back(std::move(tween));
}

void TweenLink::KillAll(bool complete) {
    // Moved out first, because a kill callback may link a new tween and change the list during the
    // loop; that new tween is not killed by this pass.
    const std::vector<std::weak_ptr<Tween>> tweens = std::move(_tweens);
    _tweens.clear();
    for (const auto& weak : tweens) {
        if (const auto tween = weak.lock()) {
            tween->Kill(complete);
        }
    }
}

}  // namespace Platform::Tweening

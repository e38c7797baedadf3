#pragma once

#include <functional>

namespace Swishfall::Services {

// Covers (FadeIn) and uncovers (FadeOut) the whole display. A request for the state the fader is already in,
// or moving towards, is ignored and its callback never runs.
class IScreenFader {
public:
    virtual ~IScreenFader() = default;
    virtual void FadeIn(std::function<void()> onComplete = {}) = 0;
    virtual void FadeOut(std::function<void()> onComplete = {}) = 0;

protected:
    IScreenFader() = default;
    IScreenFader(const IScreenFader&) = default;
    IScreenFader& operator=(const IScreenFader&) = default;
};

}  // namespace Swishfall::Services

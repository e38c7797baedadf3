#include "platform/sdk/TimedAdPresenter.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Platform::Sdk {

TimedAdPresenter::TimedAdPresenter(SdkDispatcher& dispatcher, double seconds)
    : _dispatcher(dispatcher), _seconds(seconds > 0.0 ? seconds : 0.0) {}

TimedAdPresenter::~TimedAdPresenter() {
    for (SdkDispatcher::TimerId id : _timers) {
        _dispatcher.Cancel(id);
    }
}

void TimedAdPresenter::Present(const AdPresentation& /*presentation*/, AdPresentationCallbacks callbacks) {
    if (callbacks.Displayed) {
        callbacks.Displayed();
    }
    auto closed = std::move(callbacks.Closed);
    // The id is only known once After returns, so the timer finds its own entry through a shared slot.
    auto self = std::make_shared<SdkDispatcher::TimerId>(0);
    *self = _dispatcher.After(_seconds, [this, self, closed = std::move(closed)] {
        std::erase(_timers, *self);
        if (closed) {
            closed(true);
        }
    });
    _timers.push_back(*self);
}

}  // namespace Platform::Sdk

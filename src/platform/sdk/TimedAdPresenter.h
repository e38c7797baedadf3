#pragma once

#include <vector>

#include "platform/sdk/IAdPresenter.h"
#include "platform/sdk/SdkDispatcher.h"

namespace Platform::Sdk {

// The headless presenter: an advert is displayed at once and watched to its end after a set number of
// real-time seconds.
class TimedAdPresenter final : public IAdPresenter {
public:
    static constexpr double DEFAULT_SECONDS = 1.0;

    explicit TimedAdPresenter(SdkDispatcher& dispatcher, double seconds = DEFAULT_SECONDS);
    ~TimedAdPresenter() override;
    TimedAdPresenter(const TimedAdPresenter&) = delete;
    TimedAdPresenter& operator=(const TimedAdPresenter&) = delete;

    void Present(const AdPresentation& presentation, AdPresentationCallbacks callbacks) override;
    double Seconds() const { return _seconds; }

private:
    SdkDispatcher& _dispatcher;
    double _seconds;
    std::vector<SdkDispatcher::TimerId> _timers;
};

}  // namespace Platform::Sdk

#include "core/match/offers/Offer.h"

#include <algorithm>
#include <utility>

namespace Swishfall::Core::Offers {

Offer::Offer(std::unique_ptr<Core::Timer> timer,
             DevUtilities::ScriptableVariables::DateTimeVariable& timeVariable, OfferType type,
             const Platform::IWallClock& clock)
    : _type(type), _timer(std::move(timer)), _timeVariable(timeVariable), _clock(clock) {
    _complete = _timer->OnComplete.SubscribeScoped([this] { Expire(); });
}

Offer::~Offer() = default;

void Offer::Apply() {
    Apply(DURATION_SECONDS);
}

void Offer::Apply(std::int32_t seconds) {
    if (_isActive) {
        _timer->Stop();
        OnDisable(*this);
    }
    _isActive = true;
    _timer->Start(seconds);
    _timeVariable.SetValue(_clock.Now().AddSeconds(seconds));
    OnEnable(*this);
}

void Offer::ApplyIfStillActive() {
    const Platform::DateTime end = _timeVariable.Value();
    const Platform::DateTime now = _clock.Now();
    if (!(now < end)) {
        return;
    }
    // No booster runs longer than one period: an end further ahead was stored while the clock was fast, and
    // once the clock is set back it would keep the booster for as long as the clock was off. Apply stores
    // the shortened end, so the record agrees with the countdown.
    const std::int64_t seconds =
        std::min<std::int64_t>((end - now).Ticks / Platform::TimeSpan::TICKS_PER_SECOND, DURATION_SECONDS);
    if (seconds > 0) {
        Apply(static_cast<std::int32_t>(seconds));
    }
}

void Offer::Expire() {
    _isActive = false;
    OnDisable(*this);
}

}  // namespace Swishfall::Core::Offers

#include "ui/screens/offers/OfferTimerViewModel.h"

#include <cstdint>
#include <cstdio>

#include "core/match/Timer.h"
#include "core/match/offers/Offer.h"

namespace Swishfall::UI::ViewModels {

OfferTimerViewModel::OfferTimerViewModel(Core::Offers::Offer& offer) : _offer(&offer) {
    _enable = _offer->OnEnable.SubscribeScoped([this](Core::Offers::Offer&) { OnEnable(); });
    _disable = _offer->OnDisable.SubscribeScoped([this](Core::Offers::Offer&) { OnDisable(); });
}

OfferTimerViewModel::~OfferTimerViewModel() {
    Dispose();
}

std::string OfferTimerViewModel::FormatLeftTime(Platform::TimeSpan left) {
    const auto total = static_cast<std::int64_t>(left.TotalSeconds());
    const std::int64_t minutes = (total / 60) % 60;
    const std::int64_t seconds = total % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds));
    return text;
}

void OfferTimerViewModel::OnEnable() {
    IsActive.SetValue(true);
    // The standard duration, also for a resumed booster: the next tick shows the true time left.
    Text.SetValue("4:00");
    if (!_tick.IsActive()) {
        _tick = _offer->Timer().OnClockTick.SubscribeScoped([this] { OnTimerTick(); });
    }
}

void OfferTimerViewModel::OnDisable() {
    _tick.Reset();
    IsActive.SetValue(false);
}

void OfferTimerViewModel::OnTimerTick() {
    Text.SetValue(FormatLeftTime(_offer->Timer().LeftTime()));
}

void OfferTimerViewModel::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    _enable.Reset();
    _disable.Reset();
    // A tick after the screen is gone must not reach this view model.
    _tick.Reset();
}

}  // namespace Swishfall::UI::ViewModels

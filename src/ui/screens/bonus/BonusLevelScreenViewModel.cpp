/*
 * Feeds the bonus overlay: the clock text is rewritten on each timer tick, coins and score are
 * passed through as live properties, and the name is read once at construction.
 */
#include "ui/screens/bonus/BonusLevelScreenViewModel.h"

#include <cstdio>

#include "core/match/Timer.h"
#include "meta/record/Storage.h"

namespace Swishfall::UI::ViewModels {

BonusLevelScreenViewModel::BonusLevelScreenViewModel(
    Services::Storage& storage, Core::Timer& timer,
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& score)
    : PlayerName(storage.Username.Value()), _storage(storage), _score(score), _timer(timer) {
    _tick = _timer.OnClockTick.SubscribeScoped([this] { OnTimerTick(); });
}

BonusLevelScreenViewModel::~BonusLevelScreenViewModel() {
    Dispose();
}

// Negative time counts as zero and single digits are padded: 7 gives "00:07", -2 gives "00:00".
std::string BonusLevelScreenViewModel::FormatSeconds(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "00:%02lld", static_cast<long long>(seconds < 0 ? 0 : seconds));
    return text;
}

DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::int32_t>& BonusLevelScreenViewModel::Coins() {
    return _storage.CoinsAmount;
}

void BonusLevelScreenViewModel::OnTimerTick() {
    TimerText.SetValue(FormatSeconds(static_cast<std::int64_t>(_timer.LeftTime().TotalSeconds())));
}

// The tick handler captures this object, so the subscription must end before it goes; the
// destructor calls this too.
void BonusLevelScreenViewModel::Dispose() {
    _tick.Reset();
}

}  // namespace Swishfall::UI::ViewModels

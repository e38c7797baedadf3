#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/DateTime.h"
#include "toolkit/runtime/analytics/IAnalytics.h"
#include "toolkit/runtime/analytics/IDesignEvent.h"
#include "toolkit/runtime/events/EventsObserver.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Level events over the analytics SDK, and the producer of the game-loop events: a start raises "Start"
// with ("LevelStart", level number text), a completion "Win" with ("LevelComplete", ...), a failure "Fail"
// with ("LevelFail", ...). Progression events carry the parts "World", the level number and "Phase" and the
// custom fields level_cycle_number, level_number, level_position and level_type (start) or level_time
// (complete, fail: whole seconds since the last start). Completion and failure reuse the last start's
// values; before any start they send the initial ones, with the time counted from construction.
class AnalyticsEvents final : public IAnalytics, public IDesignEvent {
public:
    AnalyticsEvents();

    void SendLevelCompletedEvent() override;
    void SendLevelStartEvent(std::int32_t levelNumber, std::int32_t cycleNumber, std::int32_t levelIndex,
                             const std::string& levelType) override;
    void SendLevelFailedEvent() override;
    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;

private:
    std::int32_t TimeForLevel() const;
    void SendEnd(bool completed);

    std::int32_t _levelNumber = 0;
    std::int32_t _levelIndex = 0;
    std::int32_t _cycleNumber = 0;
    std::string _levelType;
    Platform::DateTime _startedLvlTime;
    ObserverTrigger _onLevelStart;
    ObserverTrigger _onLevelFailed;
    ObserverTrigger _onLevelCompleted;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

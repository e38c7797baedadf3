/*
 * Turns each level call into an observer event, a progression event of the analytics SDK and a log
 * line. SendLevelStartEvent stores the level's values and start time in members, and SendEnd,
 * shared by completion and failure, reads them back, so a start has to come first for an end to
 * describe the right level. Design events use none of this state and go straight to the SDK.
 * Without services only the SDK call is skipped; the level triggers and log lines still go out.
 */
#include "toolkit/runtime/analytics/AnalyticsEvents.h"

#include <algorithm>
#include <limits>

#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// Null when there is no environment or it has no services; the senders then leave out the SDK
// call.
Platform::Sdk::AnalyticsSdk* Analytics() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    return environment != nullptr && environment->Services != nullptr ? &environment->Services->Analytics()
                                                                      : nullptr;
}

}  // namespace

// The start time is set here so that TimeForLevel has a base from the beginning. An empty trigger
// after these adds silences only the observer event, not the SDK or the log.
AnalyticsEvents::AnalyticsEvents() : _levelType("Regular"), _startedLvlTime(ToolkitEnvironment::Now()) {
    EventsObserver& observer = EventsObserver::Instance();
    _onLevelStart = observer.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Start));
    _onLevelFailed = observer.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Fail));
    _onLevelCompleted = observer.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Win));
}

// Whole seconds since the stored start, with the fraction cut off: 90.7 seconds give 90. The clamp
// turns a negative span, as when the clock was set back by 5 seconds, into 0, and caps a huge one
// at the 32-bit maximum so that the cast cannot overflow.
std::int32_t AnalyticsEvents::TimeForLevel() const {
    const std::int64_t seconds =
        (ToolkitEnvironment::Now() - _startedLvlTime).Ticks / Platform::TimeSpan::TICKS_PER_SECOND;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}

void AnalyticsEvents::SendLevelStartEvent(std::int32_t levelNumber, std::int32_t cycleNumber,
                                          std::int32_t levelIndex, const std::string& levelType) {
    _levelNumber = levelNumber;
    _cycleNumber = cycleNumber;
    _levelIndex = levelIndex;
    _levelType = levelType;
    if (_onLevelStart) {
        _onLevelStart("LevelStart", std::to_string(_levelNumber));
    }
    // Taken after the trigger has returned, so time spent inside that call does not count towards
    // the level.
    _startedLvlTime = ToolkitEnvironment::Now();
    if (Platform::Sdk::AnalyticsSdk* analytics = Analytics()) {
        analytics->AddProgressionEvent(Platform::Sdk::ProgressionStatus::Start, "World",
                                       std::to_string(_levelNumber), "Phase",
                                       {{"level_cycle_number", _cycleNumber},
                                        {"level_number", _levelNumber},
                                        {"level_position", _levelIndex},
                                        {"level_type", _levelType}});
    }
    TarvoGamesLoger::DebugLog("LevelStart level = " + std::to_string(_levelNumber) +
                              " cycle = " + std::to_string(_cycleNumber) +
                              " index = " + std::to_string(_levelIndex) + " type = " + _levelType);
}

// The flag picks the trigger, its text and the SDK status together. For a failed level 7 the
// trigger gets "LevelFail" and "7", and the SDK gets the Fail status with the same number.
void AnalyticsEvents::SendEnd(bool completed) {
    const ObserverTrigger& trigger = completed ? _onLevelCompleted : _onLevelFailed;
    if (trigger) {
        trigger(completed ? "LevelComplete" : "LevelFail", std::to_string(_levelNumber));
    }
    // Read once, so the SDK and the log report the same figure; it includes any time spent in the
    // trigger call above.
    const std::int32_t time = TimeForLevel();
    if (Platform::Sdk::AnalyticsSdk* analytics = Analytics()) {
        analytics->AddProgressionEvent(
            completed ? Platform::Sdk::ProgressionStatus::Complete : Platform::Sdk::ProgressionStatus::Fail,
            "World", std::to_string(_levelNumber), "Phase",
            {{"level_cycle_number", _cycleNumber},
             {"level_number", _levelNumber},
             {"level_position", _levelIndex},
             {"level_time", time}});
    }
    TarvoGamesLoger::DebugLog(std::string(completed ? "LevelComplete" : "LevelFail") +
                              " level = " + std::to_string(_levelNumber) + " time = " + std::to_string(time) +
                              " cycle = " + std::to_string(_cycleNumber) +
                              " index = " + std::to_string(_levelIndex) + " type = " + _levelType);
}

void AnalyticsEvents::SendLevelCompletedEvent() {
    SendEnd(true);
}

void AnalyticsEvents::SendLevelFailedEvent() {
    SendEnd(false);
}

// Copies each key and value into the SDK's field type, in the order of iteration. Empty values
// still send the event, with no fields.
void AnalyticsEvents::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
    Platform::Sdk::EventFields fields;
    fields.reserve(values.size());
    for (const auto& [key, value] : values) {
        fields.push_back({key, value});
    }
    if (Platform::Sdk::AnalyticsSdk* analytics = Analytics()) {
        analytics->AddDesignEvent(eventName, fields);
    }
}

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Writes level and design events to the log instead of sending them to an analytics SDK, and still
 * raises the observer's game-loop events. A start stores the level's values, and completion and
 * failure describe themselves with those stored values. Each level method logs before it raises
 * its trigger, so its line is written before the trigger call begins.
 */
#include "toolkit/runtime/analytics/DummyAnalytics.h"

#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/events/AdEventsNameCreator.h"

namespace Tarvo::TarvoToolKit::Runtime {

DummyAnalytics::DummyAnalytics() : _levelType("Regular") {
    EventsObserver& observer = EventsObserver::Instance();
    _onlevelStart = observer.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Start));
    _onlevelWin = observer.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Win));
    _onlevelFail = observer.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Fail));
}

// For level 3, cycle 1, index 2 and type "Regular", a start reads "[DummyDesignEvent] LevelStart
// with level = 3 cycleNumber = 1 levelIndex = 2 LevelType = Regular".
std::string DummyAnalytics::Describe(const char* what) const {
    return std::string("[DummyDesignEvent] ") + what + " with level = " + std::to_string(_levelNumber) +
           " cycleNumber = " + std::to_string(_cycleNumber) + " levelIndex = " + std::to_string(_levelIndex) +
           " LevelType = " + _levelType;
}

void DummyAnalytics::SendLevelStartEvent(std::int32_t levelNumber, std::int32_t cycleNumber,
                                         std::int32_t levelIndex, const std::string& levelType) {
    _levelNumber = levelNumber;
    _cycleNumber = cycleNumber;
    _levelIndex = levelIndex;
    _levelType = levelType;
    TarvoGamesLoger::DebugLog(Describe("LevelStart"));
    if (_onlevelStart) {
        // The level number is passed as an integer here, while AnalyticsEvents passes it as text.
        _onlevelStart("LevelStart", _levelNumber);
    }
}

void DummyAnalytics::SendLevelCompletedEvent() {
    TarvoGamesLoger::DebugLog(Describe("LevelComplete"));
    if (_onlevelWin) {
        // Listeners get "LevelWin", while the log line above says "LevelComplete".
        _onlevelWin("LevelWin", _levelNumber);
    }
}

void DummyAnalytics::SendLevelFailedEvent() {
    TarvoGamesLoger::DebugLog(Describe("LevelFail"));
    if (_onlevelFail) {
        _onlevelFail("LevelFail", _levelNumber);
    }
}

// Joins the pairs into one line, each followed by a space; with no values only the event name is
// filled in.
void DummyAnalytics::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        text += "key = " + key + " value = " + value + " ";
    }
    TarvoGamesLoger::DebugLog("[DummyDesignEvent] event name = " + eventName + " + values = " + text);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Passes level calls and design calls on to two implementations, either of which may be null. A
 * call whose implementation is null does nothing and reports nothing, so callers need no check of
 * their own.
 */
#include "toolkit/runtime/analytics/AnalytycsManager.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Takes ownership of both objects; the caller's pointers are empty afterwards.
AnalytycsManager::AnalytycsManager(std::unique_ptr<IAnalytics> analyticsImplementation,
                                   std::unique_ptr<IDesignEvent> designEventsImplementation)
    : _analyticsImplementation(std::move(analyticsImplementation)),
      _designEventsImplementation(std::move(designEventsImplementation)) {}

void AnalytycsManager::SendLevelStart(std::int32_t levelNumber, std::int32_t cycleNumber,
                                      std::int32_t levelIndex, const std::string& levelType) {
    if (_analyticsImplementation) {
        _analyticsImplementation->SendLevelStartEvent(levelNumber, cycleNumber, levelIndex, levelType);
    }
}

void AnalytycsManager::SendLevelCompleted() {
    if (_analyticsImplementation) {
        _analyticsImplementation->SendLevelCompletedEvent();
    }
}

void AnalytycsManager::SendLevelFailed() {
    if (_analyticsImplementation) {
        _analyticsImplementation->SendLevelFailedEvent();
    }
}

// Tests its own pointer only, so design events still go out when there is no level implementation,
// and the reverse holds for level events.
void AnalytycsManager::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
    if (_designEventsImplementation) {
        _designEventsImplementation->SendDesignEvent(eventName, values);
    }
}

}  // namespace Tarvo::TarvoToolKit::Runtime

#pragma once

#include <cstdint>
#include <string>

#include "toolkit/runtime/analytics/IAnalytics.h"
#include "toolkit/runtime/analytics/IDesignEvent.h"
#include "toolkit/runtime/events/EventsObserver.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Level and design events that are only logged, for a build without the analytics SDK; no factory selects
// it. It still produces the game-loop events, with the level number as a number and "LevelWin" for a
// completion.
class DummyAnalytics final : public IAnalytics, public IDesignEvent {
public:
    DummyAnalytics();

    void SendLevelCompletedEvent() override;
    void SendLevelStartEvent(std::int32_t levelNumber, std::int32_t cycleNumber, std::int32_t levelIndex,
                             const std::string& levelType) override;
    void SendLevelFailedEvent() override;
    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;

private:
    std::string Describe(const char* what) const;

    std::int32_t _levelNumber = 0;
    std::int32_t _levelIndex = 0;
    std::int32_t _cycleNumber = 0;
    std::string _levelType;
    ObserverTrigger _onlevelStart;
    ObserverTrigger _onlevelWin;
    ObserverTrigger _onlevelFail;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Splits analytics calls by kind, so that level events and design events can go to different
 * services.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/runtime/analytics/IAnalytics.h"
#include "toolkit/runtime/analytics/IDesignEvent.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Level events to the analytics implementation, design events to the design-events implementation; it
// owns both.
class AnalytycsManager {
public:
    AnalytycsManager(std::unique_ptr<IAnalytics> analyticsImplementation,
                     std::unique_ptr<IDesignEvent> designEventsImplementation);

    // The three integers share one type, so the compiler does not catch a swap: keep the order
    // number, cycle, index.
    void SendLevelStart(std::int32_t levelNumber, std::int32_t cycleNumber, std::int32_t levelIndex,
                        const std::string& levelType);
    // Takes no level values; the implementation has to remember those of the last start.
    void SendLevelCompleted();
    void SendLevelFailed();
    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values);

private:
    std::unique_ptr<IAnalytics> _analyticsImplementation;
    std::unique_ptr<IDesignEvent> _designEventsImplementation;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

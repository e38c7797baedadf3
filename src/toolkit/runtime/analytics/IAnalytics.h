/*
 * Interface for reporting a level's start and end; only the start call carries details, so an
 * implementation must remember them for later events.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Tarvo::TarvoToolKit::Runtime {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendLevelCompletedEvent() = 0;
    virtual void SendLevelStartEvent(std::int32_t levelNumber, std::int32_t cycleNumber,
                                     std::int32_t levelIndex, const std::string& levelType) = 0;
    virtual void SendLevelFailedEvent() = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Tarvo::TarvoToolKit::Runtime {

// Custom fields of a design event, in the caller's order.
using DesignEventValues = std::vector<std::pair<std::string, std::string>>;

class IDesignEvent {
public:
    virtual ~IDesignEvent() = default;
    virtual void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

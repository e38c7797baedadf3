#pragma once

#include "toolkit/runtime/analytics/IDesignEvent.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Design events as in-app events of the attribution SDK.
class AttributionDesignEvents final : public IDesignEvent {
public:
    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

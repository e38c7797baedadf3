#pragma once

#include <string>

#include "toolkit/runtime/remoteconfig/ITempRemoteConfig.h"

// A remote configuration that never fetches; no factory selects it. It sits outside the toolkit's namespace.
class DummyTempRemoteConfig final : public Tarvo::TarvoToolKit::Runtime::ITempRemoteConfig {
public:
    void Init() override;

    template <typename T>
    T TryGetValue(const std::string& /*id*/, T defaultValue) const {
        return defaultValue;
    }
};

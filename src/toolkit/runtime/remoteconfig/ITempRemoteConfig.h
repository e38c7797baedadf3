/*
 * The start-up hook of a remote configuration source, which RemoteConfigManager's constructor
 * calls once.
 */
#pragma once

namespace Tarvo::TarvoToolKit::Runtime {

class ITempRemoteConfig {
public:
    virtual ~ITempRemoteConfig() = default;
    virtual void Init() = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

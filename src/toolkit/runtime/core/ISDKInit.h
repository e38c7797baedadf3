#pragma once

namespace Tarvo::TarvoToolKit::Runtime {

// The start-up object of one service.
class ISDKInit {
public:
    virtual ~ISDKInit() = default;
    virtual void Initilize() = 0;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

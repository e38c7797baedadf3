#pragma once

namespace Swishfall::UI::Controls {

// One part of the prize for a rewarded advert watched in the shop.
class IRewardHandler {
public:
    virtual ~IRewardHandler() = default;
    virtual void Handle() = 0;

protected:
    IRewardHandler() = default;
    IRewardHandler(const IRewardHandler&) = default;
    IRewardHandler& operator=(const IRewardHandler&) = default;
};

}  // namespace Swishfall::UI::Controls

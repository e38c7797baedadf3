#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/controls/IRewardHandler.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Button;
}
namespace Swishfall::Services {
class SDK;
}

namespace Swishfall::UI::Controls {

// A shop button that pays a fixed prize for a rewarded advert: a click asks for the "shop_rv_product"
// advert, and only a watched advert runs the reward handlers, in order. Closing the advert early gives
// nothing. The prize outlives the button, so an advert that ends after the shop closed still pays.
class ShopRvButton final : public Platform::Component {
public:
    static constexpr const char* PLACEMENT = "shop_rv_product";

    ShopRvButton(Platform::UI::Button& button, std::vector<std::shared_ptr<IRewardHandler>> rewardHandlers)
        : _button(&button),
          _rewardHandlers(
              std::make_shared<std::vector<std::shared_ptr<IRewardHandler>>>(std::move(rewardHandlers))) {}
    ShopRvButton(const ShopRvButton&) = delete;
    ShopRvButton& operator=(const ShopRvButton&) = delete;

    // Takes the SDK facade and starts listening to the button.
    void Construct(Services::SDK& sdk);
    // Shown for a moment when a click comes before an advert is ready, so the click is seen to land.
    void SetNotReadyToast(Platform::GameObject* toast) { _toast = toast; }

    static constexpr float TOAST_SECONDS = 1.6F;

protected:
    void Update() override;

private:
    void OnClick();

    Services::SDK* _sdk = nullptr;
    Platform::UI::Button* _button;
    std::shared_ptr<std::vector<std::shared_ptr<IRewardHandler>>> _rewardHandlers;
    std::function<void()> _onSuccess;
    int _listener = 0;
    Platform::GameObject* _toast = nullptr;
    float _toastLeft = 0.0F;
};

}  // namespace Swishfall::UI::Controls

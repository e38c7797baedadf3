#pragma once

#include <functional>
#include <vector>

#include "devutilities/ComponentSubscription.h"
#include "devutilities/Event.h"
#include "devutilities/views/ViewBase.h"
#include "platform/engine/Routine.h"
#include "ui/screens/endgame/WinScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Button;
class Image;
class Text;
class UIParticleBurst;
}  // namespace Platform::UI

namespace Swishfall::UI::Controls {
class Roulette;
}

namespace Swishfall::UI::Views {

class WinScreenProgressView;

struct WinScreenParts {
    Platform::UI::Text* CoinsText = nullptr;
    Platform::UI::Text* RewardText = nullptr;
    Platform::UI::Text* RvButtonText = nullptr;
    // "×N", the multiplier the advert pays.
    Platform::UI::Text* RvMultiplierText = nullptr;
    Platform::UI::Button* RvButton = nullptr;
    Platform::UI::Button* SkipButton = nullptr;
    WinScreenProgressView* ProgressView = nullptr;
    Controls::Roulette* Roulette = nullptr;
    Platform::UI::UIParticleBurst* CoinsFX = nullptr;
    // One per roulette segment, left to right; the one under the pointer is lit.
    std::vector<Platform::UI::Image*> Segments;
};

class WinScreenView final : public DevUtilities::MVVM::ViewBase<ViewModels::WinScreenViewModel> {
public:
    static constexpr float SKIP_APPEARS_AFTER = 3.0F;
    static constexpr float COINS_FLY_SECONDS = 1.5F;
    // When the first coins reach the balance, which then counts up to what the reward makes it.
    static constexpr float COINS_LAND_SECONDS = 1.0F;

    explicit WinScreenView(const WinScreenParts& parts) : _parts(parts) {}

    static WinScreenView& Build(Platform::Transform& parent);

    // Runs the action once after that many seconds of game time, unless the view is disposed first.
    void DelayedAction(float time, std::function<void()> action);

    void Dispose() override;

    const WinScreenParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    Platform::Routine Delayed(float time, std::function<void()> action);
    void OnSkipPressed();
    void LightSegmentUnderPointer();

    WinScreenParts _parts;
    DevUtilities::ComponentSubscription _rouletteValue;
};

}  // namespace Swishfall::UI::Views

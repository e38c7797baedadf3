#pragma once

#include "devutilities/Event.h"
#include "devutilities/views/ViewBase.h"
#include "platform/engine/Routine.h"
#include "ui/screens/missions/MissionRowViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Button;
class RectTransform;
class Slider;
class Text;
class UIParticleBurst;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

struct MissionRowParts {
    Platform::UI::Text* DescriptionText = nullptr;
    Platform::UI::Text* RewardText = nullptr;
    Platform::UI::Text* ProgressText = nullptr;
    Platform::UI::Slider* ProgressSlider = nullptr;
    Platform::UI::UIParticleBurst* CoinsFX = nullptr;
    Platform::UI::UIParticleBurst* CompleteFX = nullptr;
    Platform::UI::Button* TicketButton = nullptr;
    Platform::UI::Button* CollectButton = nullptr;
    Platform::UI::Button* SkipButton = nullptr;
    Platform::GameObject* InnerContainer = nullptr;
};

// One mission's row. Collecting plays its sequence: the coins fly to the balance, the row's content gives
// way to a burst, and then the row goes and tells the screen.
class MissionRowView final : public DevUtilities::MVVM::ViewBase<ViewModels::MissionRowViewModel> {
public:
    static constexpr float COINS_SECONDS = 1.0F;
    static constexpr float COMPLETE_SECONDS = 0.7F;

    explicit MissionRowView(const MissionRowParts& parts) : _parts(parts) {}

    // `coinsTarget` is where the collected coins fly to (the balance), or null.
    static MissionRowView& Build(Platform::Transform& parent, const char* name, Platform::Vector2 position,
                                 Platform::UI::RectTransform* coinsTarget);

    const MissionRowParts& Parts() const { return _parts; }
    void Dispose() override;

protected:
    void DoBindings() override;

private:
    Platform::Routine CollectSequence();

    MissionRowParts _parts;
    DevUtilities::ScopedSubscription _collected;
};

}  // namespace Swishfall::UI::Views

#pragma once

#include "devutilities/views/ViewBase.h"
#include "ui/screens/bonus/BonusLevelScreenViewModel.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class Text;
}

namespace Swishfall::UI::Views {

struct BonusLevelScreenParts {
    Platform::UI::Text* TimerText = nullptr;
    Platform::UI::Text* CoinsText = nullptr;
    Platform::UI::Text* UsernameText = nullptr;
    Platform::UI::Text* ScoreText = nullptr;
};

// The bonus level's overlay: the clock in the middle at the top, the name on the left, the coins on the
// right and the visit's score under the clock, which pops at every hit.
class BonusLevelScreenView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::BonusLevelScreenViewModel> {
public:
    explicit BonusLevelScreenView(const BonusLevelScreenParts& parts) : _parts(parts) {}

    static BonusLevelScreenView& Build(Platform::Transform& parent);

    const BonusLevelScreenParts& Parts() const { return _parts; }

protected:
    void DoBindings() override;

private:
    BonusLevelScreenParts _parts;
};

}  // namespace Swishfall::UI::Views

/*
 * Declares the view that owns no stage data itself but passes its view model's stages on to one
 * stage view per circle.
 */
#pragma once

#include <array>

#include "devutilities/views/ViewBase.h"
#include "ui/screens/endgame/WinScreenProgressViewModel.h"

namespace Platform {
class Transform;
}

namespace Swishfall::UI::Views {

class WinScreenProgressStageView;

class WinScreenProgressView final
    : public DevUtilities::MVVM::ViewBase<ViewModels::WinScreenProgressViewModel> {
public:
    using Stages =
        std::array<WinScreenProgressStageView*, ViewModels::WinScreenProgressViewModel::STAGE_COUNT>;

    explicit WinScreenProgressView(const Stages& stages) : _stages(stages) {}

    // Circles joined by a line; the last one is the bonus stage's gift.
    static WinScreenProgressView& Build(Platform::Transform& parent);

    const Stages& StageViews() const { return _stages; }

protected:
    void DoBindings() override;

private:
    // Borrowed from the circles under the root, in strip order. DoBindings uses each entry
    // unchecked, so none may be null.
    Stages _stages;
};

}  // namespace Swishfall::UI::Views

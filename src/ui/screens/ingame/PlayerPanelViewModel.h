#pragma once

#include <memory>
#include <string>

#include "core/match/game/UnitInfo.h"
#include "devutilities/views/IViewModel.h"

namespace Swishfall::UI::ViewModels {

// One side's panel: the unit info's own properties, shared, so the panel follows every change.
class PlayerPanelViewModel final : public DevUtilities::MVVM::IViewModel {
public:
    explicit PlayerPanelViewModel(const Core::Game::UnitInfo& unit) : _unit(unit) {}

    DevUtilities::Reactivity::IReadOnlyReactiveProperty<int>& Balls() const { return *_unit.Balls; }
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<Meta::IconSpec>& Avatar() const {
        return *_unit.Avatar;
    }
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<Meta::IconSpec>& Frame() const {
        return *_unit.Frame;
    }
    DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::string>& Name() const { return *_unit.Name; }

private:
    // Copies of the shared pointers, so the properties live as long as the panel.
    Core::Game::UnitInfo _unit;
};

}  // namespace Swishfall::UI::ViewModels

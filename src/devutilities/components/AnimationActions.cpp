/*
 * Stores keyed entries and raises at most one event per Execute.
 */
#include "devutilities/components/AnimationActions.h"

#include <utility>

namespace DevUtilities::Components {

ActionInfo& AnimationActions::AddAction(std::string key) {
    return _actions.emplace_back(std::move(key));
}

void AnimationActions::Execute(std::string_view actionKey) const {
    const ActionInfo* match = nullptr;
    for (const ActionInfo& action : _actions) {
        if (action.Key() == actionKey) {
            // The scan goes on after a match, so a later duplicate key replaces an earlier one.
            match = &action;
        }
    }
    if (match != nullptr) {
        match->Event().Invoke();
    }
}

}  // namespace DevUtilities::Components

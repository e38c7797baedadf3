/*
 * Draws unowned unit skins at random and marks them as owned in the key-value store.
 */
#include "ui/controls/RandomUnitSkinsRewardHandler.h"

#include <string>
#include <vector>

#include "meta/skins/SkinsConfig.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Random.h"

namespace Swishfall::UI::Controls {

void RandomUnitSkinsRewardHandler::Handle() {
    std::vector<std::string> candidates;
    for (const auto& skin : _skinsConfig.UnitSkins()) {
        // A skin is owned by default or by a stored 1; a missing key reads as 0, so it counts as
        // unowned.
        if (!skin.DefaultPurchaseState() && _store.GetInt(skin.Id(), 0) != 1) {
            candidates.push_back(skin.Id());
        }
    }
    std::vector<std::string> chosen;
    // Also covers an empty list, so the draw below always has more candidates than it needs.
    if (_skinsCount >= static_cast<int>(candidates.size())) {
        chosen = candidates;
    } else {
        while (static_cast<int>(chosen.size()) < _skinsCount) {
            const int index = _dice.Range(0, static_cast<int>(candidates.size()));
            chosen.push_back(candidates[static_cast<std::size_t>(index)]);
            // Removal prevents repeats: from A, B, C, index 1 takes B, and index 1 again then
            // takes C.
            candidates.erase(candidates.begin() + index);
        }
    }
    for (const std::string& id : chosen) {
        _store.SetInt(id, 1);
    }
}

}  // namespace Swishfall::UI::Controls

/*
 * Finds an offer's settings by a linear scan; the returned pointer leads into this GameConfig's
 * own list and lasts no longer than it.
 */
#include "meta/config/GameConfig.h"

namespace Swishfall::Services {

const Core::Offers::OfferConfig* GameConfig::FindOfferConfig(Core::Offers::OfferType type) const {
    for (const Core::Offers::OfferConfig& config : _values.OfferConfigs) {
        if (config.Type() == type) {
            return &config;
        }
    }
    return nullptr;
}

}  // namespace Swishfall::Services

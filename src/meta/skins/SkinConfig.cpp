/*
 * Decides whether a skin is owned, from the catalogue's flag first and the store's integer second,
 * and writes that integer when ownership changes. The entry holds no ownership of its own, so
 * copies using the same store agree.
 */
#include "meta/skins/SkinConfig.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace Swishfall::Meta::Skins {

SkinConfig::SkinConfig(Platform::IKeyValueStore& store, std::string id, IconSpec icon,
                       Skins::Currency currency, std::int32_t coinsCost, bool defaultPurchaseState)
    : _store(&store),
      _id(std::move(id)),
      _icon(std::move(icon)),
      _currency(currency),
      _coinsCost(coinsCost),
      _defaultPurchaseState(defaultPurchaseState) {}

bool SkinConfig::IsPurchased() const {
    // The flag wins over the store, so clearing the stored state of such a skin does not make it
    // unowned.
    if (_defaultPurchaseState) {
        return true;
    }
    const std::int32_t stored = _store->GetInt(_id, 0);
    if (stored != 0 && stored != 1 && !_badEntryLogged) {
        _badEntryLogged = true;
        Platform::Log::Warning("The stored ownership of skin '" + _id + "' is " + std::to_string(stored) +
                               ", neither 0 nor 1; the skin counts as not owned");
    }
    return stored == 1;
}

void SkinConfig::SetPurchaseStateTrue() const {
    _store->SetInt(_id, 1);
}

void SkinConfig::ClearPurchaseState() const {
    _store->SetInt(_id, 0);
}

}  // namespace Swishfall::Meta::Skins

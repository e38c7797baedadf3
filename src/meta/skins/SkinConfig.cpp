#include "meta/skins/SkinConfig.h"

#include <utility>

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
    return _defaultPurchaseState || _store->GetInt(_id, 0) == 1;
}

void SkinConfig::SetPurchaseStateTrue() {
    _store->SetInt(_id, 1);
}

void SkinConfig::ClearPurchaseState() {
    _store->SetInt(_id, 0);
}

}  // namespace Swishfall::Meta::Skins

#pragma once

#include <cstdint>
#include <string>

#include "meta/IconSpec.h"
#include "meta/skins/Currency.h"
#include "platform/engine/KeyValueStore.h"

namespace Swishfall::Meta::Skins {

// One skin of the catalogue. Ownership is the store's integer under Id (1 = owned), unless the skin is
// owned from the start; two skins with the same id would share that entry, so ids are unique catalogue-wide.
class SkinConfig {
public:
    SkinConfig(Platform::IKeyValueStore& store, std::string id, IconSpec icon, Skins::Currency currency,
               std::int32_t coinsCost, bool defaultPurchaseState);
    virtual ~SkinConfig() = default;
    SkinConfig(const SkinConfig&) = default;
    SkinConfig& operator=(const SkinConfig&) = default;
    SkinConfig(SkinConfig&&) = default;
    SkinConfig& operator=(SkinConfig&&) = default;

    const std::string& Id() const { return _id; }
    const IconSpec& Icon() const { return _icon; }
    IconSpec GrayIcon() const { return _icon.AsGray(); }
    Skins::Currency Currency() const { return _currency; }
    std::int32_t CoinsCost() const { return _coinsCost; }
    bool DefaultPurchaseState() const { return _defaultPurchaseState; }

    // Owned from the start, or the store holds 1 under Id. Any other stored number reads as not owned and
    // is logged once per skin.
    bool IsPurchased() const;
    // Ownership lives in the store, not in the catalogue entry, so a shared read-only catalogue can unlock.
    void SetPurchaseStateTrue() const;
    // An authoring utility; the game never takes ownership back.
    void ClearPurchaseState() const;

private:
    Platform::IKeyValueStore* _store;
    std::string _id;
    IconSpec _icon;
    Skins::Currency _currency;
    std::int32_t _coinsCost;
    bool _defaultPurchaseState;
    mutable bool _badEntryLogged = false;
};

}  // namespace Swishfall::Meta::Skins

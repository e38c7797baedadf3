#pragma once

#include <cstdint>

namespace Swishfall::Meta::Skins {

// What unlocks a skin.
enum class Currency : std::int32_t {
    Rv = 0,     // a rewarded advert, or one ticket
    Coins = 1,  // CoinsCost coins
};

}  // namespace Swishfall::Meta::Skins

/*
 * Defines the booster types and converts them to and from their names at run time or compile time.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Swishfall::Core::Offers {

enum class OfferType : std::int32_t { Armor = 0, Ghost = 1, Trajectory = 2 };

// OfferTypeFromString searches only this list, so a new type needs an entry here as well as a case
// in ToString.
inline constexpr std::array<OfferType, 3> ALL_OFFER_TYPES = {OfferType::Armor, OfferType::Ghost,
                                                             OfferType::Trajectory};

constexpr std::string_view ToString(OfferType type) {
    switch (type) {
        case OfferType::Armor:
            return "Armor";
        case OfferType::Ghost:
            return "Ghost";
        case OfferType::Trajectory:
            return "Trajectory";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "";
}

// The data files name types as ToString writes them.
constexpr std::optional<OfferType> OfferTypeFromString(std::string_view name) {
    for (const OfferType type : ALL_OFFER_TYPES) {
        if (ToString(type) == name) {
            return type;
        }
    }
    // The match is exact and case-sensitive: "Ghost" is found, "ghost" ends here.
    return std::nullopt;
}

}  // namespace Swishfall::Core::Offers

/*
 * Bundles the texts and icon for one booster type into a value that has no setters.
 */
#pragma once

#include <string>
#include <utility>

#include "meta/IconSpec.h"
#include "meta/offers/OfferType.h"

namespace Swishfall::Core::Offers {

// What the offer popup shows for one booster type.
class OfferConfig {
public:
    // Strings and icon are taken by value and moved into place, so a caller passing temporaries
    // avoids copying the strings.
    OfferConfig(OfferType type, std::string title, std::string description, Meta::IconSpec image)
        : _type(type),
          _title(std::move(title)),
          _description(std::move(description)),
          _image(std::move(image)) {}

    OfferType Type() const { return _type; }
    // The reference points into this object and must not outlive it.
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    const Meta::IconSpec& Image() const { return _image; }

private:
    OfferType _type;
    std::string _title;
    std::string _description;
    Meta::IconSpec _image;
};

}  // namespace Swishfall::Core::Offers

#pragma once

#include <vector>

#include "meta/gui/ViewTemplate.h"

namespace Swishfall::Services {
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::UI::Views {

// The templates of every screen and popup of the duel, for the GUI factory. The store's advert products
// need the record and the SDK, which must outlive the factory.
std::vector<Services::ViewTemplate> ScreenTemplates(Services::Storage& storage, Services::SDK& sdk);

}  // namespace Swishfall::UI::Views

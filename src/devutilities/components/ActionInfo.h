/*
 * Ties a text key, fixed at construction, to its own event. The event cannot be copied or moved,
 * so an entry must be constructed in place.
 */
#pragma once

#include <string>
#include <utility>

#include "devutilities/Event.h"

namespace DevUtilities::Components {

// One keyed entry of AnimationActions.
class ActionInfo {
public:
    explicit ActionInfo(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    DevUtilities::Event<>& Event() { return _event; }
    const DevUtilities::Event<>& Event() const { return _event; }

private:
    std::string _key;
    DevUtilities::Event<> _event;
};

}  // namespace DevUtilities::Components

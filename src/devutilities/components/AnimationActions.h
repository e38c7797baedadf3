#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "devutilities/components/ActionInfo.h"
#include "platform/engine/Component.h"

namespace DevUtilities::Components {

// Raises events by key, for animation clips that can only pass a text.
class AnimationActions final : public Platform::Component {
public:
    // Appends an entry; the reference stays valid while the component lives.
    ActionInfo& AddAction(std::string key);
    const std::deque<ActionInfo>& Actions() const { return _actions; }

    // Raises the event of the last entry whose key equals `actionKey` exactly; nothing if there is none.
    void Execute(std::string_view actionKey) const;

private:
    // A deque, because events cannot move and entries are handed out by reference.
    std::deque<ActionInfo> _actions;
};

}  // namespace DevUtilities::Components

#pragma once

#include "devutilities/Event.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Swishfall::UI::Controls {

// The menu's tap-to-start area: every press that reaches it raises OnStart. Its object needs a graphic
// that takes the pointer (a transparent image does).
class MenuScreenStartDispatcher final : public Platform::Component, public Platform::UI::IPointerDownHandler {
public:
    DevUtilities::Event<> OnStart;

    void OnPointerDown(Platform::UI::PointerEventData& data) override;
};

}  // namespace Swishfall::UI::Controls

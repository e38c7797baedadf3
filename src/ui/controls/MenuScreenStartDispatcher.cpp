/*
 * Raises OnStart as the pointer goes down, without waiting for its release.
 */
#include "ui/controls/MenuScreenStartDispatcher.h"

namespace Swishfall::UI::Controls {

void MenuScreenStartDispatcher::OnPointerDown(Platform::UI::PointerEventData&) {
    OnStart.Invoke();
}

}  // namespace Swishfall::UI::Controls

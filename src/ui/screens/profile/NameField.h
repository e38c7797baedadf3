#pragma once

#include "platform/ui/UIBuilder.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {
class InputField;
}

namespace Swishfall::UI::Views {

// The one-line field a name is typed into (Chinese through the platform's IME, or Latin), limited to what
// a stored name may hold.
class NameField {
public:
    static Platform::UI::InputField& Build(Platform::Transform& parent, const Platform::UI::Layout& layout);
};

}  // namespace Swishfall::UI::Views

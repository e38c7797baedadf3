#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
}

namespace DevUtilities::Components {
class TriggerDispatcher3D;
}

namespace Swishfall::Core::Basketball {
class Hoop;
}

namespace Swishfall::Core::BonusLevel {

// What the bonus level's scene names for its state: the x2 zone and the two hoops, all parts of the scene
// that outlive nothing of it. The zone's look brightens while a doubling waits for its hoop.
class BonusLevelSceneContext final : public Platform::Component {
public:
    BonusLevelSceneContext(DevUtilities::Components::TriggerDispatcher3D& x2Trigger, Basketball::Hoop& x3Hoop,
                           Basketball::Hoop& x10Hoop, Platform::GameObject* x2ArmedLook)
        : _x2Trigger(x2Trigger), _x3Hoop(x3Hoop), _x10Hoop(x10Hoop), _x2ArmedLook(x2ArmedLook) {}

    DevUtilities::Components::TriggerDispatcher3D& X2Trigger() const { return _x2Trigger; }
    Basketball::Hoop& X3Hoop() const { return _x3Hoop; }
    Basketball::Hoop& X10Hoop() const { return _x10Hoop; }

    void ShowX2Armed(bool armed);
    bool IsX2ArmedShown() const;

private:
    DevUtilities::Components::TriggerDispatcher3D& _x2Trigger;
    Basketball::Hoop& _x3Hoop;
    Basketball::Hoop& _x10Hoop;
    Platform::GameObject* _x2ArmedLook;
};

}  // namespace Swishfall::Core::BonusLevel

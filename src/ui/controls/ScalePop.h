#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
}

namespace Swishfall::UI::Controls {

// Punches its object's scale up and lets it settle back to 1 with an overshoot, in real time. A pop under
// way ends at scale 1 when the object is disabled, so a hidden widget never comes back enlarged.
class ScalePop final : public Platform::Component {
public:
    static constexpr float FROM_SCALE = 1.5F;
    static constexpr float POP_SECONDS = 0.25F;

    // The pop on the object, added when there is none.
    static ScalePop& Attach(Platform::GameObject& object);

    // Starts over from the punched scale; does nothing on an inactive object, which would never settle.
    void Play();
    // Ends a pop under way at scale 1.
    void Finish();
    bool IsPlaying() const { return _playing; }

protected:
    void Update() override;
    void OnDisable() override { Finish(); }

private:
    void SetScale(float scale);

    bool _playing = false;
    float _elapsed = 0.0F;
};

}  // namespace Swishfall::UI::Controls

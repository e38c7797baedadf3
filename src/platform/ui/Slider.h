#pragma once

#include "platform/engine/Component.h"

namespace Platform::UI {

class RectTransform;

// Shows a value from 0 to 1 by stretching its fill (left to right, or bottom to top) and moving its
// handle. Display only: the pointer does not move it.
class Slider final : public Component {
public:
    RectTransform* FillRect = nullptr;
    RectTransform* HandleRect = nullptr;
    bool Vertical = false;

    float Value() const { return _value; }
    // Clamped to 0..1.
    void SetValue(float value);

protected:
    void Awake() override { Apply(); }

private:
    void Apply();

    float _value = 0.0F;
};

}  // namespace Platform::UI

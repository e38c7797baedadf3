#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace Platform::UI {
class Text;
}

namespace Swishfall::UI::Controls {

// Shows a whole number on a text and counts the shown number to each new value over a short, eased span of
// real time, so slow motion and pauses do not stretch it. The first value (after construction or Reset)
// shows at once, so a screen that opens does not count up from zero. A tick stops on the target when the
// object is disabled or destroyed: nothing is left half-counted.
class TickingNumber final : public Platform::Component {
public:
    using Formatter = std::function<std::string(std::int32_t)>;

    static constexpr float TICK_SECONDS = 0.35F;

    explicit TickingNumber(Platform::UI::Text& text, Formatter format = &Decimal);

    // The ticker on the text's object, added when there is none; the formatter replaces the one it had.
    static TickingNumber& Attach(Platform::UI::Text& text, Formatter format = &Decimal);
    static std::string Decimal(std::int32_t value);

    // Counts from the shown number to `value`; a tick under way carries on from where it is.
    void SetValue(std::int32_t value);
    // Forgets the shown number: the next value shows at once.
    void Reset() { _hasValue = false; }
    // Ends a tick under way on its target.
    void Finish();

    std::int32_t Target() const { return _target; }
    std::int32_t Shown() const { return _shown; }
    bool IsTicking() const { return _ticking; }

protected:
    void Update() override;
    void OnDisable() override { Finish(); }

private:
    void Show(std::int32_t value);

    Platform::UI::Text* _text;
    Formatter _format;
    bool _hasValue = false;
    bool _ticking = false;
    std::int32_t _from = 0;
    std::int32_t _target = 0;
    std::int32_t _shown = 0;
    float _elapsed = 0.0F;
};

}  // namespace Swishfall::UI::Controls

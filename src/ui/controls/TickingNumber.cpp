#include "ui/controls/TickingNumber.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"

namespace Swishfall::UI::Controls {

TickingNumber::TickingNumber(Platform::UI::Text& text, Formatter format)
    : _text(&text), _format(format ? std::move(format) : Formatter(&Decimal)) {}

TickingNumber& TickingNumber::Attach(Platform::UI::Text& text, Formatter format) {
    if (auto* existing = text.Owner().GetComponent<TickingNumber>()) {
        existing->_format = format ? std::move(format) : Formatter(&Decimal);
        return *existing;
    }
    return text.Owner().AddComponent<TickingNumber>(text, std::move(format));
}

std::string TickingNumber::Decimal(std::int32_t value) {
    return std::to_string(value);
}

void TickingNumber::SetValue(std::int32_t value) {
    // Nobody sees a tick on a hidden text, and its Update would not run to finish it.
    if (!_hasValue || !IsActiveAndEnabled()) {
        _hasValue = true;
        _ticking = false;
        _target = value;
        Show(value);
        return;
    }
    if (value == _target) {
        return;
    }
    _target = value;
    _from = _shown;
    _elapsed = 0.0F;
    _ticking = _from != _target;
}

void TickingNumber::Finish() {
    if (_ticking) {
        _ticking = false;
        Show(_target);
    }
}

void TickingNumber::Update() {
    if (!_ticking) {
        return;
    }
    _elapsed += Platform::Time::UnscaledDeltaTime();
    if (_elapsed >= TICK_SECONDS) {
        Finish();
        return;
    }
    const float eased =
        Platform::Tweening::Evaluate(Platform::Tweening::Ease::OutCubic, _elapsed / TICK_SECONDS);
    // In doubles: the distance between two 32-bit values need not fit in 32 bits.
    const double span = static_cast<double>(_target) - static_cast<double>(_from);
    const auto value =
        static_cast<std::int32_t>(static_cast<std::int64_t>(_from) + std::llround(span * eased));
    // The count often sits on one number for a few frames: format only when it moves.
    if (value != _shown) {
        Show(value);
    }
}

void TickingNumber::Show(std::int32_t value) {
    _shown = value;
    _text->SetText(_format(value));
}

}  // namespace Swishfall::UI::Controls

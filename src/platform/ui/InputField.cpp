/*
 * Edits one line of UTF-8 text and draws its caret. Committed input goes through SetText, which
 * limits it, stores it and reports it, while IME text is kept apart in _composition and merely
 * shown after the text until it is committed. Refresh copies this state to the text and
 * placeholder. Focus and Unfocus go through the UI event system when there is one, and OnFocusLost
 * is where an edit ends and OnEndEdit is raised.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace Platform::UI {

namespace {
constexpr float BLINK_SECONDS = 0.53F;
}  // namespace

InputField::InputField() {
    SetColor(Color::FromBytes(0x1D, 0x35, 0x57));
}

// Counts code points, not bytes: with a limit of 3, "héllo" becomes "hél" and no character is cut
// in the middle of its bytes.
std::string InputField::Limited(const std::string& text) const {
    // Control characters (a pasted newline, a tab) have no place in a one-line field.
    std::u32string decoded = DecodeUtf8(text);
    std::erase_if(decoded, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    if (CharacterLimit > 0 && decoded.size() > static_cast<std::size_t>(CharacterLimit)) {
        decoded.resize(static_cast<std::size_t>(CharacterLimit));
    }
    return EncodeUtf8(decoded);
}

void InputField::SetText(std::string text) {
    text = Limited(text);
    // Compares after limiting, so typing into a full field raises no event.
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Refresh();
    // Raised last, so a handler that reads the field finds the new text.
    OnValueChanged.Invoke(_text);
}

void InputField::Refresh() {
    if (TextComponent != nullptr) {
        TextComponent->SetText(_focused ? _text + _composition : _text);
    }
    if (Placeholder != nullptr) {
        Placeholder->Owner().SetActive(_text.empty() && _composition.empty());
    }
}

void InputField::Focus() {
    if (_focused) {
        return;
    }
    if (UIEventSystem* events = UIEventSystem::TryCurrent()) {
        events->SetFocus(this);
    }
    _focused = true;
    _blink = 0.0F;
    Refresh();
}

void InputField::Unfocus() {
    if (!_focused) {
        return;
    }
    if (UIEventSystem* events = UIEventSystem::TryCurrent(); events != nullptr && events->Focused() == this) {
        events->SetFocus(nullptr);
        return;  // the system calls OnFocusLost
    }
    OnFocusLost();
}

void InputField::OnFocusLost() {
    if (!_focused) {
        return;
    }
    // Cleared before OnEndEdit, so a handler that calls Unfocus returns at once and the edit ends
    // just once.
    _focused = false;
    _composition.clear();
    Refresh();
    OnEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled()) {
        Focus();
    }
}

void InputField::OnTextInput(const char* utf8) {
    _composition.clear();
    SetText(_text + utf8);
    // SetText returns early when the limit leaves the text unchanged; this call still takes the
    // cleared composition off the screen.
    Refresh();
    _blink = 0.0F;
}

void InputField::OnTextEditing(const char* utf8) {
    _composition = Limited(utf8);
    Refresh();
}

void InputField::OnBackspace() {
    if (!_composition.empty() || _text.empty()) {
        return;  // the IME edits its own composition
    }
    std::string shorter = _text;
    PopBackUtf8(shorter);
    SetText(std::move(shorter));
    _blink = 0.0F;
}

void InputField::OnSubmit() {
    Unfocus();
}

void InputField::OnDisable() {
    Unfocus();
}

void InputField::Update() {
    // Unscaled time keeps the caret blinking while the game's time is stopped.
    _blink += Time::UnscaledDeltaTime();
}

void InputField::Draw(DrawContext& context) const {
    // A cycle lasts 1.06 seconds with the caret visible in the first half: _blink = 1.2 leaves
    // 0.14 and shows it, 0.6 hides it. Typing resets _blink to 0 so that the caret shows at once.
    if (!_focused || TextComponent == nullptr || std::fmod(_blink, BLINK_SECONDS * 2.0F) >= BLINK_SECONDS) {
        return;
    }
    const Text::Shown& shown = TextComponent->LastShown();
    const Color color = Effective(context.Alpha);
    float x = 0.0F;
    float top = 0.0F;
    float height = 0.0F;
    if (shown.Valid && !shown.Block.Lines.empty()) {
        const TextLine& last = shown.Block.Lines.back();
        const float hx = TextComponent->Alignment == TextAnchor::UpperLeft ||
                                 TextComponent->Alignment == TextAnchor::MiddleLeft ||
                                 TextComponent->Alignment == TextAnchor::LowerLeft
                             ? 0.0F
                             : (TextComponent->Alignment == TextAnchor::UpperRight ||
                                        TextComponent->Alignment == TextAnchor::MiddleRight ||
                                        TextComponent->Alignment == TextAnchor::LowerRight
                                    ? 1.0F
                                    : 0.5F);
        // The caret follows the end of the last line: centred in a box 300 wide, a line of 100
        // starts at 100 and ends at 200, so the caret is 201 from the box's left edge.
        x = shown.Box.X0 + (shown.Box.Width() - last.Width) * hx + last.Width + 1.0F;
        height = shown.Block.LineHeight;
        const TextAnchor a = TextComponent->Alignment;
        const float vy =
            a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight
                ? 0.0F
                : (a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight
                       ? 1.0F
                       : 0.5F);
        // Aligns the whole block, then steps down to its last line: with three lines of 40 that
        // adds 80.
        top = shown.Box.Y0 + (shown.Box.Height() - shown.Block.Height) * vy +
              height * static_cast<float>(shown.Block.Lines.size() - 1);
    } else {
        // Nothing typed yet: at the start of the text's box (the text was not drawn).
        Placement where;
        const auto* rect = TextComponent->Owner().GetComponent<RectTransform>();
        if (rect == nullptr || !ResolvePlacement(*rect, context.Target.Target().Width(),
                                                 context.Target.Target().Height(), where)) {
            return;
        }
        const Vector2 c = where.Centre();
        const Vector2 s = where.Scale();
        const float halfW = where.Rect.Width() * 0.5F * s.x;
        height = TextComponent->FontSize * s.y * 1.2F;
        const bool centred = TextComponent->Alignment == TextAnchor::MiddleCenter ||
                             TextComponent->Alignment == TextAnchor::UpperCenter ||
                             TextComponent->Alignment == TextAnchor::LowerCenter;
        x = centred ? c.x : c.x - halfW + 1.0F;
        top = c.y - height * 0.5F;
    }
    // At least 1.5 pixels wide, so it stays visible on small text; a height of 40 gives 2.8.
    const float width = std::max(1.5F, height * 0.07F);
    context.Target.FillRect({x, top + height * 0.12F, x + width, top + height * 0.88F}, Paint::Solid(color));
}

}  // namespace Platform::UI

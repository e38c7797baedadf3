#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace Platform::UI {

class Text;

// A one-line text entry. A click gives it the keyboard (and the platform's IME); typing, pasting an IME
// composition and backspace edit the text, Return or a click elsewhere ends the edit. The text shows in
// TextComponent, the Placeholder while empty; the field itself draws the blinking caret.
class InputField final : public Graphic, public IPointerClickHandler, public ITextInputHandler {
public:
    InputField();

    Text* TextComponent = nullptr;
    Text* Placeholder = nullptr;
    // In code points; 0 for none.
    int CharacterLimit = 0;

    // Every change of the text, with the new text.
    UIEvent<const std::string&> OnValueChanged;
    // When an edit ends, with the text.
    UIEvent<const std::string&> OnEndEdit;

    const std::string& GetText() const { return _text; }
    // Sets the text (cut to the limit) and raises OnValueChanged when it differs.
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }
    const std::string& Composition() const { return _composition; }
    // Gives the field the keyboard, or takes it away (ending the edit).
    void Focus();
    void Unfocus();

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(const char* utf8) override;
    void OnTextEditing(const char* utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;
    void OnFocusLost() override;

    void Draw(DrawContext& context) const override;

protected:
    void Awake() override { Refresh(); }
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    std::string Limited(const std::string& text) const;

    std::string _text;
    std::string _composition;
    bool _focused = false;
    float _blink = 0.0F;
};

}  // namespace Platform::UI

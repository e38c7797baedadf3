#pragma once

#include <string>

namespace Platform::UI {
class Text;
}

namespace Swishfall::Core::Tutorial {

// The tutorial's hint: a text whose parent is the panel that is shown or hidden as a whole. The text is
// given as its Chinese original and shown translated.
class HintPanel {
public:
    // The text must outlive the panel; both belong to the tutorial scene.
    explicit HintPanel(Platform::UI::Text& text) : _text(text) {}

    void Show(const std::string& original);
    void Hide();

    bool IsShown() const;
    // The original of the hint shown last, also while hidden.
    const std::string& Original() const { return _original; }
    Platform::UI::Text& Text() const { return _text; }

private:
    Platform::UI::Text& _text;
    std::string _original;
};

}  // namespace Swishfall::Core::Tutorial

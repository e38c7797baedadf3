/*
 * Translates between key codes and their text names by walking one small table in both directions.
 * Names are read without regard to case and written in the table's capitals.
 */
#include "platform/render/KeyNames.h"

#include <array>
#include <cctype>
#include <utility>

namespace Platform {

namespace {

// The size is part of the type: with a count larger than the list, the spare entries would have
// empty names, which an empty input would match.
constexpr std::array<std::pair<KeyCode, std::string_view>, 18> NAMES{{
    {KeyCode::Escape, "ESC"},
    {KeyCode::Back, "BACK"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::Fullscreen, "ALT+ENTER"},
    {KeyCode::Pause, "PAUSE"},
    {KeyCode::Space, "SPACE"},
    {KeyCode::Return, "ENTER"},
    {KeyCode::Up, "UP"},
    {KeyCode::Down, "DOWN"},
    {KeyCode::Left, "LEFT"},
    {KeyCode::Right, "RIGHT"},
    {KeyCode::Backspace, "BACKSPACE"},
    {KeyCode::Delete, "DELETE"},
    {KeyCode::Home, "HOME"},
    {KeyCode::End, "END"},
    {KeyCode::Tab, "TAB"},
    {KeyCode::BackTab, "SHIFT+TAB"},
}};

// Only `a` is raised to capitals, so `b` has to be in capitals already, as the table's names are.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values, hence the unsigned char.
        if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const auto& [key, keyName] : NAMES) {
        if (SameIgnoringCase(name, keyName)) {
            return key;
        }
    }
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    for (const auto& [code, keyName] : NAMES) {
        if (code == key) {
            return keyName;
        }
    }
    // A placeholder for codes outside the table; KeyFromName does not read it back.
    return "?";
}

std::string_view KeyNames() {
    return "ESC, BACK, F11, F12, ALT+ENTER, PAUSE, SPACE, ENTER, UP, DOWN, LEFT, RIGHT, BACKSPACE, DELETE, "
           "HOME, END, TAB";
}

}  // namespace Platform

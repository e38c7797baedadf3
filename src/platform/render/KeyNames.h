#pragma once

#include <optional>
#include <string_view>

#include "platform/render/WindowEvents.h"

namespace Platform {

// The keys by the names scripts and logs use: ESC, BACK, F11, F12, SPACE, ENTER, ALT+ENTER, UP, ...
// Reading ignores case.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);
// Every name KeyFromName reads, comma-separated, for error messages.
std::string_view KeyNames();

}  // namespace Platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/Window.h"

namespace Swishfall::App {

// The window's size, place and full-screen choice, kept between runs in `window.json` beside the record:
// they belong to this machine's desktop, not to the player's progress.
inline constexpr const char* WINDOW_SETTINGS_FILE = "window.json";

// Nullopt when there is no file yet, and also, with `problem` set to one line naming the file and the
// field, when it cannot be used (the window then opens as if there were none).
std::optional<Platform::WindowSettings> ReadWindowSettings(const std::filesystem::path& file,
                                                           std::string& problem);
// Replaces the file whole (written beside it, then renamed); false with the reason.
bool WriteWindowSettings(const std::filesystem::path& file, const Platform::WindowSettings& settings,
                         std::string& error);

}  // namespace Swishfall::App

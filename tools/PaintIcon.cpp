// swishfall_paint_icon DIR SIZE...: paints the game's icon at each size into
// DIR/hicolor/SIZExSIZE/apps/swishfall.png, the layout of the freedesktop icon theme. Run by the build.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"
#include "ui/screens/icons/AppIcon.h"

// Exits with 2 for bad arguments and 1 when an icon can't be saved. Sizes are handled one by one,
// so icons painted before a bad size stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: swishfall_paint_icon DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // The whole argument must be a number: "48px" parses as 48 but stops at the p, so it is
        // refused. Empty text and numbers too big for an int set the error code.
        if (error != std::errc{} || end != text.data() + text.size() ||
            size < Swishfall::UI::Views::AppIcon::MIN_SIZE ||
            size > Swishfall::UI::Views::AppIcon::MAX_SIZE) {
            std::cerr << "swishfall_paint_icon: not an icon size: " << text << "\n";
            return 2;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = directory / "hicolor" / name / "apps" / "swishfall.png";
        std::string reason;
        // On failure SavePng leaves the cause in reason, which is printed before the run stops.
        if (!Swishfall::UI::Views::AppIcon::Paint(size).SavePng(file, reason)) {
            std::cerr << "swishfall_paint_icon: " << reason << "\n";
            return 1;
        }
    }
    return 0;
}

/*
 * Keeps the window settings as one JSON object: width, height, fullscreen and, when both are
 * known, x and y. Reading checks the numbers against fixed limits and turns a data error into a
 * problem text for the caller. Writing goes to a second file that replaces the real one only once
 * it is complete, so a failed write leaves the earlier settings in place.
 */
#include "app/WindowSettingsFile.h"

#include <fstream>
#include <system_error>

#include "platform/engine/DataNode.h"
#include "platform/engine/JsonWriter.h"

namespace Swishfall::App {

namespace {
// Far enough for any arrangement of displays; a place off every display is centred when the window opens.
constexpr std::int32_t MAX_POSITION = 1 << 20;
}  // namespace

std::optional<Platform::WindowSettings> ReadWindowSettings(const std::filesystem::path& file,
                                                           std::string& problem) {
    // With an error code the check does not throw; if it fails, the answer is also false and
    // counts as no file, with `problem` left alone.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    try {
        const Platform::DataNode root = Platform::LoadDataFile(file, file.string());
        root.ExpectOnlyKeys({"width", "height", "x", "y", "fullscreen"});
        Platform::WindowSettings settings;
        settings.Width = root.Int("width", Platform::Window::MIN_WIDTH, Platform::Window::MAX_SIDE);
        settings.Height = root.Int("height", Platform::Window::MIN_HEIGHT, Platform::Window::MAX_SIDE);
        settings.Fullscreen = root.OptionalBool("fullscreen").value_or(false);
        // True when just one of the two is there; a file with neither is accepted.
        if (root.Has("x") != root.Has("y")) {
            root.Fail("x and y go together");
        }
        if (root.Has("x")) {
            settings.X = root.Int("x", -MAX_POSITION, MAX_POSITION);
            settings.Y = root.Int("y", -MAX_POSITION, MAX_POSITION);
        }
        return settings;
    } catch (const Platform::DataError& e) {
        problem = e.what();
        return std::nullopt;
    }
}

bool WriteWindowSettings(const std::filesystem::path& file, const Platform::WindowSettings& settings,
                         std::string& error) {
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
        Platform::JsonWriter json(out);
        json.BeginObject();
        json.Key("width");
        json.Integer(settings.Width);
        json.Key("height");
        json.Integer(settings.Height);
        if (settings.X && settings.Y) {
            json.Key("x");
            json.Integer(*settings.X);
            json.Key("y");
            json.Integer(*settings.Y);
        }
        json.Key("fullscreen");
        json.Bool(settings.Fullscreen);
        json.EndObject();
        // Buffered output may fail only when it is passed on, so the stream is flushed before its
        // state decides whether the rename goes ahead.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    // The end of the block has closed the stream, as some systems refuse to rename an open file.
    std::error_code renamed;
    std::filesystem::rename(temporary, file, renamed);
    if (renamed) {
        error = "cannot replace " + file.string() + ": " + renamed.message();
        // The message is built by now, so the code can be reused; a failed removal is ignored.
        std::filesystem::remove(temporary, renamed);
        return false;
    }
    return true;
}

}  // namespace Swishfall::App

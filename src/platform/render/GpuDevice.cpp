/*
 * Decides from device names alone and opens nothing.
 */
#include "platform/render/GpuDevice.h"

#include <string>
#include <system_error>

namespace Platform {

bool HasGpuDevice(const std::filesystem::path& devices) {
#ifdef __linux__
    std::error_code error;
    if (std::filesystem::exists(devices / "nvidiactl", error)) {
        return true;
    }
    // A missing or unreadable directory leaves the iterator at its end or sets the error, so it
    // counts as no GPU.
    for (std::filesystem::directory_iterator it(devices / "dri", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

}  // namespace Platform

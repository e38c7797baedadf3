#pragma once

#include <filesystem>

namespace Platform {

// Whether this machine offers a GPU to programs: a DRM render node (dri/renderD*) or NVIDIA's control
// device under `devices`. Without one, OpenGL can only be a software rasterizer, which costs tens of
// megabytes and milliseconds to show frames that are already drawn on the CPU. Elsewhere than Linux: true.
bool HasGpuDevice(const std::filesystem::path& devices = "/dev");

}  // namespace Platform

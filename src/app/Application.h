#pragma once

#include "app/AppOptions.h"

namespace Swishfall::App {

// Starts the engine on the stored record, loads the start-up scene and runs the loop, in a window or
// headless. Returns the process exit code.
int RunApplication(const AppOptions& options);

}  // namespace Swishfall::App

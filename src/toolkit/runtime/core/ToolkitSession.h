#pragma once

#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

// One run of the toolkit over one set of services. The composition root creates it after the engine, the
// store and the service stand-ins and destroys it before them; construction installs the environment, and
// destruction lets the cloud suite's worker finish (its completions may still reach toolkit objects), then
// destroys the toolkit and its observer, releases the settings and forgets the environment, so that a new
// session (the next test) starts from nothing. One session at a time.
class ToolkitSession {
public:
    explicit ToolkitSession(ToolkitEnvironment environment);
    ~ToolkitSession();
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
};

// What the session's destructor does; for a composition root that cannot hold a session object.
void ShutdownToolkit();

}  // namespace Tarvo::TarvoToolKit::Runtime

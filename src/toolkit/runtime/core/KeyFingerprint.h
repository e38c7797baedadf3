#pragma once

#include <string>
#include <string_view>

namespace Tarvo::TarvoToolKit::Runtime {

// How a service key appears in a log line: "#" and the first 8 hex digits of its SHA-256, enough to tell
// two configurations apart and useless for recovering the key. An empty key shows as "(empty)".
std::string KeyFingerprint(std::string_view key);

}  // namespace Tarvo::TarvoToolKit::Runtime

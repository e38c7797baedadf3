#pragma once

#include <string_view>

namespace Tarvo::TarvoToolKit::Runtime {

// The toolkit's diagnostic log. Silent unless routed: a shipped run writes nothing anywhere; a run with the
// debug-log switch sends DebugLog to the engine log as info and DebugError as errors. Callers never pass
// a key in the clear (they pass its fingerprint, see KeyFingerprint). Any thread.
class TarvoGamesLoger {
public:
    static void DebugLog(std::string_view message);
    static void DebugError(std::string_view message);

    static void SetRoutedToEngineLog(bool routed);
    static bool IsRoutedToEngineLog();
};

// What --debug-log turns on.
inline void EnableToolkitDebugLog() {
    TarvoGamesLoger::SetRoutedToEngineLog(true);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

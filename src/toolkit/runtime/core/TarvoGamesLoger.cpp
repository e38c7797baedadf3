/*
 * Gates the toolkit's diagnostics behind one process-wide switch that starts off; while it is off,
 * messages are dropped without reaching the engine log.
 */
#include "toolkit/runtime/core/TarvoGamesLoger.h"

#include <atomic>

#include "platform/engine/Log.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {
// Relaxed order is enough because the flag publishes no other data; a thread may merely notice a
// switch slightly late.
std::atomic<bool> g_routed{false};
}  // namespace

void TarvoGamesLoger::DebugLog(std::string_view message) {
    if (g_routed.load(std::memory_order_relaxed)) {
        Platform::Log::Info(message);
    }
}

void TarvoGamesLoger::DebugError(std::string_view message) {
    if (g_routed.load(std::memory_order_relaxed)) {
        Platform::Log::Error(message);
    }
}

void TarvoGamesLoger::SetRoutedToEngineLog(bool routed) {
    g_routed.store(routed, std::memory_order_relaxed);
}

bool TarvoGamesLoger::IsRoutedToEngineLog() {
    return g_routed.load(std::memory_order_relaxed);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

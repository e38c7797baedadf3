/*
 * Turns an observer parameter into text by visiting the variant and picking a branch at compile
 * time from the type it holds.
 */
#include "toolkit/runtime/events/ObserverValue.h"

#include <type_traits>

namespace Tarvo::TarvoToolKit::Runtime {

std::string ToText(const ObserverValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return std::to_string(v);
            } else {
                // The ad records land here, and so would a new alternative of the variant, which
                // must then have a ToString to compile.
                return v.ToString();
            }
        },
        value);
}

}  // namespace Tarvo::TarvoToolKit::Runtime

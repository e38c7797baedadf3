/*
 * Turns run-time type information into readable names for logs and error messages; the short name
 * is cut from the full one.
 */
#include "devutilities/fsm/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace DevUtilities::FSM {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw name is returned instead.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    // The last "::" outside template arguments and parentheses ("(anonymous namespace)") starts the name.
    std::size_t start = 0;
    // In "A::B<C::D>" the first "::" sets start to 3; the second is at depth 1 and is ignored,
    // leaving "B<C::D>".
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace DevUtilities::FSM

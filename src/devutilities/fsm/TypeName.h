#pragma once

#include <string>
#include <typeinfo>

namespace DevUtilities::FSM {

// The demangled name with namespaces, e.g. "Swishfall::GameStates::BootState".
std::string FullTypeName(const std::type_info& type);

// The name without its namespaces or enclosing classes, e.g. "BootState"; template arguments stay whole
// ("StateBase<Swishfall::StatePayload>").
std::string ShortTypeName(const std::type_info& type);

}  // namespace DevUtilities::FSM

#pragma once

#include <cstdint>

namespace DevUtilities::Reactivity {

// The values are part of the contract (Replace is 4, not 3).
enum class ReactiveCollectionChangeAction : std::int32_t {
    Clear = 0,
    Remove = 1,
    Add = 2,
    Replace = 4,
};

}  // namespace DevUtilities::Reactivity

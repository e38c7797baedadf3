#pragma once

#include <cstdint>

namespace DevUtilities::Reactivity {

// Numbered apart from ReactiveCollectionChangeAction: Add is 1 here and Remove 2.
enum class ReactiveDictionaryChangeAction : std::int32_t {
    Clear = 0,
    Add = 1,
    Remove = 2,
    ReplaceValue = 4,
};

}  // namespace DevUtilities::Reactivity

#pragma once

#include <cstdint>
#include <span>

#include "devutilities/reactivity/ReactiveCollectionChangeAction.h"

namespace DevUtilities::Reactivity {

// One change of a ReactiveCollection, shared by every handler of that notification. The item views are
// valid only while the notification runs; a handler that keeps items copies them. An empty side is an
// empty span.
template <typename T>
struct ReactiveCollectionChangeEventArgs {
    ReactiveCollectionChangeAction Action = ReactiveCollectionChangeAction::Add;
    std::span<const T> AddedItems;
    std::span<const T> RemovedItems;
    // The position for Replace, otherwise -1.
    std::int32_t ReplaceIndex = -1;
};

}  // namespace DevUtilities::Reactivity

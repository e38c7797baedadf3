#pragma once

#include "devutilities/reactivity/ReactiveDictionaryChangeAction.h"

namespace DevUtilities::Reactivity {

// One change of a ReactiveDictionary. Fields that an action does not use hold the type's default
// (Clear: all three; Add and Remove: OldValue).
template <typename K, typename V>
struct ReactiveDictionaryChangeArgs {
    ReactiveDictionaryChangeAction Action = ReactiveDictionaryChangeAction::Clear;
    K Key{};
    V Value{};
    V OldValue{};
};

}  // namespace DevUtilities::Reactivity

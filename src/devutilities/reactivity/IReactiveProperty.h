#pragma once

#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"

namespace DevUtilities::Reactivity {

template <typename T>
class IReactiveProperty : public IReadOnlyReactiveProperty<T> {
public:
    // Stores and notifies only when `value` differs from the current value (see ValueEquals).
    virtual void SetValue(const T& value) = 0;
};

}  // namespace DevUtilities::Reactivity

/*
 * Hands a view its view model as a shared_ptr, so both sides may hold it; VM must derive from
 * IViewModel.
 */
#pragma once

#include <concepts>
#include <memory>

#include "devutilities/views/IViewModel.h"

namespace DevUtilities::MVVM {

template <typename VM>
requires std::derived_from<VM, IViewModel>
class IView {
public:
    virtual ~IView() = default;
    virtual void Initialize(std::shared_ptr<VM> viewModel) = 0;

protected:
    IView() = default;
    IView(const IView&) = default;
    IView& operator=(const IView&) = default;
};

}  // namespace DevUtilities::MVVM

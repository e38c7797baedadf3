#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "devutilities/views/ViewBase.h"

namespace Platform {
class Transform;
}

namespace Swishfall::Services {

// How one type of view is made: a builder that puts a fresh widget tree under a parent, with its layout and
// every dependency its components need already given, and returns the view component at its root.
class ViewTemplate {
public:
    using Builder = std::function<DevUtilities::MVVM::ViewBase<>&(Platform::Transform& parent)>;

    template <typename T>
    requires std::derived_from<T, DevUtilities::MVVM::ViewBase<>>
    static ViewTemplate Of(std::function<T&(Platform::Transform& parent)> build) {
        return ViewTemplate(
            typeid(T),
            [build = std::move(build)](Platform::Transform& parent) -> DevUtilities::MVVM::ViewBase<>& {
                return build(parent);
            });
    }

    std::type_index Type() const { return std::type_index(*_type); }
    const std::type_info& TypeInfo() const { return *_type; }
    DevUtilities::MVVM::ViewBase<>& Build(Platform::Transform& parent) const { return _build(parent); }

private:
    ViewTemplate(const std::type_info& type, Builder build) : _type(&type), _build(std::move(build)) {}

    const std::type_info* _type;
    Builder _build;
};

}  // namespace Swishfall::Services

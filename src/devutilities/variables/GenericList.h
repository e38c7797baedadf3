/*
 * Takes over a vector at construction and hands it out by const reference, so readers of
 * Elements() cannot alter it.
 */
#pragma once

#include <utility>
#include <vector>

namespace DevUtilities::ScriptableObjects {

// A data-authored ordered list.
template <typename T>
class GenericList {
public:
    GenericList() = default;
    explicit GenericList(std::vector<T> elements) : _elements(std::move(elements)) {}

    const std::vector<T>& Elements() const { return _elements; }

private:
    std::vector<T> _elements;
};

}  // namespace DevUtilities::ScriptableObjects

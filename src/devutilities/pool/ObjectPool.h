#pragma once

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace DevUtilities::Pool {

// A last-in first-out pool of idle items. The handlers are optional; the pool owns only the idle items it
// holds (for pointer items, their lifetime is the caller's: the dispose handler is where to end it).
template <typename T>
class ObjectPool {
public:
    using CreateFunc = std::function<T()>;
    using ItemHandler = std::function<void(T&)>;

    // Creates `count` items up front (negative counts none) and returns each through `returnHandler`.
    ObjectPool(int count, CreateFunc createFunc, ItemHandler getHandler = {}, ItemHandler returnHandler = {},
               ItemHandler disposeHandler = {})
        : _createFunc(std::move(createFunc)),
          _disposeHandler(std::move(disposeHandler)),
          _getHandler(std::move(getHandler)),
          _returnHandler(std::move(returnHandler)) {
        if (!_createFunc) {
            throw std::invalid_argument("ObjectPool needs a function that creates items");
        }
        if (count > 0) {
            _stack.reserve(static_cast<std::size_t>(count));
        }
        for (int i = 0; i < count; ++i) {
            Return(_createFunc());
        }
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) noexcept = default;
    ObjectPool& operator=(ObjectPool&&) noexcept = default;
    ~ObjectPool() = default;

    // The most recently returned idle item, or a new one when none is idle.
    T Get() {
        T item = [this] {
            if (_stack.empty()) {
                return _createFunc();
            }
            T top = std::move(_stack.back());
            _stack.pop_back();
            return top;
        }();
        if (_getHandler) {
            _getHandler(item);
        }
        return item;
    }

    void Return(T item) {
        if (_returnHandler) {
            _returnHandler(item);
        }
        _stack.push_back(std::move(item));
    }

    // Hands every idle item to the dispose handler, top of the stack first, and forgets them. Items that
    // are out of the pool are not touched.
    void Dispose() {
        // Taken out first, so a handler that returns an item to the pool cannot make this loop forever.
        std::vector<T> idle;
        idle.swap(_stack);
        if (_disposeHandler) {
            for (auto it = idle.rbegin(); it != idle.rend(); ++it) {
                _disposeHandler(*it);
            }
        }
    }

    std::size_t IdleCount() const { return _stack.size(); }

private:
    CreateFunc _createFunc;
    ItemHandler _disposeHandler;
    ItemHandler _getHandler;
    ItemHandler _returnHandler;
    std::vector<T> _stack;
};

}  // namespace DevUtilities::Pool

#pragma once

#include <functional>
#include <utility>

#include "devutilities/views/ICommand.h"

namespace DevUtilities::MVVM {

// Runs its handler when executed, unless a condition is given and says no.
template <typename... Args>
class RelayCommand final : public ICommand<Args...> {
public:
    explicit RelayCommand(std::function<void(Args...)> handler, std::function<bool()> condition = {})
        : _handler(std::move(handler)), _condition(std::move(condition)) {}

    void Execute(Args... args) override {
        if (_condition && !_condition()) {
            return;
        }
        if (_handler) {
            _handler(args...);
        }
    }

private:
    std::function<void(Args...)> _handler;
    std::function<bool()> _condition;
};

}  // namespace DevUtilities::MVVM

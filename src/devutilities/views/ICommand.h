#pragma once

namespace DevUtilities::MVVM {

// An action a view can trigger: ICommand<> takes no argument, ICommand<T> one.
template <typename... Args>
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(Args... args) = 0;

protected:
    ICommand() = default;
    ICommand(const ICommand&) = default;
    ICommand& operator=(const ICommand&) = default;
};

}  // namespace DevUtilities::MVVM

#pragma once

namespace DevUtilities::MVVM {

// Marks the objects a view binds to. One that holds subscriptions or timers also implements IDisposable;
// its view disposes it.
class IViewModel {
public:
    virtual ~IViewModel() = default;

protected:
    IViewModel() = default;
    IViewModel(const IViewModel&) = default;
    IViewModel& operator=(const IViewModel&) = default;
};

}  // namespace DevUtilities::MVVM

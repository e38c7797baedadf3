#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/Extensions.h"
#include "devutilities/reactivity/IReadOnlyReactiveCollection.h"
#include "devutilities/reactivity/IReadOnlyReactiveDictionary.h"
#include "devutilities/reactivity/IReadOnlyReactiveProperty.h"
#include "devutilities/views/ICommand.h"
#include "devutilities/views/IView.h"
#include "devutilities/views/IViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

namespace DevUtilities::MVVM {

template <typename VM = void>
class ViewBase;

// The base of every view (`ViewBase<>`): a UI component on the object its template built. Destroying the
// object disposes the view.
template <>
class ViewBase<void> : public Platform::Component {
public:
    virtual void Dispose() {}
    // Destroys the view's object at the end of the frame, which disposes the view.
    void DestroyInstance();
};

// A view bound to a view model of type VM. Initialize binds it, disposing an earlier binding first. What
// Bind* records is released by Dispose, which then disposes the view model if it is disposable and lets it
// go. Button bindings stay on their buttons but go quiet at Dispose, so a view bound a second time does
// not also run the first view model's commands on a click.
template <typename VM>
class ViewBase : public ViewBase<void>, public IView<VM> {
    static_assert(std::derived_from<VM, IViewModel>, "a view binds to an IViewModel");

public:
    ViewBase() = default;
    ~ViewBase() override { ReleaseBindings(); }
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;

    void Initialize(std::shared_ptr<VM> viewModel) override {
        if (_isInitialized) {
            Dispose();
        }
        _isInitialized = true;
        ViewModel = std::move(viewModel);
        DoBindings();
    }

    void Dispose() override { ReleaseBindings(); }

    bool IsInitialized() const { return _isInitialized; }

protected:
    // Changes at every Dispose: what waits on a binding (a click, a delayed action) compares it with the one
    // it was made under, so a view bound again does not run the old binding's work.
    std::uint64_t BindingId() const { return _bindingId; }

    virtual void DoBindings() = 0;

    void OnDestroy() override { Dispose(); }

    void BindButton(Platform::UI::Button& button, ICommand<>& command) {
        ICommand<>* target = &command;
        AddClick(button, [target] { target->Execute(); });
    }

    template <typename T>
    void BindButton(Platform::UI::Button& button, ICommand<T>& command, T argument) {
        ICommand<T>* target = &command;
        AddClick(button, [target, argument] { target->Execute(argument); });
    }

    void BindButton(Platform::UI::Button& button, std::function<void()> action) {
        AddClick(button, std::move(action));
    }

    template <typename T>
    void BindProperty(Reactivity::IReadOnlyReactiveProperty<T>& property,
                      std::function<void(const T&)> handler) {
        _disposables.push_back(Reactivity::Extensions::Subscribe<T>(property, std::move(handler)));
    }

    template <typename T>
    void BindPropertyAndExecute(Reactivity::IReadOnlyReactiveProperty<T>& property,
                                std::function<void(const T&)> handler) {
        _disposables.push_back(Reactivity::Extensions::SubscribeAndExecute<T>(property, std::move(handler)));
    }

    template <typename T>
    void BindCollection(
        Reactivity::IReadOnlyReactiveCollection<T>& collection,
        typename Reactivity::IReadOnlyReactiveCollection<T>::CollectionChangedHandler handler) {
        _disposables.push_back(Reactivity::Extensions::Subscribe<T>(collection, std::move(handler)));
    }

    template <typename K, typename V>
    void BindDictionary(
        Reactivity::IReadOnlyReactiveDictionary<K, V>& dictionary,
        typename Reactivity::IReadOnlyReactiveDictionary<K, V>::CollectionChangedHandler handler) {
        _disposables.push_back(Reactivity::Extensions::Subscribe<K, V>(dictionary, std::move(handler)));
    }

    std::shared_ptr<VM> ViewModel;

private:
    void AddClick(Platform::UI::Button& button, std::function<void()> action) {
        if (!action) {
            return;
        }
        // The listener checks its view is still there and still under the binding it belongs to, so it
        // never reaches a view model that was let go; the view model is kept by the binding, not by the
        // button.
        button.OnClick.AddListener([view = Platform::ComponentHandle<ViewBase>(*this), binding = _bindingId,
                                    action = std::move(action)] {
            const ViewBase* self = view.Get();
            if (self != nullptr && self->_bindingId == binding) {
                action();
            }
        });
    }

    void ReleaseBindings() {
        // Moved out first: a token's Dispose may cause another binding change.
        std::vector<std::unique_ptr<IDisposable>> tokens = std::move(_disposables);
        _disposables.clear();
        for (auto& token : tokens) {
            token->Dispose();
        }
        ++_bindingId;
        // Held here until the end, so the view model outlives its own Dispose.
        std::shared_ptr<VM> viewModel = ViewModel;
        if (auto* disposable = dynamic_cast<IDisposable*>(viewModel.get())) {
            disposable->Dispose();
        }
        ViewModel.reset();
        _isInitialized = false;
    }

    std::vector<std::unique_ptr<IDisposable>> _disposables;
    bool _isInitialized = false;
    std::uint64_t _bindingId = 0;
};

}  // namespace DevUtilities::MVVM

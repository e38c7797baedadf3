/*
 * Settles between threads who runs the action: the constructor, the event's handler or nobody. All
 * of them go through Claimed in a shared State, where the first claim wins and the destructor
 * claims in order to cancel. The handler holds only a weak pointer, so a late raise finds the
 * state gone or already claimed. Mutex guards the subscription, which one thread may be storing
 * while another drops it.
 */
#include "toolkit/runtime/remoteconfig/CloudReadyAction.h"

#include <atomic>
#include <mutex>

#include "toolkit/runtime/remoteconfig/CloudInit.h"

namespace Tarvo::TarvoToolKit::Runtime {

struct CloudReadyAction::State {
    std::function<void()> Action;
    std::atomic<bool> Claimed{false};
    std::atomic<bool> Ran{false};
    std::mutex Mutex;
    DevUtilities::ScopedSubscription Subscription;

    void DropSubscription() {
        std::lock_guard lock(Mutex);
        Subscription.Reset();
    }

    static void Run(const std::shared_ptr<State>& state) {
        // The exchange sets the flag and reads its old value in one step, so of two threads
        // arriving together only one sees false and goes on.
        if (state->Claimed.exchange(true)) {
            return;
        }
        state->DropSubscription();
        std::function<void()> action = std::move(state->Action);
        if (action) {
            action();
        }
        // Set after the action returns, so HasRun stays false while it is running and also if it
        // throws.
        state->Ran.store(true);
    }
};

CloudReadyAction::CloudReadyAction(std::function<void()> action) : _state(std::make_shared<State>()) {
    _state->Action = std::move(action);
    if (CloudInit::IsInited()) {
        State::Run(_state);
        return;
    }
    std::weak_ptr<State> weak = _state;
    DevUtilities::ScopedSubscription subscription = CloudInit::OnInitComplete.SubscribeScoped([weak] {
        if (auto state = weak.lock()) {
            State::Run(state);
        }
    });
    {
        std::lock_guard lock(_state->Mutex);
        // Run claims before it takes the mutex to drop the subscription. So either this check sees
        // the claim, or Run's drop comes after the store below and removes what was stored.
        if (_state->Claimed.load()) {
            subscription.Reset();  // ran before the subscription was stored
        } else {
            _state->Subscription = std::move(subscription);
        }
    }
    // The worker may have raised the event between the first check and the subscription.
    if (CloudInit::IsInited()) {
        State::Run(_state);
    }
}

CloudReadyAction::~CloudReadyAction() {
    // Claiming comes first because dropping the subscription alone would not stop a handler that
    // has already been entered but has not yet claimed.
    _state->Claimed.store(true);
    _state->DropSubscription();
}

bool CloudReadyAction::HasRun() const {
    return _state->Ran.load();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

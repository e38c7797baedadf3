#pragma once

#include <functional>
#include <memory>

namespace Tarvo::TarvoToolKit::Runtime {

// Runs an action once, when the cloud suite is ready: at once if it already is, otherwise from
// CloudInit.OnInitComplete on the worker thread, after which the subscription is dropped. The check and the
// subscription race with the worker, so it checks again after subscribing; a flag lets only one of the
// two paths run the action. Destroying it before then cancels the action. It must not be destroyed while
// the worker runs the action (the toolkit session joins the workers first).
class CloudReadyAction {
public:
    explicit CloudReadyAction(std::function<void()> action);
    ~CloudReadyAction();
    CloudReadyAction(const CloudReadyAction&) = delete;
    CloudReadyAction& operator=(const CloudReadyAction&) = delete;

    bool HasRun() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

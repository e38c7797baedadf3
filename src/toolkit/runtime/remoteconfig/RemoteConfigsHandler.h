#pragma once

#include <functional>
#include <string>

#include "devutilities/Event.h"

namespace Tarvo::TarvoToolKit::Runtime {

// Remote values read as texts by key, with a text default, and a notification whenever new values arrive.
// This base has no source: it logs each read and answers the empty text.
class RemoteConfigsHandler {
public:
    using UpdateAction = std::function<void()>;

    virtual ~RemoteConfigsHandler() = default;
    RemoteConfigsHandler() = default;
    RemoteConfigsHandler(const RemoteConfigsHandler&) = delete;
    RemoteConfigsHandler& operator=(const RemoteConfigsHandler&) = delete;

    // Returns the registration, which UnregisterUpdate takes back; a subscriber registered twice runs twice.
    virtual DevUtilities::EventToken RegisterUpdate(UpdateAction updateAction);
    virtual std::string GetValue(const std::string& key, const std::string& defaultValue);
    virtual void LogValues(const std::string& key, const std::string& defaultValue);

    void UnregisterUpdate(DevUtilities::EventToken token) { _onConfigUpdated.Unsubscribe(token); }
    // The same registration, owned: it is taken back when the result goes. The handler must outlive it.
    [[nodiscard]] DevUtilities::ScopedSubscription RegisterUpdateScoped(UpdateAction updateAction) {
        return {_onConfigUpdated, RegisterUpdate(std::move(updateAction))};
    }

protected:
    void InvokeConfigUpdate() { _onConfigUpdated.Invoke(); }

private:
    DevUtilities::Event<> _onConfigUpdated;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

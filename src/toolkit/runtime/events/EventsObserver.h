#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/runtime/events/ObserverValue.h"

namespace Tarvo::TarvoToolKit::Runtime {

// A handler of the two-parameter family, (text, object), and of the three-parameter family. A handler is
// identified by its shared pointer, so the same one registered twice runs twice and is removed one
// registration at a time. Make them with MakeObserverAction.
using ObserverAction = std::shared_ptr<const std::function<void(const std::string&, const ObserverValue&)>>;
using ObserverAction2 = std::shared_ptr<
    const std::function<void(const std::string&, const ObserverValue&, const ObserverValue&)>>;

inline ObserverAction MakeObserverAction(
    std::function<void(const std::string&, const ObserverValue&)> action) {
    return std::make_shared<const std::function<void(const std::string&, const ObserverValue&)>>(
        std::move(action));
}
inline ObserverAction2 MakeObserverAction2(
    std::function<void(const std::string&, const ObserverValue&, const ObserverValue&)> action) {
    return std::make_shared<
        const std::function<void(const std::string&, const ObserverValue&, const ObserverValue&)>>(
        std::move(action));
}

// What a producer gets for the name it added; calling it raises the event. Empty when the add was refused.
using ObserverTrigger = std::function<void(const std::string&, const ObserverValue&)>;
using ObserverTrigger2 = std::function<void(const std::string&, const ObserverValue&, const ObserverValue&)>;

// The toolkit's named-event hub. Producers add a name and get a trigger; consumers register handlers under
// the name; the trigger runs every handler registered under it, in registration order, over the list as it
// was when the raise began. A name must be added before anybody registers under it: an early registration
// is refused with a report and never runs. Refusals go to TarvoGamesLoger.DebugError and change nothing.
// A handler that throws stops the raise and the exception reaches the producer. Main thread only.
class EventsObserver {
public:
    template <typename Action, typename Trigger>
    struct EventData {
        std::vector<Action> registredActions;
        Trigger connectionCallBack;
    };

    // The hub, created on first read.
    static EventsObserver& Instance();
    // The hub if one exists, without creating it.
    static EventsObserver* TryInstance();
    // Stores `observer` only if no hub is stored yet; otherwise it is dropped silently.
    static void SetInstance(std::unique_ptr<EventsObserver> observer);
    // Forgets the hub; the next read creates a new one. Triggers handed out by the old one must not be
    // called afterwards.
    static void DestroyInstance();

    EventsObserver() = default;
    EventsObserver(const EventsObserver&) = delete;
    EventsObserver& operator=(const EventsObserver&) = delete;

    ObserverTrigger AddEvent(const std::string& eventName);
    ObserverTrigger RemoveEvent(const std::string& eventName);
    void RegisterAction(const std::string& eventName, const ObserverAction& eventAction);
    void RemoveAction(const std::string& eventName, const ObserverAction& eventAction);
    void InvokeEvent(const std::string& eventName, const std::string& param1, const ObserverValue& param2);
    void Invoke(const std::string& invokedName, const std::string& eventName, const ObserverValue& parametrs);

    ObserverTrigger2 AddEvent2(const std::string& eventName);
    ObserverTrigger2 RemoveEvent2(const std::string& eventName);
    void RegisterAction(const std::string& eventName, const ObserverAction2& eventAction);
    void RemoveAction(const std::string& eventName, const ObserverAction2& eventAction);
    void Invoke(const std::string& invokedName, const std::string& eventName, const ObserverValue& parametr1,
                const ObserverValue& parametr2);

    bool HasEvent(const std::string& eventName) const { return _eventsList.contains(eventName); }
    bool HasEvent2(const std::string& eventName) const { return _eventsList2.contains(eventName); }
    std::size_t HandlerCount(const std::string& eventName) const;
    std::size_t HandlerCount2(const std::string& eventName) const;

private:
    std::map<std::string, EventData<ObserverAction, ObserverTrigger>> _eventsList;
    std::map<std::string, EventData<ObserverAction2, ObserverTrigger2>> _eventsList2;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

/*
 * Routes named events to registered handlers. An event must be added before handlers can register;
 * adding it returns a trigger, and calling that looks the name up again and runs the handlers
 * present at that moment. Events with one value and events with two live in separate tables, so a
 * name can exist in both without clashing. Unknown or repeated names are logged to the toolkit's
 * diagnostic log and otherwise ignored.
 */
#include "toolkit/runtime/events/EventsObserver.h"

#include <algorithm>

#include "toolkit/runtime/core/TarvoGamesLoger.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

std::unique_ptr<EventsObserver>& Stored() {
    static std::unique_ptr<EventsObserver> observer;
    return observer;
}

// Takes out one occurrence, the latest, and does nothing if there is none. A reverse iterator's
// base() lies one past its element, hence the std::next: removing A from [A, B, A] finds index 2,
// erases exactly that and leaves [A, B].
template <typename Action>
void RemoveLast(std::vector<Action>& actions, const Action& action) {
    auto it = std::find(actions.rbegin(), actions.rend(), action);
    if (it != actions.rend()) {
        actions.erase(std::next(it).base());
    }
}

}  // namespace

EventsObserver& EventsObserver::Instance() {
    auto& stored = Stored();
    if (!stored) {
        stored = std::make_unique<EventsObserver>();
    }
    return *stored;
}

// Unlike Instance, never creates an observer; the result is null before the first one exists and
// after DestroyInstance.
EventsObserver* EventsObserver::TryInstance() {
    return Stored().get();
}

// The first observer stays; a later one is destroyed on return without a message.
void EventsObserver::SetInstance(std::unique_ptr<EventsObserver> observer) {
    auto& stored = Stored();
    if (!stored) {
        stored = std::move(observer);
    }
}

void EventsObserver::DestroyInstance() {
    Stored().reset();
}

// A repeated name leaves the existing event and its handlers alone and returns an empty trigger.
ObserverTrigger EventsObserver::AddEvent(const std::string& eventName) {
    if (_eventsList.contains(eventName)) {
        TarvoGamesLoger::DebugError("Event with name= " + eventName + "  is already presented in observer");
        return {};
    }
    // The name is captured by value but the observer by pointer, so a trigger must not be called
    // once the observer is destroyed.
    ObserverTrigger trigger = [this, eventName](const std::string& p1, const ObserverValue& p2) {
        Invoke(eventName, p1, p2);
    };
    _eventsList.emplace(eventName, EventData<ObserverAction, ObserverTrigger>{{}, trigger});
    return trigger;
}

// Drops the event with all its handlers. The returned trigger still finds its target by name:
// calling it only logs an error, unless an event of that name has been added again, which it then
// raises.
ObserverTrigger EventsObserver::RemoveEvent(const std::string& eventName) {
    auto it = _eventsList.find(eventName);
    if (it == _eventsList.end()) {
        TarvoGamesLoger::DebugError("Event with name= " + eventName + "  wasnt presented for removal");
        return {};
    }
    // Moved out before the erase, which destroys the entry holding it.
    ObserverTrigger trigger = std::move(it->second.connectionCallBack);
    _eventsList.erase(it);
    return trigger;
}

void EventsObserver::RegisterAction(const std::string& eventName, const ObserverAction& eventAction) {
    auto it = _eventsList.find(eventName);
    if (it == _eventsList.end()) {
        TarvoGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
        return;
    }
    // Duplicates are not filtered: an action registered twice runs twice and needs two
    // RemoveAction calls.
    it->second.registredActions.push_back(eventAction);
}

void EventsObserver::RemoveAction(const std::string& eventName, const ObserverAction& eventAction) {
    auto it = _eventsList.find(eventName);
    if (it == _eventsList.end()) {
        TarvoGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
        return;
    }
    RemoveLast(it->second.registredActions, eventAction);
}

// Goes through the stored trigger, which calls Invoke with the event's name in front. Handlers
// receive `param1`, not that name: InvokeEvent("Win", "level3", v) calls them with "level3" and v.
void EventsObserver::InvokeEvent(const std::string& eventName, const std::string& param1,
                                 const ObserverValue& param2) {
    auto it = _eventsList.find(eventName);
    if (it == _eventsList.end()) {
        TarvoGamesLoger::DebugError("Event with name= " + eventName + "  is not present in observer");
        return;
    }
    // The trigger may be the only thing keeping the entry's name alive if a handler removes the event.
    const ObserverTrigger trigger = it->second.connectionCallBack;
    trigger(param1, param2);
}

// `invokedName` selects the handlers, while `eventName` is merely passed on to them as their first
// argument.
void EventsObserver::Invoke(const std::string& invokedName, const std::string& eventName,
                            const ObserverValue& parametrs) {
    auto it = _eventsList.find(invokedName);
    if (it == _eventsList.end()) {
        TarvoGamesLoger::DebugError("Event with name=" + invokedName + " wasnt Added");
        return;
    }
    // A snapshot: handlers added or removed during the raise take effect from the next one.
    const std::vector<ObserverAction> actions = it->second.registredActions;
    for (const ObserverAction& action : actions) {
        // Skips null entries and entries whose callable is empty; the rest run in the order they
        // were registered.
        if (action && *action) {
            (*action)(eventName, parametrs);
        }
    }
}

// The two-value counterpart of AddEvent, checked against its own table only. The trigger's three
// arguments pick the four-parameter Invoke.
ObserverTrigger2 EventsObserver::AddEvent2(const std::string& eventName) {
    if (_eventsList2.contains(eventName)) {
        TarvoGamesLoger::DebugError("Event with name=" + eventName + " is already presented in observer");
        return {};
    }
    ObserverTrigger2 trigger = [this, eventName](const std::string& p1, const ObserverValue& p2,
                                                 const ObserverValue& p3) { Invoke(eventName, p1, p2, p3); };
    _eventsList2.emplace(eventName, EventData<ObserverAction2, ObserverTrigger2>{{}, trigger});
    return trigger;
}

ObserverTrigger2 EventsObserver::RemoveEvent2(const std::string& eventName) {
    auto it = _eventsList2.find(eventName);
    if (it == _eventsList2.end()) {
        TarvoGamesLoger::DebugError("Event with name=" + eventName + " wasnt presented for removal");
        return {};
    }
    ObserverTrigger2 trigger = std::move(it->second.connectionCallBack);
    _eventsList2.erase(it);
    return trigger;
}

// The type of the action chooses the table, so a two-value handler can't be attached to an event
// that was added only with AddEvent.
void EventsObserver::RegisterAction(const std::string& eventName, const ObserverAction2& eventAction) {
    auto it = _eventsList2.find(eventName);
    if (it == _eventsList2.end()) {
        TarvoGamesLoger::DebugError("Event with name=" + eventName + " wasnt Added");
        return;
    }
    it->second.registredActions.push_back(eventAction);
}

void EventsObserver::RemoveAction(const std::string& eventName, const ObserverAction2& eventAction) {
    auto it = _eventsList2.find(eventName);
    if (it == _eventsList2.end()) {
        TarvoGamesLoger::DebugError("Event with name=" + eventName + " wasnt Added");
        return;
    }
    RemoveLast(it->second.registredActions, eventAction);
}

void EventsObserver::Invoke(const std::string& invokedName, const std::string& eventName,
                            const ObserverValue& parametr1, const ObserverValue& parametr2) {
    auto it = _eventsList2.find(invokedName);
    if (it == _eventsList2.end()) {
        TarvoGamesLoger::DebugError("Event with name=" + invokedName + " wasnt Added");
        return;
    }
    // Copied for the same reason as in the one-value Invoke: a handler may change the list or
    // remove the event while the loop runs.
    const std::vector<ObserverAction2> actions = it->second.registredActions;
    for (const ObserverAction2& action : actions) {
        if (action && *action) {
            (*action)(eventName, parametr1, parametr2);
        }
    }
}

// Counts list entries, so duplicates and null actions are included; an unknown event gives 0
// without logging.
std::size_t EventsObserver::HandlerCount(const std::string& eventName) const {
    auto it = _eventsList.find(eventName);
    return it == _eventsList.end() ? 0 : it->second.registredActions.size();
}

std::size_t EventsObserver::HandlerCount2(const std::string& eventName) const {
    auto it = _eventsList2.find(eventName);
    return it == _eventsList2.end() ? 0 : it->second.registredActions.size();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

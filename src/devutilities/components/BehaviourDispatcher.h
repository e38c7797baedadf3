#pragma once

#include <functional>

#include "devutilities/Event.h"
#include "devutilities/components/BehaviourDispatcherMethod.h"
#include "platform/engine/Component.h"

namespace DevUtilities::Components {

// Raises its event at the one lifecycle moment equal to its method. Configured at construction, because
// Awake (and OnEnable) run inside AddComponent on an active object: `listener`, if given, is subscribed
// before either can fire.
class BehaviourDispatcher final : public Platform::Component {
public:
    explicit BehaviourDispatcher(BehaviourDispatcherMethod method, std::function<void()> listener = {});

    BehaviourDispatcherMethod Method() const { return _method; }
    DevUtilities::Event<>& Event() { return _event; }

protected:
    void Awake() override { Dispatch(BehaviourDispatcherMethod::Awake); }
    void Start() override { Dispatch(BehaviourDispatcherMethod::Start); }
    void OnEnable() override { Dispatch(BehaviourDispatcherMethod::OnEnable); }
    void OnDisable() override { Dispatch(BehaviourDispatcherMethod::OnDisable); }
    void OnDestroy() override { Dispatch(BehaviourDispatcherMethod::OnDestroy); }
    void Update() override { Dispatch(BehaviourDispatcherMethod::Update); }
    void LateUpdate() override { Dispatch(BehaviourDispatcherMethod::LateUpdate); }
    void FixedUpdate() override { Dispatch(BehaviourDispatcherMethod::FixedUpdate); }

private:
    void Dispatch(BehaviourDispatcherMethod moment) const;

    BehaviourDispatcherMethod _method;
    DevUtilities::Event<> _event;
};

}  // namespace DevUtilities::Components

#pragma once

#include <functional>
#include <string>

#include "devutilities/Event.h"
#include "platform/engine/Component.h"

namespace Tarvo::TarvoToolKit::Runtime {

// The consent screen's behaviour: a continue button that runs the caller's action and closes the screen,
// and a privacy-policy button that opens the link in the system browser. The screen's template builds the
// widgets and hands their press events to SetButtons; the screen survives scene changes until it is
// closed. Both press handlers are detached when it is destroyed.
class UserConsentUI final : public Platform::Component {
public:
    // The template's buttons; they must outlive the screen or be detached by its destruction.
    void SetButtons(DevUtilities::Event<>& continuePressed, DevUtilities::Event<>& privacyPolicyPressed);
    void SetUp(std::string link, std::function<void()> callback);

    void OnContinuePressed();
    void OnPrivacyPolicyPressed();

    const std::string& Link() const { return _link; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Detach();

    DevUtilities::Event<>* _continue = nullptr;
    DevUtilities::Event<>* _privacyPolicy = nullptr;
    std::string _link;
    std::function<void()> _callback;
    DevUtilities::ScopedSubscription _continueSubscription;
    DevUtilities::ScopedSubscription _privacyPolicySubscription;
};

}  // namespace Tarvo::TarvoToolKit::Runtime

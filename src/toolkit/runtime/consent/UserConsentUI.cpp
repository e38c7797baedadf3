/*
 * Connects two button events to the consent screen and closes it when the player continues.
 * SetButtons stores which events to listen to and SetUp subscribes to them, so SetButtons has to
 * come first. The link and the callback are read when a button is pressed, not when the handlers
 * are attached.
 */
#include "toolkit/runtime/consent/UserConsentUI.h"

#include "platform/engine/GameObject.h"
#include "platform/sdk/SdkServices.h"
#include "toolkit/runtime/core/TarvoGamesLoger.h"
#include "toolkit/runtime/core/ToolkitEnvironment.h"

namespace Tarvo::TarvoToolKit::Runtime {

void UserConsentUI::Awake() {
    if (Owner().Parent() == nullptr) {
        Platform::GameObject::DontDestroyOnLoad(Owner());
    }
}

void UserConsentUI::SetButtons(DevUtilities::Event<>& continuePressed,
                               DevUtilities::Event<>& privacyPolicyPressed) {
    Detach();
    _continue = &continuePressed;
    _privacyPolicy = &privacyPolicyPressed;
}

// A repeated call replaces the link and callback but keeps active subscriptions, so one press
// still runs its handler once.
void UserConsentUI::SetUp(std::string link, std::function<void()> callback) {
    _link = std::move(link);
    _callback = std::move(callback);
    if (_continue != nullptr && !_continueSubscription.IsActive()) {
        _continueSubscription = _continue->SubscribeScoped([this] { OnContinuePressed(); });
    }
    if (_privacyPolicy != nullptr && !_privacyPolicySubscription.IsActive()) {
        _privacyPolicySubscription = _privacyPolicy->SubscribeScoped([this] { OnPrivacyPolicyPressed(); });
    }
}

void UserConsentUI::OnContinuePressed() {
    if (IsDestroyPending() || Owner().IsDestroyPending()) {
        return;  // a second press in the closing frame
    }
    // The action runs before the owner is destroyed, while the screen's members still exist.
    if (_callback) {
        _callback();
    }
    Platform::GameObject::Destroy(Owner());
}

void UserConsentUI::OnPrivacyPolicyPressed() {
    const ToolkitEnvironment* environment = ToolkitEnvironment::Current();
    if (environment == nullptr || environment->Services == nullptr) {
        TarvoGamesLoger::DebugError("Privacy policy cannot be opened: no URL opener");
        return;
    }
    environment->Services->Urls().Open(_link);
}

void UserConsentUI::OnDestroy() {
    Detach();
}

// The two event pointers stay set, so a later SetUp would subscribe to them again.
void UserConsentUI::Detach() {
    _continueSubscription.Reset();
    _privacyPolicySubscription.Reset();
}

}  // namespace Tarvo::TarvoToolKit::Runtime

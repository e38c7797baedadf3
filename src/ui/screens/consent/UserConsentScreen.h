#pragma once

namespace Platform {
class GameObject;
class PrefabRegistry;
class Scene;
class Transform;
}  // namespace Platform

namespace Swishfall::UI::Screens {

// The template of the consent screen: a card over a dimmed display with a continue button and a
// privacy-policy button, wired to the toolkit's UserConsentUI on the screen's root (its own canvas, on top
// of the game's screens). Whoever shows it instantiates the prefab and calls UserConsentUI::SetUp.
class UserConsentScreen {
public:
    // The prefab name the SDK settings give for the screen.
    static constexpr const char* PREFAB_NAME = "ui/UserConsent";
    static constexpr int SORTING_ORDER = 950;

    static Platform::GameObject& Build(Platform::Scene& scene, Platform::Transform* parent);
    static void Register(Platform::PrefabRegistry& prefabs);
};

}  // namespace Swishfall::UI::Screens

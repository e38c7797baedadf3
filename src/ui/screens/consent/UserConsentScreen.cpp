/*
 * Builds the consent screen's widget tree in code and offers it as a prefab. Register stores a
 * factory that passes its scene and parent on to Build. Build makes the dim layer, the card and
 * its texts, then the two buttons, then a relay on each button, and hands the relays' press events
 * to the consent component on the root. What a press leads to is up to that component, not to the
 * code here.
 */
#include "ui/screens/consent/UserConsentScreen.h"

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "toolkit/runtime/consent/UserConsentUI.h"
#include "ui/controls/ButtonPressRelay.h"

namespace Swishfall::UI::Screens {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

// With a parent, the screen becomes a widget filling that parent. With null it gets a canvas of
// its own in the scene, and only then is SORTING_ORDER used.
Platform::GameObject& UserConsentScreen::Build(Platform::Scene& scene, Platform::Transform* parent) {
    Platform::GameObject& root = parent != nullptr
                                     ? UIBuilder::CreateWidget(*parent, "UserConsent", Layout::Fill())
                                     : UIBuilder::CreateCanvas("UserConsent", SORTING_ORDER, &scene);
    Platform::Transform& t = root.GetTransform();
    UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);

    Platform::UI::Image& card =
        UIBuilder::CreateImage(t, "Card", Layout::Centre({920.0F, 1180.0F}), Platform::Color::White(), 48.0F);
    card.ShadowColor = Platform::Color(0.0F, 0.0F, 0.0F, 0.35F);
    card.ShadowOffset = {0.0F, -16.0F};
    card.ShadowSoftness = 40.0F;
    Platform::Transform& c = card.GetTransform();
    UIBuilder::CreateIcon(c, "Icon", Layout::At({0.5F, 1.0F}, {0.0F, -70.0F}, {220.0F, 220.0F}),
                          Platform::UI::Icons::Shield());
    UIBuilder::CreateText(c, "Title", Layout::At({0.5F, 1.0F}, {0.0F, -320.0F}, {820.0F, 110.0F}),
                          Meta::Text::Tr("隐私与数据"), UIStyle::TITLE_SIZE)
        .Bold = true;
    Platform::UI::Text& body = UIBuilder::CreateText(
        c, "Body", Layout::At({0.5F, 1.0F}, {0.0F, -450.0F}, {800.0F, 200.0F}),
        Meta::Text::Tr("我们通过广告让游戏保持免费。继续即表示你同意我们按照隐私政策处理相关数据。"),
        UIStyle::BODY_SIZE, UIStyle::DARK_TEXT, Platform::TextAnchor::UpperCenter);
    body.LineSpacing = 1.15F;
    // Written out instead of going through Tr, so this notice reads the same whatever the
    // language. It sits 210 below the body, whose box is 200 high, so a taller body needs this
    // offset moved too.
    Platform::UI::Text& english = UIBuilder::CreateText(
        c, "BodyEnglish", Layout::At({0.5F, 1.0F}, {0.0F, -660.0F}, {800.0F, 150.0F}),
        "We show adverts to keep the game free. By continuing you agree to the use of data described in our "
        "privacy policy.",
        UIStyle::MIN_TEXT_SIZE, UIStyle::DARK_TEXT.WithAlpha(0.7F), Platform::TextAnchor::UpperCenter);
    english.LineSpacing = 1.1F;
    // In English the body above already says it.
    english.Owner().SetActive(Meta::Text::ActiveLanguage() != Meta::Text::Language::English);

    // Both buttons are placed from the card's bottom edge, while the icon and texts are placed
    // from its top, so a change of the card's height alters only the gap between the two groups.
    Platform::UI::Button& continueButton =
        UIBuilder::CreateButton(c, "Continue", Layout::At({0.5F, 0.0F}, {0.0F, 210.0F}, {700.0F, 150.0F}),
                                UIStyle::PRIMARY, Meta::Text::Tr("继续 · Continue"));
    Platform::UI::Button& privacyButton =
        UIBuilder::CreateButton(c, "PrivacyPolicy", Layout::At({0.5F, 0.0F}, {0.0F, 60.0F}, {700.0F, 110.0F}),
                                UIStyle::SECONDARY, Meta::Text::Tr("隐私政策 · Privacy policy"), 44.0F);

    auto& continueRelay = continueButton.Owner().AddComponent<Controls::ButtonPressRelay>(continueButton);
    auto& privacyRelay = privacyButton.Owner().AddComponent<Controls::ButtonPressRelay>(privacyButton);
    // Added after the relays because SetButtons needs both press events. The continue event goes
    // first and the privacy one second.
    auto& consent = root.AddComponent<Tarvo::TarvoToolKit::Runtime::UserConsentUI>();
    consent.SetButtons(continueRelay.Pressed, privacyRelay.Pressed);
    return root;
}

void UserConsentScreen::Register(Platform::PrefabRegistry& prefabs) {
    prefabs.Register(PREFAB_NAME,
                     [](Platform::Scene& scene, Platform::Transform* parent) -> Platform::GameObject& {
                         return Build(scene, parent);
                     });
}

}  // namespace Swishfall::UI::Screens

/*
 * Shows a timed notice when a rewarded advert is not ready. Show finds the engine's toast or
 * builds it once, then Begin refreshes the text, sets the countdown and reveals the pill. Update
 * runs the countdown and hides the pill, which is kept for the next call and not destroyed.
 */
#include "ui/controls/AdvertNotReadyToast.h"

#include "meta/text/StringTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "toolkit/SDK.h"

namespace Swishfall::UI::Controls {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

constexpr float PILL_WIDTH = 860.0F;
constexpr float PILL_HEIGHT = 120.0F;
// Above the menu's bottom buttons and the win card's advert button, where the eye is after the press.
constexpr float PILL_BOTTOM = 560.0F;

// One toast per engine; a handle, so that a toast gone with its engine is made anew.
Platform::ComponentHandle<AdvertNotReadyToast>& Current() {
    static Platform::ComponentHandle<AdvertNotReadyToast> toast;
    return toast;
}

AdvertNotReadyToast& Make() {
    Platform::GameObject& root =
        UIBuilder::CreateCanvas("AdvertNotReadyToast", AdvertNotReadyToast::SORTING_ORDER);
    Platform::GameObject::DontDestroyOnLoad(root);
    Platform::UI::Image& pill = UIBuilder::CreateImage(
        root.GetTransform(), "Pill", Layout::At({0.5F, 0.0F}, {0.0F, PILL_BOTTOM}, {PILL_WIDTH, PILL_HEIGHT}),
        UIStyle::DARK_TEXT.WithAlpha(0.94F), PILL_HEIGHT * 0.5F);
    pill.RaycastTarget = false;
    pill.ShadowColor = Platform::Color(0.0F, 0.0F, 0.0F, 0.3F);
    // The group is set to let raycasts through, along with the flags on the images, so presses
    // reach the screen underneath.
    auto& group = pill.Owner().AddComponent<Platform::UI::CanvasGroup>();
    group.BlocksRaycasts = false;
    group.Interactable = false;
    Platform::UI::Image& icon = UIBuilder::CreateIcon(pill.Owner().GetTransform(), "Icon",
                                                      Layout::At({0.0F, 0.5F}, {30.0F, 0.0F}, {72.0F, 72.0F}),
                                                      Platform::UI::Icons::Advert());
    icon.RaycastTarget = false;
    Platform::UI::Text& text = UIBuilder::CreateText(
        pill.Owner().GetTransform(), "Text", Layout::Fill(120.0F, 10.0F, 30.0F, 10.0F),
        Meta::Text::Tr("广告还没准备好，请稍后再试"), UIStyle::BODY_SIZE, Platform::Color::White());
    // A translation may be longer than the pill is wide: the text stays on one line and shrinks
    // instead, with MIN_TEXT_SIZE as its floor.
    text.Wrap = false;
    text.BestFit = true;
    text.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    // Hidden until Begin, so building the toast shows nothing by itself.
    pill.Owner().SetActive(false);
    // The component sits on the root and not on the pill, so hiding the pill leaves the
    // component's own object active.
    return root.AddComponent<AdvertNotReadyToast>(pill.Owner(), text);
}

}  // namespace

bool AdvertNotReadyToast::SayIfNotReady(Services::SDK& sdk) {
    if (sdk.IsRvReady()) {
        return true;
    }
    Show();
    return false;
}

void AdvertNotReadyToast::Show() {
    // Checked first, since everything below reaches or creates engine objects.
    if (Platform::Engine::TryCurrent() == nullptr) {
        return;
    }
    AdvertNotReadyToast* toast = Current().Get();
    if (toast == nullptr) {
        toast = &Make();
        Current() = *toast;
    }
    toast->Begin();
}

Platform::GameObject* AdvertNotReadyToast::Showing() {
    AdvertNotReadyToast* toast = Current().Get();
    // The pill is switched on and off and not destroyed, so its active flag tells whether the
    // toast shows.
    return toast != nullptr && toast->_pill->ActiveSelf() ? toast->_pill : nullptr;
}

void AdvertNotReadyToast::Begin() {
    // The text follows the language chosen since the toast was made.
    _text->SetText(Meta::Text::Tr("广告还没准备好，请稍后再试"));
    // Set, not added to: a second call 1.0 second in, with 0.6 left, puts it back to 1.6, and the
    // toast closes 2.6 seconds after the first call.
    _left = SHOW_SECONDS;
    _pill->SetActive(true);
}

void AdvertNotReadyToast::Update() {
    // Zero or less also means idle, which is the state before the first Begin.
    if (_left <= 0.0F) {
        return;
    }
    // Real time: the toast keeps its pace while the game is paused or slowed.
    _left -= Platform::Time::UnscaledDeltaTime();
    // Reached once per showing: with 0.01 left and a frame of 0.016, the count falls to -0.006 and
    // the pill is hidden; the next frame returns at the check above.
    if (_left <= 0.0F) {
        _pill->SetActive(false);
    }
}

}  // namespace Swishfall::UI::Controls

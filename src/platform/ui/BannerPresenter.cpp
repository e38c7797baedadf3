/*
 * Builds a canvas with one banner strip and keeps it in step with the ad mediation's banner
 * states. BannerPresenter creates the widgets once, hides the strip and hands pointers to a
 * BannerView component; the view polls the mediation in LateUpdate, picks one banner, and shows,
 * places and colours the strip. A tap goes from the button through the view to the mediation,
 * using the ad unit found by the last poll.
 */
#include "platform/ui/BannerPresenter.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Platform::UI {

namespace {

// Unpacks red from the top byte down to alpha in the lowest; the casts drop the higher bits.
// 0x11223344 gives red 0x11, green 0x22, blue 0x33 and alpha 0x44.
Color ToColor(Sdk::BannerColor rgba) {
    return Color::FromBytes(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
}

Vector2 AnchorOf(Sdk::BannerPosition position) {
    switch (position) {
        case Sdk::BannerPosition::TopLeft:
            return {0.0F, 1.0F};
        case Sdk::BannerPosition::TopCenter:
            return {0.5F, 1.0F};
        case Sdk::BannerPosition::TopRight:
            return {1.0F, 1.0F};
        case Sdk::BannerPosition::Centered:
            return {0.5F, 0.5F};
        case Sdk::BannerPosition::CenterLeft:
            return {0.0F, 0.5F};
        case Sdk::BannerPosition::CenterRight:
            return {1.0F, 0.5F};
        case Sdk::BannerPosition::BottomLeft:
            return {0.0F, 0.0F};
        case Sdk::BannerPosition::BottomCenter:
            return {0.5F, 0.0F};
        case Sdk::BannerPosition::BottomRight:
            return {1.0F, 0.0F};
    }
    // Reached only when the value matches no enumerator; it falls back to bottom centre.
    return {0.5F, 0.0F};
}

}  // namespace

class BannerView final : public Component {
public:
    Sdk::AdMediation* Ads = nullptr;
    GameObject* Strip = nullptr;
    Image* Background = nullptr;
    std::string Shown;

    void Click() {
        if (Ads != nullptr && !Shown.empty()) {
            Ads->ClickBanner(Shown);
        }
    }

protected:
    void LateUpdate() override {
        if (Ads == nullptr || Strip == nullptr) {
            return;
        }
        const Sdk::BannerState* showing = nullptr;
        // Held in a local for the whole method, because `showing` points into it.
        const std::vector<Sdk::BannerState> banners = Ads->Banners();
        for (const Sdk::BannerState& banner : banners) {
            if (banner.Visible && banner.Loaded) {
                showing = &banner;
                break;
            }
        }
        Strip->SetActive(showing != nullptr);
        if (showing == nullptr) {
            Shown.clear();
            return;
        }
        Shown = showing->AdUnit;
        auto* rect = Strip->GetComponent<RectTransform>();
        const Vector2 anchor = AnchorOf(showing->Position);
        rect->AnchorMin = anchor;
        rect->AnchorMax = anchor;
        // With the pivot equal to the anchor and no offset, the strip's own corner or edge meets
        // the same point of the canvas, so it extends inwards: at {1, 1} its top right corner sits
        // in the canvas's.
        rect->Pivot = anchor;
        Background->SetColor(ToColor(showing->Background));
    }
};

BannerPresenter::BannerPresenter(Sdk::AdMediation& ads, int sortingOrder) {
    _root = &UIBuilder::CreateCanvas("TestBanner", sortingOrder);
    GameObject::DontDestroyOnLoad(*_root);
    // 320 x 50 device points, the usual banner, on the reference canvas.
    Button& strip = UIBuilder::CreateButton(_root->GetTransform(), "Banner",
                                            Layout::At({0.5F, 0.0F}, {0.0F, 0.0F}, {1080.0F, 170.0F}),
                                            Color::Black(), "");
    Image* background = strip.Owner().GetComponent<Image>();
    background->CornerRadius = 0.0F;
    background->Shaded = false;
    background->ShadowColor = Color::Clear();
    background->OutlineColor = Color(1.0F, 1.0F, 1.0F, 0.25F);
    background->OutlineWidth = 3.0F;
    strip.PressedScale = 1.0F;
    Image& tag = UIBuilder::CreateImage(strip.GetTransform(), "Tag",
                                        Layout::At({0.0F, 0.5F}, {36.0F, 0.0F}, {96.0F, 60.0F}),
                                        UIStyle::COINS, 12.0F);
    // Lets the pointer through to the strip, so a tap on the tag also counts as a banner click.
    tag.RaycastTarget = false;
    UIBuilder::CreateText(tag.GetTransform(), "Text", Layout::Fill(), "AD", 36.0F, UIStyle::DARK_TEXT).Bold =
        true;
    UIBuilder::CreateText(strip.GetTransform(), "Text", Layout::Fill(160.0F, 10.0F, 40.0F, 10.0F),
                          "测试横幅广告 · Test banner", 44.0F, Color::White());
    // The view lives on the root, not on the strip, so hiding the strip does not stop the updates
    // that show it again.
    _view = &_root->AddComponent<BannerView>();
    _view->Ads = &ads;
    _view->Strip = &strip.Owner();
    _view->Background = background;
    BannerView* view = _view;
    strip.OnClick.AddListener([view] { view->Click(); });
    strip.Owner().SetActive(false);
}

BannerPresenter::~BannerPresenter() {
    // Without an engine the strip went with the scenes already.
    if (Engine::TryCurrent() == nullptr) {
        return;
    }
    // Destruction may be deferred, so the view can outlast this object for a while; with Ads null
    // its LateUpdate and Click do nothing and no longer touch the mediation.
    _view->Ads = nullptr;
    if (!_root->IsDestroyPending()) {
        GameObject::Destroy(*_root);
    }
}

GameObject* BannerPresenter::Strip() const {
    return _view->Strip;
}

}  // namespace Platform::UI

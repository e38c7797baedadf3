/*
 * Builds a notice card on its own canvas and shows it for a limited time with a fade at both ends.
 * The constructor makes the hidden card once and gives its parts to a NoticeView on the root
 * object; Show passes new texts to that view, whose Update then advances the time, sets the
 * group's alpha and hides the card when the time is up. The canvas outlives scene changes, so the
 * presenter's destructor removes it.
 */
#include "platform/ui/NoticePresenter.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Platform::UI {

namespace {
constexpr float CARD_WIDTH = 960.0F;
constexpr float CARD_HEIGHT = 150.0F;
// Below everything the menu shows at the top (panels, balances, the advert button), over the sky.
constexpr float CARD_TOP = 700.0F;
constexpr float ICON_SIZE = 84.0F;
constexpr float ICON_LEFT = 36.0F;
constexpr float DETAIL_SIZE = 32.0F;
}  // namespace

// Keeps the time of the notice on screen. The constructor of NoticePresenter must fill in the four
// pointers before Begin or Update runs, because neither checks them for null.
class NoticeView final : public Component {
public:
    GameObject* Card = nullptr;
    CanvasGroup* Group = nullptr;
    Text* Title = nullptr;
    Text* Detail = nullptr;

    // A restart sets _shown to FADE_SECONDS, not 0, so the fade in counts as done and SHOW_SECONDS
    // - FADE_SECONDS remain.
    void Begin(const std::string& title, const std::string& detail) {
        Title->SetText(title);
        Detail->SetText(detail);
        // A notice already up stays fully visible and starts its time over.
        _shown = Card->ActiveSelf() ? NoticePresenter::FADE_SECONDS : 0.0F;
        Card->SetActive(true);
        // Sets the alpha now, so the card does not appear for a frame with the value left from the
        // last notice.
        Apply();
    }

protected:
    void Update() override {
        if (!Card->ActiveSelf()) {
            return;
        }
        _shown += Time::UnscaledDeltaTime();
        if (_shown >= NoticePresenter::SHOW_SECONDS) {
            Card->SetActive(false);
            return;
        }
        Apply();
    }

private:
    void Apply() {
        const float in = _shown / NoticePresenter::FADE_SECONDS;
        const float out = (NoticePresenter::SHOW_SECONDS - _shown) / NoticePresenter::FADE_SECONDS;
        // The smaller ramp wins: halfway through the fade in, in is 0.5 and so is the alpha; once
        // both ramps reach 1 the clamp holds it at 1.
        Group->Alpha = std::clamp(std::min(in, out), 0.0F, 1.0F);
    }

    float _shown = 0.0F;
};

NoticePresenter::NoticePresenter(int sortingOrder) {
    _root = &UIBuilder::CreateCanvas("Notice", sortingOrder);
    GameObject::DontDestroyOnLoad(*_root);
    Image& card = UIBuilder::CreateImage(
        _root->GetTransform(), "Card", Layout::At({0.5F, 1.0F}, {0.0F, -CARD_TOP}, {CARD_WIDTH, CARD_HEIGHT}),
        UIStyle::DARK_TEXT.WithAlpha(0.94F), UIStyle::BUTTON_RADIUS);
    // A graphic takes the pointer by default; off here, so that taps reach what lies under the
    // card.
    card.RaycastTarget = false;
    card.Shaded = true;
    card.OutlineColor = UIStyle::COINS;
    card.OutlineWidth = 4.0F;
    card.ShadowColor = Color(0.0F, 0.0F, 0.0F, 0.3F);
    card.ShadowOffset = {0.0F, -8.0F};
    card.ShadowSoftness = 16.0F;
    auto& group = card.Owner().AddComponent<CanvasGroup>();
    group.BlocksRaycasts = false;
    group.Interactable = false;
    Image& icon = UIBuilder::CreateIcon(card.GetTransform(), "Icon",
                                        Layout::At({0.0F, 0.5F}, {ICON_LEFT, 0.0F}, {ICON_SIZE, ICON_SIZE}),
                                        Icons::Warning());
    icon.RaycastTarget = false;
    const float textLeft = ICON_LEFT + ICON_SIZE + 28.0F;
    // The title's 0.45 and the detail's 0.55 of the card height meet at one line: 67.5 + 82.5 =
    // 150.
    Text& title = UIBuilder::CreateText(card.GetTransform(), "Title",
                                        Layout::Fill(textLeft, CARD_HEIGHT * 0.45F, 30.0F, 14.0F), "",
                                        UIStyle::BODY_SIZE, Color::White(), TextAnchor::MiddleLeft);
    title.Bold = true;
    title.Wrap = false;
    title.BestFit = true;
    title.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    UIBuilder::OutlineForColour(title);
    Text& detail = UIBuilder::CreateText(card.GetTransform(), "Detail",
                                         Layout::Fill(textLeft, 16.0F, 30.0F, CARD_HEIGHT * 0.55F), "",
                                         DETAIL_SIZE, UIStyle::COINS, TextAnchor::MiddleLeft);
    detail.Wrap = false;
    detail.BestFit = true;
    detail.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    // On the root, because the card itself is switched off between notices.
    _view = &_root->AddComponent<NoticeView>();
    _view->Card = &card.Owner();
    _view->Group = &group;
    _view->Title = &title;
    _view->Detail = &detail;
    card.Owner().SetActive(false);
}

NoticePresenter::~NoticePresenter() {
    // Without an engine the card went with the scenes already.
    if (Engine::TryCurrent() == nullptr) {
        return;
    }
    if (!_root->IsDestroyPending()) {
        GameObject::Destroy(*_root);
    }
}

void NoticePresenter::Show(const std::string& title, const std::string& detail) {
    _view->Begin(title, detail);
}

bool NoticePresenter::IsShowing() const {
    return _view->Card->ActiveSelf();
}

GameObject* NoticePresenter::Card() const {
    return _view->Card;
}

// Still the last notice's title after the card is hidden, since nothing here clears it.
std::string NoticePresenter::Title() const {
    return _view->Title->GetText();
}

std::string NoticePresenter::Detail() const {
    return _view->Detail->GetText();
}

}  // namespace Platform::UI

/*
 * Builds a full-screen test advert out of widgets and reports its life through the callbacks it
 * was given. Present refuses while one is up; otherwise it creates the canvas, hands the callbacks
 * to a TestAdScreen on the root and records that screen in the shared State. The screen counts
 * down in real time, swaps the countdown for the close button at zero, and ends through Close,
 * Abandon or OnDestroy. Whichever comes first sets `_closed`, which keeps Closed from being
 * reported twice.
 */
#include "platform/ui/TestAdPresenter.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace Platform::UI {

class TestAdScreen;

// Held by both the presenter and its screen, so either may go first without leaving the other a
// dead State. The pointer does not own the screen; the screen clears it on leaving.
struct TestAdPresenter::State {
    TestAdScreen* Showing = nullptr;
};

// Runs one card: the countdown, the buttons, and the one report back.
class TestAdScreen final : public Component {
public:
    TestAdScreen(std::shared_ptr<TestAdPresenter::State> state, Sdk::AdPresentationCallbacks callbacks,
                 float seconds, bool rewarded)
        : _state(std::move(state)),
          _callbacks(std::move(callbacks)),
          _seconds(seconds),
          _left(seconds),
          _rewarded(rewarded) {}

    Text* CountdownText = nullptr;
    Image* CountdownRing = nullptr;
    GameObject* CountdownBadge = nullptr;
    GameObject* CloseButton = nullptr;
    GameObject* SkipButton = nullptr;
    Text* Status = nullptr;

    // The order matters. `_closed` is set first so that OnDestroy stays silent, and the callbacks
    // move to a local so that they outlast the members. Detach comes before the report, so a
    // Closed handler can present the next advert at once instead of being told that one is
    // showing.
    void Close(bool watchedToEnd) {
        if (_closed) {
            return;
        }
        _closed = true;
        Sdk::AdPresentationCallbacks callbacks = std::move(_callbacks);
        _callbacks = {};
        Detach();
        GameObject::Destroy(Owner());
        if (callbacks.Closed) {
            callbacks.Closed(watchedToEnd);
        }
    }

    // Does not close the card, so each tap on the button is reported.
    void Click() {
        if (!_closed && _callbacks.Clicked) {
            _callbacks.Clicked();
        }
    }

    // The presenter is going: leave without a word.
    void Abandon() {
        // Set before the destroy, so OnDestroy does not report Closed either.
        _closed = true;
        _callbacks = {};
        Detach();
        // The destructor may run with no engine left, or with the card already on its way out; in
        // both cases there is nothing to destroy here.
        if (Engine::TryCurrent() != nullptr && !Owner().IsDestroyPending()) {
            GameObject::Destroy(Owner());
        }
    }

    bool Finished() const { return _left <= 0.0F; }

protected:
    void Start() override {
        // Displayed is reported from here and not from Present, so it comes once the card is
        // really running. A card closed before this has empty callbacks and reports nothing.
        if (_callbacks.Displayed) {
            _callbacks.Displayed();
        }
        Refresh();
    }

    void Update() override {
        // At zero the last Refresh has already swapped the buttons, so later frames have no work.
        if (_closed || _left <= 0.0F) {
            return;
        }
        // Unscaled time keeps the countdown going while the game's time scale is zero.
        _left -= Time::UnscaledDeltaTime();
        Refresh();
    }

    void OnDestroy() override {
        // Destroyed by something else (the run ending): the advert was not watched.
        if (!_closed) {
            _closed = true;
            Sdk::AdPresentationCallbacks callbacks = std::move(_callbacks);
            _callbacks = {};
            Detach();
            if (callbacks.Closed) {
                callbacks.Closed(false);
            }
        }
    }

private:
    void Detach() {
        // The check keeps a screen from clearing the record of another one.
        if (_state && _state->Showing == this) {
            _state->Showing = nullptr;
        }
    }

    // Sets every widget from `_left` alone, so it can be called at any time; null widgets are
    // skipped.
    void Refresh() {
        const bool done = _left <= 0.0F;
        if (CountdownText != nullptr) {
            // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
            CountdownText->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0F, _left)))));
        }
        // The ring empties in step: 3 of 5 seconds left fills 0.6. A length of zero would divide
        // by zero, so it is left out.
        if (CountdownRing != nullptr && _seconds > 0.0F) {
            CountdownRing->FillAmount = std::max(0.0F, _left) / _seconds;
        }
        if (CountdownBadge != nullptr) {
            CountdownBadge->SetActive(!done);
        }
        if (CloseButton != nullptr) {
            CloseButton->SetActive(done);
        }
        if (SkipButton != nullptr) {
            // Skip is offered only while there is still a reward to give up.
            SkipButton->SetActive(_rewarded && !done);
        }
        if (Status != nullptr) {
            if (_rewarded) {
                Status->SetText(done ? "奖励已获得 · Reward earned" : "看完即可获得奖励 · Watch to the end");
            } else {
                Status->SetText(done ? "可以关闭了 · You may close it" : "广告即将结束 · Closing soon");
            }
        }
    }

    std::shared_ptr<TestAdPresenter::State> _state;
    Sdk::AdPresentationCallbacks _callbacks;
    float _seconds;
    float _left;
    bool _rewarded;
    bool _closed = false;
};

TestAdPresenter::TestAdPresenter(TestAdOptions options)
    : _options(options), _state(std::make_shared<State>()) {}

TestAdPresenter::~TestAdPresenter() {
    // Abandon clears Showing through Detach, and no callback runs during this destructor.
    if (_state->Showing != nullptr) {
        _state->Showing->Abandon();
    }
}

bool TestAdPresenter::IsShowing() const {
    return _state->Showing != nullptr;
}

GameObject* TestAdPresenter::Screen() const {
    return _state->Showing != nullptr ? &_state->Showing->Owner() : nullptr;
}

void TestAdPresenter::Present(const Sdk::AdPresentation& presentation,
                              Sdk::AdPresentationCallbacks callbacks) {
    // Failed is called before Present returns, and an advert already on screen is left as it was.
    if (Engine::TryCurrent() == nullptr || _state->Showing != nullptr) {
        if (callbacks.Failed) {
            callbacks.Failed(_state->Showing != nullptr ? "an advert is already showing"
                                                        : "no screen to show it on");
        }
        return;
    }
    // Any format other than Rewarded gets the interstitial length and no skip button.
    const bool rewarded = presentation.Format == Sdk::AdFormat::Rewarded;
    const float seconds = rewarded ? _options.RewardedSeconds : _options.InterstitialSeconds;

    GameObject& root = UIBuilder::CreateCanvas("TestAdvert", _options.SortingOrder);
    // The card stays up when a scene load happens beneath it.
    GameObject::DontDestroyOnLoad(root);
    Transform& t = root.GetTransform();
    UIBuilder::CreateImage(t, "Backdrop", Layout::Fill(), Color(0.04F, 0.06F, 0.13F, 0.97F));

    Image& tag = UIBuilder::CreateImage(t, "Tag", Layout::At({0.0F, 1.0F}, {48.0F, -64.0F}, {400.0F, 84.0F}),
                                        UIStyle::COINS, 42.0F);
    tag.RaycastTarget = false;
    UIBuilder::CreateText(tag.GetTransform(), "Text", Layout::Fill(), "测试广告 · TEST AD", 40.0F,
                          UIStyle::DARK_TEXT)
        .Bold = true;

    Image& card = UIBuilder::CreateImage(t, "Card", Layout::Centre({880.0F, 1080.0F}, {0.0F, 40.0F}),
                                         Color::FromBytes(0x3A, 0x86, 0xFF), 48.0F);
    card.Shaded = true;
    card.ShadowColor = Color(0.0F, 0.0F, 0.0F, 0.45F);
    card.ShadowOffset = {0.0F, -18.0F};
    card.ShadowSoftness = 40.0F;
    Transform& c = card.GetTransform();
    UIBuilder::CreateIcon(c, "Icon", Layout::At({0.5F, 1.0F}, {0.0F, -90.0F}, {300.0F, 300.0F}),
                          Icons::Advert());
    Text& title =
        UIBuilder::CreateText(c, "Title", Layout::At({0.5F, 1.0F}, {0.0F, -430.0F}, {800.0F, 110.0F}),
                              "这是一条测试广告", UIStyle::TITLE_SIZE, Color::White());
    title.Bold = true;
    UIBuilder::OutlineForColour(title);
    Text& subtitle =
        UIBuilder::CreateText(c, "Subtitle", Layout::At({0.5F, 1.0F}, {0.0F, -530.0F}, {800.0F, 60.0F}),
                              "This is a test advert", UIStyle::BODY_SIZE, Color::White());
    UIBuilder::OutlineForColour(subtitle);
    std::string format = rewarded ? "激励视频 · Rewarded" : "插屏广告 · Interstitial";
    // A reward labelled Coins with amount 50 adds "Coins ×50"; an amount of zero or less adds
    // nothing.
    if (rewarded && presentation.Reward.Amount > 0) {
        format += "  ·  " + presentation.Reward.Label + " ×" + std::to_string(presentation.Reward.Amount);
    }
    Text& formatText =
        UIBuilder::CreateText(c, "Format", Layout::At({0.5F, 1.0F}, {0.0F, -620.0F}, {800.0F, 60.0F}), format,
                              UIStyle::BODY_SIZE, Color::White());
    formatText.BestFit = true;
    UIBuilder::OutlineForColour(formatText);
    Text& placement = UIBuilder::CreateText(
        c, "Placement", Layout::At({0.5F, 1.0F}, {0.0F, -700.0F}, {800.0F, 50.0F}),
        presentation.Placement + (presentation.NetworkName.empty() ? "" : " · " + presentation.NetworkName),
        32.0F, Color(1.0F, 1.0F, 1.0F, 0.8F));
    placement.BestFit = true;
    Text& status =
        UIBuilder::CreateText(c, "Status", Layout::At({0.5F, 0.0F}, {0.0F, 230.0F}, {800.0F, 60.0F}), "",
                              UIStyle::BODY_SIZE, Color::White());
    UIBuilder::OutlineForColour(status);
    Button& learnMore =
        UIBuilder::CreateButton(c, "LearnMore", Layout::At({0.5F, 0.0F}, {0.0F, 70.0F}, {560.0F, 130.0F}),
                                UIStyle::PRIMARY, "了解更多 · Learn more", 48.0F);

    // Countdown badge (top right of the screen), replaced by the close button when it runs out.
    GameObject& badge =
        UIBuilder::CreateWidget(t, "Countdown", Layout::At({1.0F, 1.0F}, {-48.0F, -48.0F}, {120.0F, 120.0F}));
    UIBuilder::CreateImage(badge.GetTransform(), "Back", Layout::Fill(), Color(1.0F, 1.0F, 1.0F, 0.18F),
                           60.0F)
        .RaycastTarget = false;
    Image& ring = UIBuilder::CreateImage(badge.GetTransform(), "Ring", Layout::Fill(),
                                         Color(1.0F, 1.0F, 1.0F, 0.85F), 60.0F);
    // The ring is a disc 120 across that empties radially. The hole over it is inset by 12 on each
    // side, so 96 across with a radius of 48, which leaves a band 12 wide.
    ring.Fill = FillMethod::Radial;
    ring.RaycastTarget = false;
    Image& hole =
        UIBuilder::CreateImage(badge.GetTransform(), "Hole", Layout::Fill(12.0F, 12.0F, 12.0F, 12.0F),
                               Color(0.04F, 0.06F, 0.13F, 1.0F), 48.0F);
    hole.RaycastTarget = false;
    Text& number =
        UIBuilder::CreateText(badge.GetTransform(), "Seconds", Layout::Fill(), "", 56.0F, Color::White());
    number.Bold = true;

    // Same place and size as the countdown badge; Refresh keeps exactly one of the two active.
    Button& close =
        UIBuilder::CreateButton(t, "Close", Layout::At({1.0F, 1.0F}, {-48.0F, -48.0F}, {120.0F, 120.0F}),
                                Color(1.0F, 1.0F, 1.0F, 0.22F), "");
    // Only once it shows: the skip of a rewarded advert gives the reward up, which back must not do.
    close.AnswersBack = true;
    // Half of the 120 width, which makes the button a circle.
    close.Owner().GetComponent<Image>()->CornerRadius = 60.0F;
    close.Owner().GetComponent<Image>()->OutlineColor = Color(1.0F, 1.0F, 1.0F, 0.8F);
    close.Owner().GetComponent<Image>()->OutlineWidth = 4.0F;
    UIBuilder::CreateIcon(close.GetTransform(), "Icon", Layout::Fill(30.0F, 30.0F, 30.0F, 30.0F),
                          Icons::Close());

    // Stays null for an interstitial, which Refresh and the wiring below both allow.
    Button* skip = nullptr;
    if (rewarded) {
        skip = &UIBuilder::CreateButton(t, "Skip", Layout::At({0.5F, 0.0F}, {0.0F, 120.0F}, {640.0F, 100.0F}),
                                        Color(1.0F, 1.0F, 1.0F, 0.12F), "跳过（不领取奖励）· Skip", 40.0F);
        skip->Owner().GetComponent<Image>()->ShadowColor = Color::Clear();
    }

    // The callbacks move into the screen here, so Present must not use them after this line.
    auto& screen = root.AddComponent<TestAdScreen>(_state, std::move(callbacks), seconds, rewarded);
    screen.CountdownText = &number;
    screen.CountdownRing = &ring;
    screen.CountdownBadge = &badge;
    screen.CloseButton = &close.Owner();
    screen.SkipButton = skip != nullptr ? &skip->Owner() : nullptr;
    screen.Status = &status;
    // The listeners hold a plain pointer, which works because the buttons and the screen belong to
    // the same root and are destroyed together.
    TestAdScreen* s = &screen;
    // Finished is read at the press and not when the listener is added, so it reflects the
    // countdown at that moment.
    close.OnClick.AddListener([s] { s->Close(s->Finished()); });
    learnMore.OnClick.AddListener([s] { s->Click(); });
    if (skip != nullptr) {
        skip->OnClick.AddListener([s] { s->Close(false); });
    }
    // Hidden before the first Refresh too, so neither a tap nor back can close the card early; a
    // length of zero shows it at once.
    close.Owner().SetActive(seconds <= 0.0F);
    // From here IsShowing is true and a second Present fails, until the screen detaches.
    _state->Showing = &screen;
}

}  // namespace Platform::UI

#pragma once

namespace Platform {
class GameObject;
}
namespace Platform::Sdk {
class AdMediation;
}

namespace Platform::UI {

class BannerView;

// Draws the mediation's banner stand-in: while a banner is loaded and shown, a strip at its position
// (bottom centre for the game's) that says it is a test banner; tapping it is the banner's click. The strip
// survives scene loads. The mediation must outlive the presenter.
class BannerPresenter {
public:
    static constexpr int SORTING_ORDER = 900;

    explicit BannerPresenter(Sdk::AdMediation& ads, int sortingOrder = SORTING_ORDER);
    ~BannerPresenter();
    BannerPresenter(const BannerPresenter&) = delete;
    BannerPresenter& operator=(const BannerPresenter&) = delete;

    // The strip's object, active exactly while a banner shows.
    GameObject* Strip() const;

private:
    GameObject* _root = nullptr;
    BannerView* _view = nullptr;
};

}  // namespace Platform::UI

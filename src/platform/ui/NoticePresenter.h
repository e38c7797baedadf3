#pragma once

#include <string>

namespace Platform {
class GameObject;
}

namespace Platform::UI {

class NoticeView;

// A short notice over everything in the window that does not stop play: a dark rounded card under the top
// panels with the warning icon, a title and one line of detail. It shows for SHOW_SECONDS of real time,
// fading in and out, takes no touches (taps reach what lies under it) and survives scene loads. Showing it
// again while it shows replaces its text and starts its time over.
class NoticePresenter {
public:
    static constexpr int SORTING_ORDER = 1100;
    static constexpr float SHOW_SECONDS = 4.0F;
    static constexpr float FADE_SECONDS = 0.25F;

    explicit NoticePresenter(int sortingOrder = SORTING_ORDER);
    ~NoticePresenter();
    NoticePresenter(const NoticePresenter&) = delete;
    NoticePresenter& operator=(const NoticePresenter&) = delete;

    void Show(const std::string& title, const std::string& detail);
    bool IsShowing() const;
    // The card's object, active exactly while the notice shows.
    GameObject* Card() const;
    std::string Title() const;
    std::string Detail() const;

private:
    GameObject* _root = nullptr;
    NoticeView* _view = nullptr;
};

}  // namespace Platform::UI

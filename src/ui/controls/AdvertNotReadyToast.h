#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Text;
}
namespace Swishfall::Services {
class SDK;
}

namespace Swishfall::UI::Controls {

// A short dark pill over every screen saying that no advert is ready yet, so that a press on an advert
// button that cannot play is seen to land. It takes no touches and outlives scene loads; a second call
// while it shows starts its time over.
class AdvertNotReadyToast final : public Platform::Component {
public:
    static constexpr float SHOW_SECONDS = 1.6F;
    // Over the screens and their popups, under the advert itself.
    static constexpr int SORTING_ORDER = 900;

    AdvertNotReadyToast(Platform::GameObject& pill, Platform::UI::Text& text) : _pill(&pill), _text(&text) {}

    // Shows the toast when `sdk` has no rewarded advert ready; true when one is ready. The caller still asks
    // for the advert either way, as one may load in between.
    static bool SayIfNotReady(Services::SDK& sdk);
    // Shows it now (made on first use). Without a running engine there is nothing to show it on.
    static void Show();
    // The toast's pill while it shows, or nullptr.
    static Platform::GameObject* Showing();

protected:
    void Update() override;

private:
    void Begin();

    Platform::GameObject* _pill;
    Platform::UI::Text* _text;
    float _left = 0.0F;
};

}  // namespace Swishfall::UI::Controls

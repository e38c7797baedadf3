#pragma once

#include <string>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/IViewModel.h"
#include "platform/engine/DateTime.h"

namespace Swishfall::Core::Offers {
class Offer;
}

namespace Swishfall::UI::ViewModels {

// One booster's pill in the in-game screen. It follows the offer's events only: an offer already running
// when the view model is made shows once the level resumes it.
class OfferTimerViewModel final : public DevUtilities::MVVM::IViewModel, public DevUtilities::IDisposable {
public:
    // The offer must outlive the view model.
    explicit OfferTimerViewModel(Core::Offers::Offer& offer);
    ~OfferTimerViewModel() override;
    OfferTimerViewModel(const OfferTimerViewModel&) = delete;
    OfferTimerViewModel& operator=(const OfferTimerViewModel&) = delete;

    DevUtilities::Reactivity::ReactiveProperty<std::string> Text{"0:00"};
    DevUtilities::Reactivity::ReactiveProperty<bool> IsActive{false};

    void Dispose() override;

    // "m:ss" of the minutes and seconds parts.
    static std::string FormatLeftTime(Platform::TimeSpan left);

private:
    void OnEnable();
    void OnDisable();
    void OnTimerTick();

    Core::Offers::Offer* _offer;
    DevUtilities::ScopedSubscription _enable;
    DevUtilities::ScopedSubscription _disable;
    DevUtilities::ScopedSubscription _tick;
    bool _disposed = false;
};

}  // namespace Swishfall::UI::ViewModels

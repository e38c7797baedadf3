#pragma once

#include "core/match/offers/Offer.h"
#include "devutilities/Event.h"
#include "devutilities/services/ICoroutineRunner.h"
#include "meta/record/Storage.h"
#include "platform/engine/DateTime.h"

namespace Swishfall::Core::Offers {

// The three boosters of one level, each bound to its stored end time. A new container is made per level;
// it starts with every offer inactive until the level resumes them.
class OffersContainer {
public:
    // All three must outlive the container.
    OffersContainer(Services::Storage& storage, DevUtilities::Services::ICoroutineRunner& coroutineRunner,
                    const Platform::IWallClock& clock);
    OffersContainer(const OffersContainer&) = delete;
    OffersContainer& operator=(const OffersContainer&) = delete;

    Offer& Armor() { return _armor; }
    Offer& Ghost() { return _ghost; }
    Offer& Trajectory() { return _trajectory; }

    DevUtilities::Event<OfferType> OnOfferEnable;
    DevUtilities::Event<OfferType> OnOfferDisable;

    // Freezes the three countdowns at the end of a level: nothing is raised, IsActive and the stored end
    // times stay as they are.
    void StopAll();

private:
    void Relay(Offer& offer);

    Offer _armor;
    Offer _ghost;
    Offer _trajectory;
};

}  // namespace Swishfall::Core::Offers

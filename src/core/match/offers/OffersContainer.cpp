/*
 * Builds the three offers, each with its own timer and stored end time, and merges their events
 * into one pair that carries just the type, so a listener subscribes here once.
 */
#include "core/match/offers/OffersContainer.h"

#include <memory>

namespace Swishfall::Core::Offers {

OffersContainer::OffersContainer(Services::Storage& storage,
                                 DevUtilities::Services::ICoroutineRunner& coroutineRunner,
                                 const Platform::IWallClock& clock)
    : _armor(std::make_unique<Core::Timer>(coroutineRunner), storage.ArmorOfferEndTime, OfferType::Armor,
             clock),
      _ghost(std::make_unique<Core::Timer>(coroutineRunner), storage.GhostOfferEndTime, OfferType::Ghost,
             clock),
      _trajectory(std::make_unique<Core::Timer>(coroutineRunner), storage.TrajectoryOfferEndTime,
                  OfferType::Trajectory, clock) {
    Relay(_armor);
    Relay(_ghost);
    Relay(_trajectory);
}

// The offers are members, so these subscriptions end with the container.
void OffersContainer::Relay(Offer& offer) {
    // The handlers keep `this`, which stays valid because the container cannot be copied or moved.
    offer.OnEnable.Subscribe([this](Offer& sender) { OnOfferEnable(sender.Type()); });
    offer.OnDisable.Subscribe([this](Offer& sender) { OnOfferDisable(sender.Type()); });
}

// Stops the timers directly, bypassing the offers, whose active flag is cleared only when a timer
// completes.
void OffersContainer::StopAll() {
    _armor.Timer().Stop();
    _ghost.Timer().Stop();
    _trajectory.Timer().Stop();
}

}  // namespace Swishfall::Core::Offers

#pragma once

#include <cstdint>
#include <memory>

#include "core/match/Timer.h"
#include "devutilities/Event.h"
#include "devutilities/variables/Variables.h"
#include "meta/offers/OfferType.h"
#include "platform/engine/DateTime.h"

namespace Swishfall::Core::Offers {

// One timed booster. While active its timer counts the remaining seconds in game time; its end is also
// stored as a wall-clock time, so the booster carries over to later levels and restarts of the game.
class Offer {
public:
    using OfferEvent = DevUtilities::Event<Offer&>;

    static constexpr std::int32_t DURATION_SECONDS = 240;

    // The variable and the clock must outlive the offer.
    Offer(std::unique_ptr<Core::Timer> timer,
          DevUtilities::ScriptableVariables::DateTimeVariable& timeVariable, OfferType type,
          const Platform::IWallClock& clock);
    ~Offer();
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

    OfferType Type() const { return _type; }
    Core::Timer& Timer() const { return *_timer; }
    bool IsActive() const { return _isActive; }

    // The booster became active; the sender is this offer.
    OfferEvent OnEnable;
    // The booster stopped being active.
    OfferEvent OnDisable;

    // Takes the booster for the full duration. Taking an active one ends its old period first (OnDisable,
    // then OnEnable), so listeners undo and redo the effect.
    void Apply();
    // Resumes a booster whose stored end lies at least a whole second ahead of now, for at most one
    // period (a longer wait was stored under a clock set ahead).
    void ApplyIfStillActive();

private:
    void Apply(std::int32_t seconds);
    void Expire();

    OfferType _type;
    std::unique_ptr<Core::Timer> _timer;
    DevUtilities::ScriptableVariables::DateTimeVariable& _timeVariable;
    const Platform::IWallClock& _clock;
    bool _isActive = false;
    // Declared after the timer, so it goes first.
    DevUtilities::ScopedSubscription _complete;
};

}  // namespace Swishfall::Core::Offers

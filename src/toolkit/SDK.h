#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Swishfall::Services {

// The game's one way to the service toolkit: level events for analytics, interstitials through the ads
// limiter, rewarded adverts whose success callback runs only when the reward is granted. Until the toolkit
// has started (or when its start-up was refused) every call is a no-op with an error in the engine log, and
// a rewarded request's success never runs, so the game goes on without adverts. Virtual so that game tests
// can stand in for it.
class SDK {
public:
    virtual ~SDK() = default;

    virtual void Initialize();
    virtual void ShowRv(const std::string& placement, std::function<void()> onSuccess);
    // Whether a rewarded advert would show now; false until the toolkit has started and one has loaded.
    virtual bool IsRvReady();
    virtual void ShowInter(const std::string& placement);
    virtual void SendLevelStart(std::int32_t levelNumber, std::int32_t cyrcleNumber, std::int32_t levelIndex,
                                const std::string& levelType);
    virtual void SendLevelCompleted();
    virtual void SendLevelFailed();
};

}  // namespace Swishfall::Services

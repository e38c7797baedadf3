#pragma once

#include "ui/controls/IRewardHandler.h"

namespace Platform {
class IKeyValueStore;
class RandomGenerator;
}  // namespace Platform
namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::UI::Controls {

// Gives up to `skinsCount` unit skins the player does not own yet, chosen at random without repeats (all of
// them when there are no more than that).
class RandomUnitSkinsRewardHandler final : public IRewardHandler {
public:
    RandomUnitSkinsRewardHandler(const Meta::Skins::SkinsConfig& skinsConfig, Platform::IKeyValueStore& store,
                                 int skinsCount, Platform::RandomGenerator& dice)
        : _skinsConfig(skinsConfig), _store(store), _skinsCount(skinsCount), _dice(dice) {}

    void Handle() override;

private:
    const Meta::Skins::SkinsConfig& _skinsConfig;
    Platform::IKeyValueStore& _store;
    int _skinsCount;
    Platform::RandomGenerator& _dice;
};

}  // namespace Swishfall::UI::Controls

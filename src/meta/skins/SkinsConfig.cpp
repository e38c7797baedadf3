/*
 * Holds the five skin lists and answers questions about them by searching from the front each
 * time. The constructor checks that every list has a skin owned from the start, and the
 * FirstDefault methods build on that check. Ownership is read from the store on each question, so
 * a purchase counts at once without rebuilding the catalogue.
 */
#include "meta/skins/SkinsConfig.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Swishfall::Meta::Skins {

namespace {

// The result points at the list's own element, not at a copy, so it must not be used after the
// catalogue is gone.
template <typename T>
const T* FindById(const std::vector<T>& skins, std::string_view id) {
    const auto it = std::find_if(skins.begin(), skins.end(), [&](const T& skin) { return skin.Id() == id; });
    return it == skins.end() ? nullptr : &*it;
}

template <typename T>
const T* FindDefault(const std::vector<T>& skins) {
    const auto it =
        std::find_if(skins.begin(), skins.end(), [](const T& skin) { return skin.DefaultPurchaseState(); });
    return it == skins.end() ? nullptr : &*it;
}

template <typename T>
void RequireDefault(const std::vector<T>& skins, const char* kind) {
    if (FindDefault(skins) == nullptr) {
        throw std::invalid_argument(std::string("no ") + kind + " skin is owned from the start");
    }
}

template <typename T>
bool AnyAffordable(const std::vector<T>& skins, std::int32_t coins) {
    // With 100 coins, an unowned skin costing 100 counts and one costing 101 does not. The
    // currency is tested first, so the store is not read for skins unlocked by Rv.
    return std::any_of(skins.begin(), skins.end(), [&](const T& skin) {
        return skin.Currency() == Currency::Coins && !skin.IsPurchased() && skin.CoinsCost() <= coins;
    });
}

}  // namespace

SkinsConfig::SkinsConfig(std::vector<BallSkinConfig> ballSkins, std::vector<UnitSkinConfig> unitSkins,
                         std::vector<HatSkinConfig> hatSkins, std::vector<SkinConfig> avatars,
                         std::vector<SkinConfig> frames)
    : _ballSkins(std::move(ballSkins)),
      _unitSkins(std::move(unitSkins)),
      _hatSkins(std::move(hatSkins)),
      _avatars(std::move(avatars)),
      _frames(std::move(frames)) {
    // The checks read the members because the parameters have already been moved from.
    RequireDefault(_ballSkins, "ball");
    RequireDefault(_unitSkins, "unit");
    RequireDefault(_hatSkins, "hat");
    RequireDefault(_avatars, "avatar");
    RequireDefault(_frames, "frame");
}

const BallSkinConfig* SkinsConfig::FindBallSkin(std::string_view id) const {
    return FindById(_ballSkins, id);
}
const UnitSkinConfig* SkinsConfig::FindUnitSkin(std::string_view id) const {
    return FindById(_unitSkins, id);
}
const HatSkinConfig* SkinsConfig::FindHatSkin(std::string_view id) const {
    return FindById(_hatSkins, id);
}
const SkinConfig* SkinsConfig::FindAvatar(std::string_view id) const {
    return FindById(_avatars, id);
}
const SkinConfig* SkinsConfig::FindFrame(std::string_view id) const {
    return FindById(_frames, id);
}

// The result is dereferenced without a null check because the constructor refuses a list that has
// no such skin.
const BallSkinConfig& SkinsConfig::FirstDefaultBallSkin() const {
    return *FindDefault(_ballSkins);
}
const UnitSkinConfig& SkinsConfig::FirstDefaultUnitSkin() const {
    return *FindDefault(_unitSkins);
}
const HatSkinConfig& SkinsConfig::FirstDefaultHatSkin() const {
    return *FindDefault(_hatSkins);
}
const SkinConfig& SkinsConfig::FirstDefaultAvatar() const {
    return *FindDefault(_avatars);
}
const SkinConfig& SkinsConfig::FirstDefaultFrame() const {
    return *FindDefault(_frames);
}

bool SkinsConfig::HasAffordableSkin(std::int32_t coins) const {
    // Avatars and frames are left out, so an affordable one does not make this true.
    return AnyAffordable(_ballSkins, coins) || AnyAffordable(_unitSkins, coins) ||
           AnyAffordable(_hatSkins, coins);
}

}  // namespace Swishfall::Meta::Skins

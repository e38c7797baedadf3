/*
 * Builds the record of one level from the stored progress and the catalogues, and maps a
 * tournament game to a playground. Create wraps most values in new reactive properties that start
 * from a snapshot, while the player's name points at the stored property without owning it. The
 * bot's name, avatar and frame come from one generator in that order, so reordering the draws
 * changes the bot a fixed seed gives.
 */
#include "core/match/game/LevelContext.h"

#include <algorithm>
#include <string>
#include <vector>

#include "meta/config/GameConfig.h"
#include "meta/record/Storage.h"
#include "meta/record/StorageHelper.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/Random.h"

namespace Swishfall::Core::Game {

namespace {

using DevUtilities::Reactivity::ReactiveProperty;

template <typename T>
std::shared_ptr<ReactiveProperty<T>> Observable(T value) {
    return std::make_shared<ReactiveProperty<T>>(std::move(value));
}

// Returns a pointer into the list, valid as long as the list is unchanged, or null for an empty
// list, which uses up no roll.
template <typename T>
const T* Draw(const std::vector<T>& items, Platform::RandomGenerator& random) {
    if (items.empty()) {
        return nullptr;
    }
    // The index relies on the integer range leaving out its upper end: 3 items need 0 to 2.
    return &items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

// A null skin, as drawn from an empty catalogue, becomes a default icon.
Meta::IconSpec IconOf(const Meta::Skins::SkinConfig* skin) {
    return skin != nullptr ? skin->Icon() : Meta::IconSpec{};
}

}  // namespace

LevelContext LevelContext::Create(Services::Storage& storage, const Helpers::StorageHelper& storageHelper,
                                  const Services::GameConfig& gameConfig,
                                  const Meta::Skins::SkinsConfig& skinsConfig,
                                  Platform::RandomGenerator& random, bool isTournament) {
    LevelContext context;
    context.LevelConfig = &storageHelper.GetCurrentLevel();

    const std::string* name = Draw(gameConfig.EnemyNamesList(), random);
    context.BotInfo.Name = Observable(name != nullptr ? *name : std::string());
    context.BotInfo.Avatar = Observable(IconOf(Draw(skinsConfig.Avatars(), random)));
    context.BotInfo.Frame = Observable(IconOf(Draw(skinsConfig.Frames(), random)));
    context.BotInfo.Balls = Observable(0);

    // Not owned: the stored variable itself, so the screens follow a rename.
    context.PlayerInfo.Name = std::shared_ptr<DevUtilities::Reactivity::IReactiveProperty<std::string>>(
        std::shared_ptr<void>(), &storage.Username);
    context.PlayerInfo.Avatar = Observable(storageHelper.GetAvatarSkin().Icon());
    context.PlayerInfo.Frame = Observable(storageHelper.GetFrameSkin().Icon());
    context.PlayerInfo.Balls = Observable(0);

    context.PlayerScore = Observable(0);
    if (isTournament) {
        context.IsTournament = true;
        context.TournamentGameIndex = storage.TournamentGameIndex.Value();
    }
    return context;
}

int TournamentPlaygroundIndex(std::int32_t tournamentGameIndex, int playgroundCount) {
    // With no playgrounds the upper bound below would be -1, under the lower one, which clamp does
    // not allow.
    if (playgroundCount <= 0) {
        return 0;
    }
    // With 5 playgrounds index 7 gives 4 and index -2 gives 0.
    return std::clamp(tournamentGameIndex, 0, playgroundCount - 1);
}

}  // namespace Swishfall::Core::Game

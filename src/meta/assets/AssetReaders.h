#pragma once

#include <map>
#include <string>
#include <string_view>

#include "meta/config/GameConfig.h"
#include "meta/missions/MissionsList.h"
#include "meta/record/MissionsStatsStorage.h"
#include "meta/record/RecordDefinition.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Random.h"

// Readers of the game's data files. Each checks everything it reads and throws a Platform::DataError that
// names the file and the field of the first problem.
namespace Swishfall::Meta::AssetReaders {

// Every entry of the store has one owner: a record variable, a skin's ownership, a mission's state or a
// key that the toolkit writes. Two owners of one key would overwrite each other's progress.
class StoreKeys {
public:
    // Seeded with the keys written outside the data files.
    StoreKeys();
    // Fails naming `node`'s field `field` when `key` already has an owner.
    void Claim(const std::string& key, const Platform::DataNode& node, std::string_view field);

private:
    std::map<std::string, std::string, std::less<>> _owners;
};

// game_config.json with the level list, the enemy names and the offers from their own files.
Services::GameConfig ReadGameConfig(const Platform::DataNode& config, const Platform::DataNode& levels,
                                    const Platform::DataNode& enemyNames, const Platform::DataNode& offers);

Skins::SkinsConfig ReadSkins(const Platform::DataNode& skins, Platform::IKeyValueStore& store,
                             StoreKeys& keys);

// The initial skin ids must name skins of their kind that are owned from the start.
Services::RecordDefinition ReadRecord(const Platform::DataNode& record, const Skins::SkinsConfig& skins,
                                      StoreKeys& keys);

Missions::MissionsList ReadMissions(const Platform::DataNode& missions,
                                    Services::MissionsStatsStorage& counters, Platform::IKeyValueStore& store,
                                    Platform::RandomGenerator& random, StoreKeys& keys);

}  // namespace Swishfall::Meta::AssetReaders

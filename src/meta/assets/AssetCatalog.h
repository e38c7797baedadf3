#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "meta/config/GameConfig.h"
#include "meta/missions/MissionsList.h"
#include "meta/record/RecordDefinition.h"
#include "meta/record/Storage.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Random.h"

namespace Swishfall::Meta {

// Every data file of the game's progress and tuning, loaded and checked together, and bound to the store
// that the player record, the skins' ownership and the missions' state live in.
class AssetCatalog {
public:
    static constexpr const char* GAME_CONFIG_FILE = "game_config.json";
    static constexpr const char* LEVELS_FILE = "levels.json";
    static constexpr const char* ENEMY_NAMES_FILE = "enemy_names.json";
    static constexpr const char* OFFERS_FILE = "offers.json";
    static constexpr const char* SKINS_FILE = "skins.json";
    static constexpr const char* RECORD_FILE = "record.json";
    static constexpr const char* MISSIONS_FILE = "missions.json";

    // Throws Platform::DataError naming the file and field of the first problem. Loading writes nothing
    // to the store.
    static std::unique_ptr<AssetCatalog> Load(const std::filesystem::path& directory,
                                              Platform::IKeyValueStore& store,
                                              Platform::RandomGenerator& random);

    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    const std::filesystem::path& Directory() const { return _directory; }
    const Services::GameConfig& GameConfig() const { return *_gameConfig; }
    const Skins::SkinsConfig& SkinsConfig() const { return *_skinsConfig; }
    const Services::RecordDefinition& Record() const { return _record; }
    Services::Storage& Storage() { return *_storage; }
    Missions::MissionsList& MissionsList() { return *_missionsList; }

private:
    AssetCatalog() = default;

    std::filesystem::path _directory;
    std::unique_ptr<Services::GameConfig> _gameConfig;
    std::unique_ptr<Skins::SkinsConfig> _skinsConfig;
    Services::RecordDefinition _record;
    std::unique_ptr<Services::Storage> _storage;
    std::unique_ptr<Missions::MissionsList> _missionsList;
};

// Either the catalogue or one message naming the file and the field; never throws.
struct AssetLoadResult {
    std::unique_ptr<AssetCatalog> Catalog;
    std::string Error;
};
AssetLoadResult TryLoadAssetCatalog(const std::filesystem::path& directory, Platform::IKeyValueStore& store,
                                    Platform::RandomGenerator& random);

// Validates every data file in `directory` against a scratch store. Writes one line to `out`: a summary,
// or the message of the first problem. Returns 0 when the data is sound, else 1.
int CheckAssets(const std::filesystem::path& directory, std::ostream& out);
// "assets OK: <directory> (16 levels, 24 enemy names, 40 skins, 9 missions)", with `more` (say "120 English
// texts") added to the list.
std::string DescribeAssets(AssetCatalog& catalog, const std::string& more = "");

// Where the data files are when the command line names none: the installed game's own when that folder
// exists (<executable>/../share/swishfall), else $SWISHFALL_ASSETS when set, else the assets of the source
// tree the game was built from (whether it still exists or not, so that an error names a path).
std::filesystem::path DefaultAssetsDirectory();
// The same rule over given places (nullptr for an unset variable; an empty build tree for none).
std::filesystem::path AssetsDirectoryFrom(const std::optional<std::filesystem::path>& installed,
                                          const char* environment, const std::filesystem::path& buildTree);

}  // namespace Swishfall::Meta

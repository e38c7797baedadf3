/*
 * Loads the data files in a fixed order, because later ones are checked against earlier results:
 * skins, then the record, then the missions, whose counters live in the storage built from the
 * record. Load throws at the first problem, TryLoadAssetCatalog turns that into a message, and
 * CheckAssets runs the same path on a throwaway store and returns an exit code. The directory is
 * chosen separately, by AssetsDirectoryFrom.
 */
#include "meta/assets/AssetCatalog.h"

#include <cstdlib>
#include <exception>
#include <ostream>
#include <system_error>
#include <utility>

#include "meta/assets/AssetReaders.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/InstallLayout.h"
#include "platform/engine/MemoryKeyValueStore.h"

namespace Swishfall::Meta {

std::unique_ptr<AssetCatalog> AssetCatalog::Load(const std::filesystem::path& directory,
                                                 Platform::IKeyValueStore& store,
                                                 Platform::RandomGenerator& random) {
    // With an error_code the test does not throw, so a path that cannot be examined gets the same
    // message as a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        throw Platform::DataError("assets directory not found: " + directory.string());
    }
    const auto load = [&](const char* file) { return Platform::LoadDataFile(directory / file); };

    // The constructor is private, which make_unique could not reach.
    std::unique_ptr<AssetCatalog> catalog(new AssetCatalog());
    catalog->_directory = directory;
    // One file after the other, so that the first problem reported is always the same one.
    const Platform::DataNode config = load(GAME_CONFIG_FILE);
    const Platform::DataNode levels = load(LEVELS_FILE);
    const Platform::DataNode enemyNames = load(ENEMY_NAMES_FILE);
    const Platform::DataNode offers = load(OFFERS_FILE);
    catalog->_gameConfig = std::make_unique<Services::GameConfig>(
        AssetReaders::ReadGameConfig(config, levels, enemyNames, offers));

    // Skins first: the record's initial skin ids are checked against them. All store keys share one
    // registry, so no two owners can write the same entry.
    AssetReaders::StoreKeys keys;
    catalog->_skinsConfig =
        std::make_unique<Skins::SkinsConfig>(AssetReaders::ReadSkins(load(SKINS_FILE), store, keys));
    catalog->_record = AssetReaders::ReadRecord(load(RECORD_FILE), *catalog->_skinsConfig, keys);
    catalog->_storage = std::make_unique<Services::Storage>(store, catalog->_record);
    // The storage must exist by now, as each mission is handed one of its counters. The list is
    // also declared after the storage, so it is destroyed first.
    catalog->_missionsList = std::make_unique<Missions::MissionsList>(AssetReaders::ReadMissions(
        load(MISSIONS_FILE), catalog->_storage->MissionsStats, store, random, keys));
    return catalog;
}

AssetLoadResult TryLoadAssetCatalog(const std::filesystem::path& directory, Platform::IKeyValueStore& store,
                                    Platform::RandomGenerator& random) {
    AssetLoadResult result;
    try {
        result.Catalog = AssetCatalog::Load(directory, store, random);
    } catch (const Platform::DataError& error) {
        // A DataError already names its file; the other exceptions get the directory put in front
        // instead.
        result.Error = error.what();
    } catch (const std::exception& error) {
        // The readers check the data before anything else can refuse it; this is the last line.
        result.Error = directory.string() + ": " + error.what();
    }
    return result;
}

int CheckAssets(const std::filesystem::path& directory, std::ostream& out) {
    // Both locals are declared before the result, so they outlive the catalogue that was loaded
    // with them.
    Platform::MemoryKeyValueStore scratch;
    Platform::RandomGenerator random;
    AssetLoadResult result = TryLoadAssetCatalog(directory, scratch, random);
    if (!result.Catalog) {
        out << result.Error << '\n';
        return 1;
    }
    out << DescribeAssets(*result.Catalog) << '\n';
    return 0;
}

std::string DescribeAssets(AssetCatalog& catalog, const std::string& more) {
    const Skins::SkinsConfig& skins = catalog.SkinsConfig();
    const std::size_t skinCount = skins.BallSkins().size() + skins.UnitSkins().size() +
                                  skins.HatSkins().size() + skins.Avatars().size() + skins.Frames().size();
    return "assets OK: " + catalog.Directory().string() + " (" +
           std::to_string(catalog.GameConfig().Levels().size()) + " levels, " +
           std::to_string(catalog.GameConfig().EnemyNamesList().size()) + " enemy names, " +
           std::to_string(skinCount) + " skins, " +
           std::to_string(catalog.MissionsList().AllMissions().size()) + " missions" +
           (more.empty() ? "" : ", " + more) + ")";
}

std::filesystem::path AssetsDirectoryFrom(const std::optional<std::filesystem::path>& installed,
                                          const char* environment, const std::filesystem::path& buildTree) {
    if (installed) {
        return *installed;
    }
    // A variable that is set but empty counts as unset.
    if (environment != nullptr && *environment != '\0') {
        return environment;
    }
    return buildTree.empty() ? std::filesystem::path("assets") : buildTree;
}

std::filesystem::path DefaultAssetsDirectory() {
#ifdef SWISHFALL_SOURCE_ASSETS
    const std::filesystem::path buildTree = SWISHFALL_SOURCE_ASSETS;
#else
    // An empty path makes AssetsDirectoryFrom end at the relative "assets", which is looked up
    // from the working directory.
    const std::filesystem::path buildTree;
#endif
    return AssetsDirectoryFrom(Platform::InstalledDataDirectory(), std::getenv("SWISHFALL_ASSETS"),
                               buildTree);
}

}  // namespace Swishfall::Meta

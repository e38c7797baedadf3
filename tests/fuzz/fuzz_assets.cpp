// The readers of the game's data files, in the catalogue's order. An input is one file of the shipped
// assets replaced: its first line names the file ("levels.json"), the rest is the file's text. The data
// is read or refused with a DataError naming a file; nothing else may escape.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "meta/assets/AssetCatalog.h"
#include "meta/assets/AssetReaders.h"
#include "meta/record/Storage.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"

namespace {

using Platform::DataError;
using Platform::DataNode;
using Swishfall::Meta::AssetCatalog;
namespace Readers = Swishfall::Meta::AssetReaders;

enum FileIndex : std::size_t { Config, Levels, EnemyNames, Offers, Skins, Record, Missions, FileCount };

constexpr std::array<const char*, FileCount> FILE_NAMES = {
    AssetCatalog::GAME_CONFIG_FILE, AssetCatalog::LEVELS_FILE, AssetCatalog::ENEMY_NAMES_FILE,
    AssetCatalog::OFFERS_FILE,      AssetCatalog::SKINS_FILE,  AssetCatalog::RECORD_FILE,
    AssetCatalog::MISSIONS_FILE};

// The shipped files, parsed once ($SWISHFALL_ASSETS, else the source tree's).
const std::array<std::optional<DataNode>, FileCount>& Shipped() {
    static const auto files = [] {
        std::array<std::optional<DataNode>, FileCount> loaded;
        const auto directory = Swishfall::Meta::DefaultAssetsDirectory();
        for (std::size_t i = 0; i < FileCount; ++i) {
            loaded[i].emplace(Platform::LoadDataFile(directory / FILE_NAMES[i]));
        }
        return loaded;
    }();
    return files;
}

// What AssetCatalog::Load does with the files once they are parsed.
void ReadAll(const std::array<const DataNode*, FileCount>& files) {
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random;
    (void)Readers::ReadGameConfig(*files[Config], *files[Levels], *files[EnemyNames], *files[Offers]);
    Readers::StoreKeys keys;
    const auto skins = Readers::ReadSkins(*files[Skins], store, keys);
    const auto record = Readers::ReadRecord(*files[Record], skins, keys);
    Swishfall::Services::Storage storage(store, record);
    (void)Readers::ReadMissions(*files[Missions], storage.MissionsStats, store, random, keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) {
        return 0;
    }
    const std::string_view name = input.substr(0, newline);
    std::size_t replaced = FileCount;
    for (std::size_t i = 0; i < FileCount; ++i) {
        if (name == FILE_NAMES[i]) {
            replaced = i;
        }
    }
    if (replaced == FileCount) {
        return 0;
    }

    const auto& shipped = Shipped();
    std::array<const DataNode*, FileCount> files{};
    for (std::size_t i = 0; i < FileCount; ++i) {
        files[i] = &*shipped[i];
    }
    try {
        // The text with its explicit length, as LoadDataFile passes a file's bytes.
        const DataNode text = Platform::ParseData(input.substr(newline + 1), std::string(name));
        files[replaced] = &text;
        ReadAll(files);
    } catch (const DataError& error) {
        if (std::string_view(error.what()).empty()) {
            std::abort();
        }
    }
    return 0;
}

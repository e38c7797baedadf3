#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/match/audio/SoundList.h"
#include "meta/assets/AssetCatalog.h"
#include "meta/text/StringTable.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Random.h"

namespace Swishfall::App {

// The game data: every file the game cannot run without, which is all but the service toolkit's (progress
// and tuning, the sound list, the duel scene and the playgrounds, every level's playground present, the
// English texts).
// Start-up and --check-assets load it through this one function, so that both stop at the same first
// problem with the same line.
struct GameData {
    std::unique_ptr<Meta::AssetCatalog> Catalog;
    std::shared_ptr<const AudioSystem::SoundList> Sounds;
    std::shared_ptr<const Meta::Text::StringTable> English;
    // Empty when everything loaded, else one line naming the file (and the field) of the first problem.
    std::string Error;
};
// A sound list given is taken as it is rather than read and synthesized again.
GameData LoadGameData(const std::filesystem::path& directory, Platform::IKeyValueStore& store,
                      Platform::RandomGenerator& random,
                      std::shared_ptr<const AudioSystem::SoundList> sounds = nullptr);
// The data files' sound list with its clips synthesized; throws Platform::DataError naming the file and
// field.
std::shared_ptr<const AudioSystem::SoundList> ReadSoundList(const std::filesystem::path& directory);

// Validates every data file the game reads at start-up: the game data first, then the service toolkit's
// settings and key list. Writes one line and returns 0 or 1: a summary, or the first problem as start-up
// reports it (a game-data problem stops the start with the same line; a toolkit problem is logged with the
// same line while the game runs with the toolkit off).
int CheckAllAssets(const std::filesystem::path& directory, std::ostream& out);

}  // namespace Swishfall::App

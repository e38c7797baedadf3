#include "app/AssetsCheck.h"

#include <exception>
#include <future>
#include <ostream>

#include "core/match/scene/BonusLevelSceneData.h"
#include "core/match/scene/MatchSceneData.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "toolkit/runtime/core/SdkAssetsCheck.h"

namespace Swishfall::App {

namespace {
const char* const SOUND_LIST_FILE = "sound_list.json";
const char* const ENGLISH_FOLDER = "strings/en";
}  // namespace

std::shared_ptr<const AudioSystem::SoundList> ReadSoundList(const std::filesystem::path& directory) {
    return std::make_shared<const AudioSystem::SoundList>(
        AudioSystem::SoundList::Read(Platform::LoadDataFile(directory / SOUND_LIST_FILE)));
}

GameData LoadGameData(const std::filesystem::path& directory, Platform::IKeyValueStore& store,
                      Platform::RandomGenerator& random,
                      std::shared_ptr<const AudioSystem::SoundList> sounds) {
    GameData data;
    // Rendering the clips is a fifth of a start-up and depends on nothing else read here, so it runs beside
    // the rest; the same recipes make the same samples on any thread. Its problems still come in their turn.
    std::future<std::shared_ptr<const AudioSystem::SoundList>> rendering;
    if (!sounds) {
        rendering = std::async(std::launch::async, [directory] { return ReadSoundList(directory); });
    }
    Meta::AssetLoadResult assets = Meta::TryLoadAssetCatalog(directory, store, random);
    if (!assets.Catalog) {
        data.Error = std::move(assets.Error);
        return data;
    }
    try {
        if (!sounds) {
            sounds = rendering.get();
        }
        // Every level's playground must exist in the match's scene data. The session loads that data again
        // when it starts; reading it here first keeps every refusal ahead of anything built.
        Core::Scenes::CheckLevelPlaygrounds(assets.Catalog->GameConfig(),
                                            Core::Scenes::LoadMatchSceneData(directory));
        data.English = std::make_shared<const Meta::Text::StringTable>(
            Meta::Text::StringTable::LoadFolder(directory / ENGLISH_FOLDER, ENGLISH_FOLDER));
        Core::Scenes::LoadBonusLevelSceneData(directory);
        data.Catalog = std::move(assets.Catalog);
        data.Sounds = std::move(sounds);
    } catch (const Platform::DataError& e) {
        data.Error = e.what();
    }
    return data;
}

int CheckAllAssets(const std::filesystem::path& directory, std::ostream& out) {
    Platform::MemoryKeyValueStore scratch;
    Platform::RandomGenerator random;
    const GameData data = LoadGameData(directory, scratch, random);
    if (!data.Catalog) {
        out << data.Error << "\n";
        return 1;
    }
    const std::vector<std::string> sdkProblems = Tarvo::TarvoToolKit::Runtime::CheckSdkAssets(directory);
    if (!sdkProblems.empty()) {
        out << Tarvo::TarvoToolKit::Runtime::ToolkitOffLine(sdkProblems.front()) << "\n";
        return 1;
    }
    out << Meta::DescribeAssets(*data.Catalog, std::to_string(data.English->Size()) + " English texts")
        << "\n";
    return 0;
}

}  // namespace Swishfall::App

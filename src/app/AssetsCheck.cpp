#include "app/AssetsCheck.h"

#include <ostream>
#include <sstream>

#include "core/match/audio/SoundList.h"
#include "core/match/scene/MatchSceneData.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/DataNode.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "toolkit/runtime/core/SdkAssetsCheck.h"

namespace Swishfall::App {

namespace {
const char* const SOUND_LIST_FILE = "sound_list.json";
}

int CheckAllAssets(const std::filesystem::path& directory, std::ostream& out) {
    std::ostringstream summary;
    if (Meta::CheckAssets(directory, summary) != 0) {
        out << summary.str();
        return 1;
    }
    try {
        AudioSystem::SoundList::Read(Platform::LoadDataFile(directory / SOUND_LIST_FILE));
        // Every level's playground must exist in the match's scene data.
        Platform::MemoryKeyValueStore scratch;
        Platform::RandomGenerator random;
        const auto catalog = Meta::AssetCatalog::Load(directory, scratch, random);
        Core::Scenes::CheckLevelPlaygrounds(catalog->GameConfig(),
                                            Core::Scenes::LoadMatchSceneData(directory));
    } catch (const Platform::DataError& e) {
        out << e.what() << "\n";
        return 1;
    }
    const std::vector<std::string> sdkProblems = Tarvo::TarvoToolKit::Runtime::CheckSdkAssets(directory);
    if (!sdkProblems.empty()) {
        out << sdkProblems.front() << "\n";
        return 1;
    }
    out << summary.str();
    return 0;
}

}  // namespace Swishfall::App

/*
 * Turns the sound data into a fixed array of rendered clips, indexed by a name's place in
 * FIELD_NAMES. Read checks the names in both directions before it renders, and Find uses the same
 * lookup later.
 */
#include "core/match/audio/SoundList.h"

#include <optional>
#include <string>

#include "platform/audio/ClipRecipeFile.h"

namespace Swishfall::AudioSystem {

namespace {

// The position found here is also the number the accessors use: "BallRebounce" gives 2, which
// BallRebounce() reads. Reordering the names means renumbering the accessors.
std::optional<std::size_t> IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < SoundList::COUNT; ++i) {
        if (SoundList::FIELD_NAMES[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

SoundList SoundList::Read(const Platform::DataNode& soundList) {
    const Platform::ClipRecipeSet recipes = Platform::ClipRecipeFile::Read(soundList);
    const Platform::DataNode clipsNode = soundList.Child("clips");
    for (const Platform::ClipRecipe& recipe : recipes.Recipes) {
        if (!IndexOf(recipe.Name)) {
            clipsNode.FailField(recipe.Name, "not a sound of the game");
        }
    }
    for (std::string_view field : FIELD_NAMES) {
        if (!clipsNode.Has(field)) {
            clipsNode.FailField(field, "missing field");
        }
    }
    SoundList list;
    for (const Platform::AudioClipPtr& clip : recipes.RenderAll()) {
        // The dereference relies on the name check above and on each clip carrying its recipe's
        // name.
        list._clips[*IndexOf(clip->Name())] = AudioClipConfig(clip);
    }
    return list;
}

// The pointer leads into this list's own array, so it must not outlive the list.
const AudioClipConfig* SoundList::Find(std::string_view fieldName) const {
    const std::optional<std::size_t> index = IndexOf(fieldName);
    return index ? &_clips[*index] : nullptr;
}

}  // namespace Swishfall::AudioSystem

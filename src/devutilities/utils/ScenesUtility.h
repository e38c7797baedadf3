#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "devutilities/extensions/SceneExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace DevUtilities::Utils {

class ScenesUtility {
public:
    // Starts loading the scene with that build index; `onComplete` runs when the load has finished, on a
    // later frame. False (nothing loads, `onComplete` never runs) for an unregistered index.
    static bool LoadSceneAsync(int index, Platform::LoadSceneMode mode,
                               std::function<void()> onComplete = {}) {
        return Platform::Engine::Current().Scenes().LoadSceneAsync(index, mode, std::move(onComplete));
    }

    template <class T>
    static T* FindComponentOfTypeOnActiveScene() {
        return Extensions::FindComponentOfType<T>(Platform::Engine::Current().Scenes().GetActiveScene());
    }

    template <class T>
    static std::vector<T*> FindComponentsOfTypeOnActiveScene(bool includeInactive = false) {
        return Extensions::FindComponentsOfType<T>(Platform::Engine::Current().Scenes().GetActiveScene(),
                                                   includeInactive);
    }
};

}  // namespace DevUtilities::Utils

#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace DevUtilities::Extensions {

// Sets the object's layer and, with includeChilds, every descendant's. Throws std::out_of_range for a
// layer outside 0..31, before changing anything.
void SetLayer(Platform::GameObject& object, int layerIndex, bool includeChilds);

// Local position zero, rotation identity, scale one.
void Reset(Platform::Transform& transform);
void ResetTransform(Platform::GameObject& object);

// For each root object of the scene in order, the components of type T in its hierarchy, depth first;
// components on inactive objects only with includeInactive.
template <class T>
std::vector<T*> FindComponentsOfType(const Platform::Scene& scene, bool includeInactive) {
    std::vector<T*> result;
    for (const Platform::GameObject* root : scene.GetRootGameObjects()) {
        root->CollectComponentsInChildren(result, includeInactive);
    }
    return result;
}

// The first active one, or nullptr.
template <class T>
T* FindComponentOfType(const Platform::Scene& scene) {
    for (const Platform::GameObject* root : scene.GetRootGameObjects()) {
        if (T* found = root->GetComponentInChildren<T>(false)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace DevUtilities::Extensions

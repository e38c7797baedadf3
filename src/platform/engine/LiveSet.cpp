/*
 * Flattens the loaded scenes into one list of live components and reuses it until the shared
 * version counter moves.
 */
#include "platform/engine/LiveSet.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Platform {

namespace {

void CollectLive(const GameObject& object, std::vector<Component*>& out) {
    // Returning here drops the whole subtree, whatever flags the children carry.
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    for (const auto& c : object.Components()) {
        if (c->Enabled() && !c->IsDestroyPending()) {
            out.push_back(c.get());
        }
    }
    for (const auto& child : object.Children()) {
        CollectLive(*child, out);
    }
}

}  // namespace

const std::vector<Component*>& LiveSet::Get(const SceneManager& scenes) {
    // Both versions start at 0, so the valid flag is what forces the first walk.
    if (_snapshotValid && _snapshotVersion == _version) {
        return _snapshot;
    }
    _snapshot.clear();
    for (Scene* scene : scenes.LoadedScenes()) {
        for (const auto& root : scene->_roots) {
            CollectLive(*root, _snapshot);
        }
    }
    _snapshotVersion = _version;
    _snapshotValid = true;
    ++_walks;
    // A later walk rewrites this same vector under anyone still holding the reference.
    return _snapshot;
}

}  // namespace Platform

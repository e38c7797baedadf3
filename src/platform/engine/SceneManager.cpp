/*
 * Keeps the loaded scenes, the active one among them, and a queue of loads and unloads that
 * ProcessPending carries out on a later frame. Build and Unload do the work for both queued and
 * immediate requests and repoint the active scene as they go. A scene must be registered before
 * its load is requested, since the index is checked at that moment. The persistent scene sits
 * outside the list, so single-mode loads leave it alone.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace Platform {

// Handle 0 belongs to the persistent scene; the others count up from 1.
SceneManager::SceneManager() : _persistent(std::make_unique<Scene>(0, -1, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    TearDownAll();
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    if (auto it = _registry.find(buildIndex); it != _registry.end()) {
        throw std::logic_error("Scene build index " + std::to_string(buildIndex) +
                               " is registered twice (\"" + it->second.Name + "\" and \"" + name + "\")");
    }
    _registry.emplace(buildIndex, Entry{std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) const {
    return _registry.contains(buildIndex);
}

namespace {
std::string RegisteredList(const auto& registry) {
    std::string list;
    for (const auto& [index, entry] : registry) {
        list += (list.empty() ? "" : ", ") + std::to_string(index);
    }
    return list.empty() ? "none" : list;
}
}  // namespace

bool SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode, std::function<void()> onComplete) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("Cannot load scene " + std::to_string(buildIndex) +
                   ": no scene has that build index (registered: " + RegisteredList(_registry) + ")");
        return false;
    }
    const int frame = Engine::TryCurrent() != nullptr ? Engine::Current().GetTime().FrameCount : 0;
    _pending.push_back({Pending::Kind::Load, buildIndex, mode, nullptr, frame, std::move(onComplete)});
    return true;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("Cannot load scene " + std::to_string(buildIndex) +
                   ": no scene has that build index (registered: " + RegisteredList(_registry) + ")");
        return nullptr;
    }
    // Checked after the registration test, so an unregistered index gives nullptr even inside a
    // frame.
    if (Engine* engine = Engine::TryCurrent(); engine != nullptr && engine->InFrame()) {
        throw std::logic_error("LoadScene cannot run inside a frame; use LoadSceneAsync");
    }
    return &Build(buildIndex, mode);
}

Scene& SceneManager::CreateScene(std::string name) {
    Scene& scene = _scenes.Add(std::make_unique<Scene>(_nextHandle++, -1, std::move(name)));
    if (_active == nullptr) {
        _active = &scene;
    }
    return scene;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    // ReleaseRoot takes roots only, so a child is detached from its parent first.
    if (object.Parent() != nullptr) {
        object.GetTransform().SetParent(nullptr, true);
    }
    Scene& from = object.GetScene();
    if (&from == &scene) {
        return;
    }
    std::unique_ptr<GameObject> owned = from.ReleaseRoot(object);
    scene.AdoptRoot(std::move(owned));
    object.SetSceneRecursive(scene);
}

void SceneManager::UnloadSceneAsync(Scene& scene, std::function<void()> onComplete) {
    const int frame = Engine::TryCurrent() != nullptr ? Engine::Current().GetTime().FrameCount : 0;
    _pending.push_back({Pending::Kind::Unload, scene.BuildIndex(), LoadSceneMode::Additive, &scene, frame,
                        std::move(onComplete)});
}

Scene& SceneManager::GetActiveScene() const {
    return _active != nullptr ? *_active : *_persistent;
}

void SceneManager::SetActiveScene(Scene& scene) {
    _active = &scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> result;
    result.reserve(_scenes.Count() + 1);
    for (const auto& scene : _scenes) {
        result.push_back(scene.get());
    }
    result.push_back(_persistent.get());
    return result;
}

void SceneManager::ProcessPending(int frameCount) {
    // Operations leave the queue before they run, so a builder or callback can queue more without
    // disturbing this loop. A request made in frame 7 is held back at frame 7 and runs at frame 8.
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (auto& op : _pending) {
        (op.RequestedAtFrame < frameCount ? ready : later).push_back(std::move(op));
    }
    _pending = std::move(later);
    for (auto& op : ready) {
        if (op.What == Pending::Kind::Load) {
            Build(op.BuildIndex, op.Mode);
        } else {
            // An earlier operation may have destroyed the target, so the pointer is only compared,
            // not followed, until it is found in the list.
            const bool stillLoaded = std::any_of(_scenes.begin(), _scenes.end(),
                                                 [&](const auto& s) { return s.get() == op.Target; });
            if (stillLoaded) {
                Unload(*op.Target);
            }
        }
        if (op.OnComplete) {
            op.OnComplete();
        }
    }
}

Scene& SceneManager::Build(int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!_scenes.IsEmpty()) {
            Unload(_scenes.Back());
        }
    }
    const Entry& entry = _registry.at(buildIndex);
    Scene& scene = _scenes.Add(std::make_unique<Scene>(_nextHandle++, buildIndex, entry.Name));
    Scene* previousActive = _active;
    // The new scene is active while its builder runs, so code asking for the active scene gets
    // this one. An additive load then gives the place back to the previous scene, if there was
    // one.
    _active = &scene;
    entry.Builder(scene);
    if (mode == LoadSceneMode::Additive && previousActive != nullptr) {
        _active = previousActive;
    }
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    scene.TearDown();
    // Cleared before the scene is destroyed, so the active pointer does not dangle; the first
    // scene left then takes over.
    if (_active == &scene) {
        _active = nullptr;
    }
    _scenes.Take(scene).reset();
    if (_active == nullptr && !_scenes.IsEmpty()) {
        _active = &_scenes.Front();
    }
}

void SceneManager::TearDownAll() {
    while (!_scenes.IsEmpty()) {
        Unload(_scenes.Back());
    }
    if (_persistent) {
        _persistent->TearDown();
    }
    _pending.clear();
}

}  // namespace Platform

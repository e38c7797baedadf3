#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/LiveSet.h"

namespace Platform {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

// Scenes by build index. Loads complete on a later frame, in the loop's scene-load phase; a single-mode
// load replaces every loaded scene except the one holding objects that survive loads.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Throws std::logic_error for an index registered twice.
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const;

    // Returns false (and logs an error naming the index) for an unregistered index.
    bool LoadSceneAsync(int buildIndex, LoadSceneMode mode, std::function<void()> onComplete = {});
    // Loads at once; for start-up and tests. Returns the scene, or nullptr for an unregistered index.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // An empty scene with its own physics world.
    Scene& CreateScene(std::string name);
    void MoveGameObjectToScene(GameObject& object, Scene& scene);
    // Unloads on a later frame; the scene's objects are destroyed then.
    void UnloadSceneAsync(Scene& scene, std::function<void()> onComplete = {});

    Scene& GetActiveScene() const;
    void SetActiveScene(Scene& scene);
    Scene& DontDestroyOnLoadScene() const { return *_persistent; }
    // Every loaded scene, the persistent one last.
    std::vector<Scene*> LoadedScenes() const;
    int PendingOperations() const { return static_cast<int>(_pending.size()); }

    // Called by the frame loop.
    void ProcessPending(int frameCount);
    void TearDownAll();

private:
    struct Pending {
        enum class Kind { Load, Unload } What;
        int BuildIndex;
        LoadSceneMode Mode;
        Scene* Target;
        int RequestedAtFrame;
        std::function<void()> OnComplete;
    };

    Scene& Build(int buildIndex, LoadSceneMode mode);
    void Unload(Scene& scene);

    struct Entry {
        std::string Name;
        SceneBuilder Builder;
    };
    std::map<int, Entry> _registry;
    HierarchyList<Scene> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::vector<Pending> _pending;
    int _nextHandle = 1;
};

}  // namespace Platform

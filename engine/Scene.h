#pragma once
// Scenes: a loaded scene owns its root objects; the scene manager keeps the registry of scene builders by
// name and applies loads and removals at the end of the frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/fwd.h"

namespace engine {

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    // Creates an object, a root of this scene unless a parent is given.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // The first object of this name, depth first; with activeOnly, inactive objects and their subtrees are
    // passed over.
    GameObject* Find(std::string_view name, bool activeOnly = true) const;
    // False while a background load holds the built scene back; its objects do not start or tick yet.
    bool IsPlaced() const { return placed_; }
    // False from the moment a background load puts the scene in place until its start steps have run, at the
    // start of the next frame: until its behaviours have set it up (a background picked by the settings, a
    // panel hidden), it is neither drawn nor touched. It lies under the screen that loaded it meanwhile.
    bool IsStarted() const { return started_; }
    // The scene reads the space key itself (the match's camera toy), so Space does not press widgets there.
    bool usesSpaceKey = false;
    // While set (a rooster steered by hand), the arrows, Enter, Space and the gamepad's buttons drive the
    // scene instead of the focus; Escape and the back key still go back.
    bool keysSteer = false;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool placed_ = false;
    bool started_ = true;
};

using SceneBuilder = std::function<void(Scene&)>;

// The handle of a background load. Progress climbs to 0.9 while the built scene waits to be put in place,
// then the scene joins the loaded scenes, becomes active and the load is done (progress 1).
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredNames() const;

    // Replaces every loaded scene, and every background load not yet in place, by `name` at the end of this
    // frame. An unknown name is logged, not loaded; so is a scene whose build fails.
    void LoadScene(const std::string& name);
    // Loads `name` in the background, next to the scenes already loaded.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Removes a loaded scene by name at the end of this frame.
    void UnloadSceneAsync(const std::string& name);

    // The active scene: the one a load last brought in (the first loaded one if that is gone).
    Scene* ActiveScene() const;
    std::string ActiveSceneName() const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded_; }
    Scene* Get(const std::string& name) const;

    // True while a background load or a removal is under way, or more than one scene is loaded (the
    // loading screen with its target): a whole-scene load now would race it.
    bool BackgroundWork() const { return !async_.empty() || !pendingUnloads_.empty() || loaded_.size() > 1; }

    // Immediately replaces everything by `name` (used at start-up and by tests, outside a frame).
    void LoadNow(const std::string& name);

private:
    friend class Runtime;
    struct PendingAsync {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;  // built, waiting to be put in place
    };
    // End-of-frame work, in order: whole-scene replacement, background loads, removals.
    void ApplyEndOfFrame();
    // Null when the builder throws (a scene reference missing, engine/Wiring.h): the error is logged and
    // what was built is freed.
    std::unique_ptr<Scene> Build(const std::string& name);
    void Unload(std::unique_ptr<Scene> scene);

    Runtime& runtime_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    Scene* active_ = nullptr;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    std::vector<PendingAsync> async_;
    std::vector<std::string> pendingUnloads_;
};

}  // namespace engine

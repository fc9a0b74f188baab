/*
 * Creates and searches the object trees of scenes, and brings whole scenes in and out. LoadScene,
 * LoadSceneAsync and UnloadSceneAsync only record a request; ApplyEndOfFrame carries them out, the
 * whole-scene replacement first, then background loads, then removals. Build runs a registered
 * builder and opens a build on the runtime that its caller must close: LoadNow with EndBuild, a
 * background load with EndBuildHeld. Scenes leave through Unload, which tells the runtime while
 * the objects still exist.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {

// --- Scene ---------------------------------------------------------------------------------------------

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Taken before the pointer moves into a list. It stays good when that list grows, as the list
    // holds pointers and the object itself does not move.
    GameObject& ref = *object;
    runtime_.NoteTreeChanged();
    if (parent) {
        // A child takes its parent's scene, even when that is not the scene CreateObject was
        // called on.
        ref.scene_ = parent->scene_;
        ref.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

namespace {
// Tests an object before its children, and finishes one child's subtree before the next: a match
// deep under the first child wins over the second child itself.
GameObject* FindDeep(GameObject& o, std::string_view name, bool activeOnly) {
    if (activeOnly && !o.ActiveSelf()) return nullptr;
    if (o.name == name) return &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (GameObject* found = FindDeep(*o.GetChild(i), name, activeOnly)) return found;
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view name, bool activeOnly) const {
    for (auto& root : roots_)
        if (GameObject* found = FindDeep(*root, name, activeOnly)) return found;
    return nullptr;
}

// --- SceneManager --------------------------------------------------------------------------------------

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

SceneManager::~SceneManager() {
    while (!loaded_.empty()) {
        auto scene = std::move(loaded_.back());
        loaded_.pop_back();
        Unload(std::move(scene));
    }
    for (auto& pending : async_)
        if (pending.built) Unload(std::move(pending.built));
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return builders_.count(name) > 0;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        runtime_.log.Error("Scene '" + name + "' couldn't be loaded: no scene has that name");
        return;
    }
    // A later call in the same frame overwrites the name, so the last one asked for is loaded.
    pendingLoad_ = name;
    hasPendingLoad_ = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        runtime_.log.Error("Scene '" + name + "' couldn't be loaded: no scene has that name");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The null scene marks a load still to be built. The handle is shared, so the caller may drop
    // or keep it whatever becomes of the load.
    async_.push_back({name, op, nullptr});
    return op;
}

void SceneManager::UnloadSceneAsync(const std::string& name) {
    // The name is checked when the removal is applied, so a scene put in place at the end of this
    // same frame can still be removed.
    pendingUnloads_.push_back(name);
}

Scene* SceneManager::ActiveScene() const {
    return active_;
}

std::string SceneManager::ActiveSceneName() const {
    return active_ ? active_->Name() : std::string();
}

Scene* SceneManager::Get(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(runtime_, name);
    runtime_.BeginBuild();
    try {
        builders_.at(name)(*scene);
    } catch (const std::exception& e) {
        // Half a scene would run with pieces missing: it is not put in place.
        runtime_.log.Error("Scene '" + name + "' failed to build: " + e.what());
        // The move leaves scene null, which is what the return below hands back.
        Unload(std::move(scene));
    }
    return scene;
}

void SceneManager::Unload(std::unique_ptr<Scene> scene) {
    if (active_ == scene.get()) active_ = nullptr;
    runtime_.OnSceneUnloading(*scene);
    scene.reset();
}

void SceneManager::LoadNow(const std::string& name) {
    if (!IsRegistered(name)) {
        runtime_.log.Error("Scene '" + name + "' couldn't be loaded: no scene has that name");
        return;
    }
    // The old scenes go before the new one is built, so after a failed build no scene is loaded
    // and none is active.
    while (!loaded_.empty()) {
        auto s = std::move(loaded_.back());
        loaded_.pop_back();
        Unload(std::move(s));
    }
    auto scene = Build(name);
    active_ = scene.get();
    if (scene) {
        scene->placed_ = true;
        loaded_.push_back(std::move(scene));
    }
    runtime_.NoteTreeChanged();
    // Closes the build also when it failed, or the runtime's build count would stay raised. It
    // comes after the scene is in the list, so OnEnable calls held back find it placed and active.
    runtime_.EndBuild();
}

void SceneManager::ApplyEndOfFrame() {
    if (hasPendingLoad_) {
        // Cleared before the load, so a LoadScene made while it runs is kept for the end of the
        // next frame.
        hasPendingLoad_ = false;
        // A whole-scene load replaces the background loads too: whoever asked for them (a loading screen)
        // goes with the old scenes, and their scene would land on top of the new one.
        for (auto& pending : async_) {
            if (pending.built) Unload(std::move(pending.built));
            runtime_.log.Warning("Background load of '" + pending.name + "' dropped: '" + pendingLoad_ +
                                 "' replaces every scene");
        }
        async_.clear();
        // Removals asked for in the same frame named scenes that the load has just removed with the rest.
        pendingUnloads_.clear();
        LoadNow(pendingLoad_);
    }
    // A background load is built at the end of the frame it was asked for and waits there at 0.9; at the
    // end of the next frame it is put in place and becomes the active scene.
    for (auto it = async_.begin(); it != async_.end();) {
        // Each pass takes a load one stage further: asked for in frame 10, it is built at the end
        // of frame 10 and put in place at the end of frame 11.
        if (!it->built) {
            it->built = Build(it->name);
            runtime_.EndBuildHeld();
            if (!it->built) {
                // Said on the log by Build; the screen that asked stays.
                it = async_.erase(it);
                continue;
            }
            it->op->progress = 0.9f;
            ++it;
            continue;
        }
        active_ = it->built.get();
        active_->placed_ = true;
        active_->started_ = false;
        loaded_.push_back(std::move(it->built));
        runtime_.NoteTreeChanged();
        runtime_.ReleaseHeldEnables(*active_);
        it->op->progress = 1;
        it->op->isDone = true;
        it = async_.erase(it);
    }
    // Works on a copy taken out of the member, so a removal asked for during an unload waits for
    // the next frame.
    auto unloads = std::move(pendingUnloads_);
    pendingUnloads_.clear();
    for (const auto& name : unloads) {
        auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s->Name() == name; });
        if (it == loaded_.end()) {
            runtime_.log.Warning("Scene '" + name + "' couldn't be removed: it is not loaded");
            continue;
        }
        auto scene = std::move(*it);
        loaded_.erase(it);
        Unload(std::move(scene));
        // Unload cleared active_ if this was the active scene; the longest-loaded one left takes
        // over.
        if (!active_ && !loaded_.empty()) active_ = loaded_.front().get();
    }
}

}  // namespace engine

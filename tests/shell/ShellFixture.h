/*
 * Builds the whole game over a temporary directory and lets tests reach its objects by path. A
 * test calls Load before Get or Click, because lookups search only the loaded scenes. A test that
 * wants its own loading target sets it after construction, which clears it.
 */
#pragma once
// The real game's runtime in a fresh data directory, for the shell's tests.
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {

struct ShellGame {
    // Declared before rt so that the runtime is destroyed first and its directory removed
    // afterwards.
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    explicit ShellGame(int ramMB = 8192) {
        LoadingTarget::sceneName.reset();
        auto config = GameConfig(dir.str(), 1, ramMB);
        config.logToStderr = false;
        rt = std::make_unique<engine::Runtime>(std::move(config));
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
    }
    ~ShellGame() { LoadingTarget::sceneName.reset(); }
    // Loads a scene as a direct change does and runs its start steps.
    void Load(const std::string& scene) {
        rt->scenes.LoadNow(scene);
        rt->Step();
    }
    // Splits off the root name at the first slash and searches the loaded scenes in order; a root
    // of that name without the child does not end the search. A failed lookup throws, so the
    // reference is always valid.
    engine::GameObject& Get(const std::string& path) const {
        std::string root = path.substr(0, path.find('/'));
        for (auto& s : rt->scenes.LoadedScenes())
            for (auto& r : s->Roots())
                if (r->name == root) {
                    if (root == path) return *r;
                    if (auto* o = r->FindChild(path.substr(root.size() + 1))) return *o;
                }
        throw std::runtime_error("no object " + path);
    }
    template <class T>
    T& Get(const std::string& path) const {
        T* t = Get(path).GetComponent<T>();
        if (!t) throw std::runtime_error("no such component on " + path);
        return *t;
    }
    void Click(const std::string& path) {
        Get<engine::Button>(path).Click();
        rt->Step();
    }
};

}  // namespace roost::test

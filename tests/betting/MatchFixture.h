/*
 * Builds a whole match in a temporary directory, steps it once so the scene is running, and lets a
 * test reach its objects by name. A test usually picks roosters with Click, fixes the coming draw
 * with NextAttackIs, starts an attack and counts the animator triggers it fired. The playing flag
 * is static and outlives a scene, so it is cleared both before the load and at the end. Rooster
 * pointers hold only until that side is replaced or its bird dies.
 */
#pragma once
// The real betting scene, headless, with the tutorial done: the stage for tests of the match's behaviours.
#include <memory>
#include <string>

#include "betting/ChickenScript.h"
#include "betting/GameManager.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {

struct MatchScene {
    // Declared before the runtime so that it is destroyed after it: the directory is still there
    // while the runtime shuts down.
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    GameManager* gm = nullptr;

    MatchScene() {
        rt = std::make_unique<engine::Runtime>(GameConfig(dir.str(), 1, 8192));
        rt->log.echoToStderr = false;
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        // Must be set before the load, or the match would send the player on to the tutorial
        // scene.
        rt->prefs.SetInt(pref::kFirstCounter, 1);
        GameManager::sabong_isPlaying = false;
        rt->scenes.LoadNow("Game");
        rt->Step();
        gm = rt->Find("GameManager")->GetComponent<GameManager>();
    }
    ~MatchScene() { GameManager::sabong_isPlaying = false; }

    // Finds inactive objects too, such as panels a test expects to be hidden. The name must exist,
    // because the result is dereferenced unchecked.
    engine::GameObject& Find(const std::string& name) { return *rt->scenes.ActiveScene()->Find(name, false); }
    ChickenScript* Rooster(const char* anchor) {
        engine::GameObject* r = Find(anchor).GetChild(0);
        return r ? r->GetComponent<ChickenScript>() : nullptr;
    }
    void Click(const std::string& button) {
        Find(button).GetComponent<engine::Button>()->Click();
        rt->Step();
    }
    // Seeds the generator so the next Attack draws this outcome (0, 3 normal; 1 critical; 2 miss).
    void NextAttackIs(int outcome) {
        // Tries seeds on a throwaway generator until the first draw from 0 to 3 is the wanted one.
        // An outcome outside that range would loop forever, and any other draw from the runtime's
        // generator before the attack uses up the prepared one.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if (probe.Range(0, 4) == outcome) {
                rt->random.Seed(seed);
                return;
            }
        }
    }
    // Counts over everything the animator has recorded, not just the last frame.
    int Triggers(ChickenScript& c, const std::string& trigger) {
        int n = 0;
        for (auto& t : c.gameObject().GetComponent<engine::Animator>()->FiredTriggers()) n += t == trigger;
        return n;
    }
};

inline constexpr int kNormal = 0, kCritical = 1, kMiss = 2;

}  // namespace roost::test

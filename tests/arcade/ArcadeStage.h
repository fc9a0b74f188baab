#pragma once
// The real arcade scene, headless, built by its own builder: the stage for tests of the arcade's fight, its
// files and its ladder. Roosters are placed by the selection screen's own handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arcade/ArcadeGameManager.h"
#include "arcade/ArcadeModeButtonScript.h"
#include "arcade/ArcadeRoosterScript.h"
#include "arcade/ArcadeTemplates.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/UiBuild.h"
#include "fight/CameraShake.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {

struct ArcadeStage {
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    ArcadeGameManager* gm = nullptr;
    ArcadeModeButtonScript* screen = nullptr;
    std::vector<std::string> fileNames;  // given to the controller in place of the scene data's, when set

    ArcadeStage() {
        engine::RuntimeConfig config = GameConfig(dir.str(), 1, 8192);
        config.logToStderr = false;
        rt = std::make_unique<engine::Runtime>(config);
        PrepareRuntime(*rt);
        ArcadeGameManager::isPlaying = false;
        RegisterScenes(rt->scenes);
    }
    ~ArcadeStage() { ArcadeGameManager::isPlaying = false; }

    // Loads the stage and runs its first frame (the controller's start step).
    void Load() {
        rt->scenes.LoadNow("ArcadeScene");
        gm = rt->Find("GameManager")->GetComponent<ArcadeGameManager>();
        screen = rt->Find("ArcadeModeButtonScript")->GetComponent<ArcadeModeButtonScript>();
        if (!fileNames.empty()) gm->fileNames = fileNames;
        rt->Step();
    }

    engine::GameObject& Obj(const std::string& name) const {
        engine::GameObject* o = rt->scenes.ActiveScene()->Find(name, false);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    // As the selection screen's rooster buttons do, then one frame.
    ArcadeRoosterScript& Place(const char* anchorName, const engine::Prefab& prefab) {
        if (std::string_view(anchorName) == "p1")
            screen->PlayerRoosterSpawnerButton(prefab);
        else
            screen->EnemyRoosterSpawnerButton(prefab);
        rt->Step();
        return *Rooster(anchorName);
    }
    ArcadeRoosterScript& PlacePlayer(const std::string& stem) {
        return Place("p1", PlayerRoosterTemplate(stem));
    }
    ArcadeRoosterScript& PlaceEnemy(RoosterKind kind, float health, float damage, int progressionNum = 2) {
        ArcadeEnemy enemy{.kind = kind,
                          .stats = {.roosterName = "Kalaban",
                                    .roosterLevel = 1,
                                    .health = health,
                                    .damage = damage,
                                    .progressionNum = progressionNum}};
        return Place("p2", EnemyRoosterTemplate(enemy));
    }
    ArcadeRoosterScript* Rooster(const char* anchorName) const {
        engine::GameObject* r = Obj(anchorName).GetChild(0);
        return r ? r->GetComponent<ArcadeRoosterScript>() : nullptr;
    }

    // Seeds the generator so that the next draws come out as given: each pair is (upper bound, wanted value)
    // of an integer draw Range(0, bound).
    void ForceDraws(std::initializer_list<std::pair<int, int>> draws) {
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random probe(seed);
            bool fits = std::all_of(draws.begin(), draws.end(),
                                    [&](const auto& d) { return probe.Range(0, d.first) == d.second; });
            if (fits) {
                rt->random.Seed(seed);
                return;
            }
        }
        FAIL() << "no seed gives those draws";
    }

    static int Fired(const engine::GameObject& obj, const std::string& trigger) {
        auto* animator = obj.GetComponent<engine::Animator>();
        return animator ? static_cast<int>(std::count(animator->FiredTriggers().begin(),
                                                      animator->FiredTriggers().end(), trigger))
                        : 0;
    }
    int Attacks() const {
        int n = 0;
        for (const char* side : {"p1", "p2"})
            if (engine::GameObject* r = Obj(side).GetChild(0)) n += Fired(*r, "isAttack");
        return n;
    }
    bool Played(const std::string& clip) const {
        for (const auto& p : rt->audio.Played())
            if (p.clip == clip) return true;
        return false;
    }
    std::size_t LogCount(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(rt->log.Lines().begin(), rt->log.Lines().end(),
                                                      [&](const auto& l) { return l.text == text; }));
    }
    engine::Label& GaugeLabel() const {
        return *Obj("LevelSlider").GetChild(2)->GetComponent<engine::Label>();
    }
};

}  // namespace roost::test

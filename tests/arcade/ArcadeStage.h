#pragma once
// A small arcade fight stage, headless, with the real assets: the controller on "GameManager", the two side
// anchors, the health bars, the level gauge, the critical overlay and the enemy list, wired the way the
// arcade scene wires them. Roosters are placed as the selection screen places them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arcade/ArcadeGameManager.h"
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
    std::vector<std::string> fileNames;  // given to the controller when the stage loads
    int enemyButtons = 7;

    ArcadeStage() {
        engine::RuntimeConfig config = GameConfig(dir.str(), 1, 8192);
        config.logToStderr = false;
        rt = std::make_unique<engine::Runtime>(config);
        PrepareRuntime(*rt);
        ArcadeGameManager::isPlaying = false;
        rt->scenes.Register("ArcadeStage", [this](engine::Scene& s) { Build(s); });
    }
    ~ArcadeStage() { ArcadeGameManager::isPlaying = false; }

    // Loads the stage and runs its first frame (the controller's start step).
    void Load() {
        rt->scenes.LoadNow("ArcadeStage");
        rt->Step();
        gm = rt->Find("GameManager")->GetComponent<ArcadeGameManager>();
    }

    engine::GameObject& Obj(const std::string& name) const {
        engine::GameObject* o = rt->scenes.ActiveScene()->Find(name, false);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    // As the selection screen does: a copy at the anchor's position, made its child, then one frame.
    ArcadeRoosterScript& Place(const char* anchorName, const engine::Prefab& prefab) {
        engine::GameObject& anchor = Obj(anchorName);
        engine::GameObject& copy = rt->Instantiate(prefab, anchor.Position());
        copy.SetParent(&anchor, true);
        rt->Step();
        return *copy.GetComponent<ArcadeRoosterScript>();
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
    engine::Label& GaugeLabel() const { return *Obj("GaugeText").GetComponent<engine::Label>(); }

private:
    void Build(engine::Scene& s) {
        {
            auto& camera = s.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            camera.AddComponent<CameraShake>();
        }
        {
            auto& ground = s.CreateObject("Ground");
            ground.localPosition = {0, -4.5f, 0};
            ground.AddComponent<engine::BoxCollider2D>().size = {30, 1};
        }
        s.CreateObject("p1").localPosition = {-4, -4, 0};
        s.CreateObject("p2").localPosition = {4, -4, 0};

        auto& canvas = engine::MakeCanvas(s, "Canvas");
        auto& blueBar = engine::MakeSlider(canvas, "BlueHP", {.max = 10});
        auto& redBar = engine::MakeSlider(canvas, "RedHP", {.max = 10});
        auto& gauge = engine::MakeSlider(canvas, "LevelSlider", {.max = 10, .wholeNumbers = true});
        engine::MakeWidget(gauge.gameObject(), "Background", {});
        engine::MakeWidget(gauge.gameObject(), "Fill", {});
        engine::MakeLabel(gauge.gameObject(), "GaugeText", {.text = "as built"});

        auto& crit = engine::MakeWidget(canvas, "MainCritPanel", {}, false);
        std::vector<engine::GameObject*> panels;
        for (const char* name : {"CritDefault", "CritPeklat", "CritGinaw", "CritYare"})
            panels.push_back(&engine::MakeWidget(crit, name, {}, false));
        std::vector<engine::GameObject*> portraits;
        for (const char* name : {"LeftRoosterImg", "RightRoosterImg"}) {
            auto& img = engine::MakeImage(*panels[0], name, {});
            img.gameObject().SetActive(false);
            portraits.push_back(&img.gameObject());
        }
        auto& intro = engine::MakeWidget(canvas, "IntroPanel", {}, false);
        auto& timeline = engine::MakeWidget(canvas, "IntroTimeline", {}, false);
        auto& blueHalf = engine::MakeWidget(intro, "BlueHalf", {});
        auto& redHalf = engine::MakeWidget(intro, "RedHalf", {});
        auto& list = engine::MakeWidget(canvas, "EnemyList", {});
        for (int i = 0; i < enemyButtons; ++i)
            engine::MakeButton(list, "Enemy" + std::to_string(i), {.text = "?"}).interactable = false;

        auto& obj = s.CreateObject("GameManager");
        obj.AddComponent<engine::AudioSource>();
        auto& m = obj.AddComponent<ArcadeGameManager>();
        m.p1 = s.Find("p1", false);
        m.p2 = s.Find("p2", false);
        m.MainCritPanel = &crit;
        m.levelSlider = &gauge;
        m.blueSideHPSlider = &blueBar;
        m.redSideHPSlider = &redBar;
        m.introPanel = &intro;
        m.introTimeline = &timeline;
        m.BlueSidePanelAnimator = &blueHalf.AddComponent<engine::Animator>();
        m.RedSidePanelAnimator = &redHalf.AddComponent<engine::Animator>();
        m.enemySelectContent = &list;
        m.critPanels = panels;
        m.LeftandRightRoosterImg = portraits;
        m.fileNames = fileNames;
        LoadArcadeManagerAssets(*rt, m);
    }
};

}  // namespace roost::test

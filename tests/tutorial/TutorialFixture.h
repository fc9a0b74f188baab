#pragma once
// The real tutorial scene in a fresh data directory, driven as a player would: taps land on the centre of a
// widget's rectangle and go through the same hit test as a finger.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"
#include "shell/Game.h"
#include "support/Headless.h"
#include "tutorial/TutorialChickenScript.h"
#include "tutorial/TutorialGameManager.h"
#include "tutorial/TutorialHawlaScript.h"
#include "tutorial/TutorialScript.h"

namespace roost::test {

class TutorialRun {
public:
    explicit TutorialRun(std::uint64_t seed = 7) {
        engine::RuntimeConfig config = GameConfig(dir.str(), seed, 8192);
        config.logToStderr = false;
        rt = std::make_unique<engine::Runtime>(config);
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        ResetFlags();
    }
    ~TutorialRun() { ResetFlags(); }
    static void ResetFlags() {
        TutorialGameManager::tutorialSabong_isPlaying = false;
        LoadingTarget::sceneName.reset();
    }

    void Load() {
        rt->scenes.LoadNow("TutorialScene");
        rt->Step();
    }

    // An object of the loaded scenes by name, inactive ones too; fails the test when there is none.
    engine::GameObject& Obj(std::string_view name) const {
        for (auto& scene : rt->scenes.LoadedScenes())
            if (engine::GameObject* o = scene->Find(name, false)) return *o;
        ADD_FAILURE() << "no object " << name;
        throw std::runtime_error("no object " + std::string(name));
    }
    template <class T>
    T& Get(std::string_view name) const {
        T* c = Obj(name).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }

    TutorialScript& Tutorial() const { return Get<TutorialScript>("Tutorial"); }
    int Step() const { return Tutorial().DialogueCount(); }
    bool Active(std::string_view name) const { return Obj(name).ActiveInHierarchy(); }
    bool Interactable(std::string_view name) const { return Get<engine::Button>(name).interactable; }

    // A press and release at the middle of the widget, then one frame.
    void Tap(std::string_view name) {
        rt->input.Click(Get<engine::RectTransform>(name).CanvasRect().Center());
        rt->Step();
    }
    void Wait(double seconds) { rt->StepSeconds(seconds); }

    // The rooster standing on a side anchor ("p1", "p2"), or null.
    TutorialChickenScript* Rooster(std::string_view anchor) const {
        engine::GameObject& a = Obj(anchor);
        for (std::size_t i = 0; i < a.ChildCount(); ++i)
            if (!a.GetChild(i)->IsBeingDestroyed())
                return a.GetChild(i)->GetComponent<TutorialChickenScript>();
        return nullptr;
    }

    // Plays the tutorial as asked at each step until the counter reaches `target`: next, a side, start, the
    // whole fight, the cage.
    void WalkTo(int target) {
        while (Step() < target) {
            const int before = Step();
            switch (before) {
                case TutorialScript::kSideStep:
                    Tap("BlueButton");
                    break;
                case TutorialScript::kStartStep:
                    Tap("StartButton");
                    break;
                case TutorialScript::kFightStep:
                    for (int i = 0; i < 60 * 120 && Step() == before; ++i) rt->Step();
                    break;
                case TutorialScript::kCageStep:
                    Tap("Cage");
                    Wait(TutorialHawlaScript::kAdvanceSeconds + 0.1);
                    break;
                default:
                    Tap("NextButton");
                    break;
            }
            ASSERT_GT(Step(), before) << "the tutorial did not move on from step " << before;
            Wait(TutorialScript::kNextLockSeconds + 0.05);
        }
    }

    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace roost::test

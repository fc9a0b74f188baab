#pragma once
// The real practice pen, headless, built by its own builder: a rooster is picked through the choice's own
// buttons and the round runs on the fixed clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "pen/FixedJoystick.h"
#include "pen/PenGameManager.h"
#include "pen/RoosterControls.h"
#include "pen/RoosterEnemy.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {

struct PenStage {
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    PenGameManager* gm = nullptr;
    RoosterEnemy* enemy = nullptr;

    explicit PenStage(std::uint64_t seed = 1) {
        engine::RuntimeConfig config = GameConfig(dir.str(), seed, 8192);
        config.logToStderr = false;
        rt = std::make_unique<engine::Runtime>(config);
        PrepareRuntime(*rt);
        RegisterScenes(rt->scenes);
    }

    // Loads the pen and runs its first frame.
    void Load() {
        rt->scenes.LoadNow("PenScene");
        gm = Obj("GameManager").GetComponent<PenGameManager>();
        enemy = Obj("SparringRooster").GetComponent<RoosterEnemy>();
        rt->Step();
    }

    engine::GameObject& Obj(const std::string& name) const {
        engine::GameObject* o = rt->scenes.ActiveScene()->Find(name, false);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    // Presses and releases a widget where a finger would, then runs one frame.
    void Tap(const std::string& name) {
        engine::Rect r = Obj(name).GetComponent<engine::RectTransform>()->CanvasRect();
        rt->input.Click(r.Center());
        rt->Step();
    }

    // Picks the rooster by its button and runs through the countdown: the round is on.
    void PickAndGo(const std::string& button = "BlackButton") {
        Tap(button);
        rt->StepSeconds(gm->countdownFrom + 0.05);
        ASSERT_TRUE(gm->RoundRunning());
    }

    RoosterControls& Player() const { return *gm->Player(); }
    float PlayerX() const { return gm->Player()->gameObject().Position().x; }
};

}  // namespace roost::test

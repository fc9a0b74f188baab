// The ring between the side panels at every phone shape, with and without the advert banner's strip: both
// roosters, tails included, are drawn clear of the panels, and what sits above the ring stays between them.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "fight/RoosterTemplates.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost {
namespace {

using engine::Rect;

struct Shape {
    int w, h;
};
constexpr Shape kShapes[] = {{960, 720}, {1000, 600}, {1280, 720}, {1440, 720}, {1680, 720}, {2400, 1080}};

struct Ring {
    test::TempDir dir;
    std::unique_ptr<engine::Runtime> rt;

    explicit Ring(const std::string& scene, const std::string& savedRooster = "") {
        rt = std::make_unique<engine::Runtime>(GameConfig(dir.str(), 1, 8192));
        rt->log.echoToStderr = false;
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        rt->prefs.SetInt(pref::kFirstCounter, 1);
        if (!savedRooster.empty()) {
            EXPECT_TRUE(rt->storage.WriteText(
                savedRooster + ".json",
                "{\"roosterName\":\"" + savedRooster +
                    "\",\"roosterLevel\":3,\"levelNumerator\":2,\"levelDenominator\":30,"
                    "\"healthPoints\":20.0,\"attackDmgPoints\":3.0}"));
        }
        rt->scenes.LoadNow(scene);
        rt->Step();
    }
    // A root-or-anywhere name, then a path below it: "BluePick/BlueYare".
    void Click(const std::string& path) {
        Find(path).GetComponent<engine::Button>()->Click();
        rt->StepFrames(2);
    }
    engine::GameObject& Find(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* o = rt->scenes.ActiveScene()->Find(path.substr(0, slash), false);
        if (o && slash != std::string::npos) o = o->FindChild(path.substr(slash + 1));
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    Rect RectOf(const std::string& name) {
        return Find(name).GetComponent<engine::RectTransform>()->CanvasRect();
    }

    // The canvas span the rooster at `anchor` is drawn over, from its picture's box.
    std::pair<float, float> RoosterSpan(const std::string& anchor) {
        engine::GameObject* rooster = Find(anchor).GetChild(0);
        EXPECT_NE(rooster, nullptr) << anchor;
        if (!rooster) return {0, 0};
        engine::GameObject& cam = Find("Main Camera");
        engine::Vec2 canvas = rt->ui.CanvasSize();
        engine::Camera::View view = cam.GetComponent<engine::Camera>()->ViewAt(cam.Position().xy(), canvas);
        const float perWorld = canvas.y / (2 * view.halfHeight);
        const float x = rooster->Position().x;
        auto toCanvas = [&](float wx) { return canvas.x / 2 + (wx - view.centre.x) * perWorld; };
        return {toCanvas(x - kRoosterSize / 2), toCanvas(x + kRoosterSize / 2)};
    }

    // At every shape, banner or not: the roosters between the panels, and `between` widgets too.
    void ExpectClear(const std::string& leftPanel, const std::string& rightPanel,
                     const std::vector<std::string>& between) {
        for (bool banner : {false, true}) {
            if (banner) {
                rt->ads.SetBannerPosition(engine::BannerPosition::TopCenter);
                rt->ads.ShowBanner("BannerAds");
            } else {
                rt->ads.HideBanner();
            }
            for (Shape s : kShapes) {
                rt->ui.SetScreenAspect(static_cast<float>(s.w) / static_cast<float>(s.h));
                const std::string where =
                    std::to_string(s.w) + "x" + std::to_string(s.h) + (banner ? " under the banner" : "");
                Rect left = RectOf(leftPanel), right = RectOf(rightPanel);
                auto [blueFrom, blueTo] = RoosterSpan("p1");
                auto [redFrom, redTo] = RoosterSpan("p2");
                EXPECT_GE(blueFrom, left.x + left.w) << where;
                EXPECT_LE(blueTo, redFrom) << where;
                EXPECT_LE(redTo, right.x) << where;
                for (const std::string& name : between) {
                    Rect r = RectOf(name);
                    EXPECT_GE(r.x, left.x + left.w) << name << " at " << where;
                    EXPECT_LE(r.x + r.w, right.x) << name << " at " << where;
                }
            }
        }
    }
};

TEST(RingView, TheMatchPickColumnsLeaveTheRoostersAndTheStreakInSight) {
    Ring ring("Game");
    ring.ExpectClear("BluePick", "RedPick", {"StreakBox"});
    // The portraits stay big enough for a thumb at the narrowest shape.
    ring.rt->ui.SetScreenAspect(4.f / 3);
    ring.rt->ads.HideBanner();
    EXPECT_GE(ring.RectOf("BluePick/BlueYare").w, 80);
    EXPECT_GE(ring.RectOf("RedPick/RedPeklat").w, 80);
}

TEST(RingView, TheArcadePanelsLeaveThePickedRoostersInSight) {
    Ring ring("ArcadeScene", "GinawAttack");
    ring.Click("GinawButton");
    ring.Click("Enemy0");
    ring.ExpectClear("PlayerPanel", "EnemyPanel", {});
    // The ladder's cells stay big enough for a thumb at the narrowest shape.
    ring.rt->ui.SetScreenAspect(4.f / 3);
    ring.rt->ads.HideBanner();
    EXPECT_GE(ring.RectOf("Enemy7").w, 64);
    EXPECT_GE(ring.RectOf("GinawButton").w, 64);
}

// The first match with Mang Tonyo: one pick panel, at the left, beside the blue rooster; its portraits stay
// thumb-sized.
TEST(RingView, TheFirstMatchPickPanelLeavesTheBlueRoosterInSight) {
    Ring ring("Game");
    ring.rt->prefs.SetInt(pref::kFirstCounter, 0);
    ring.rt->scenes.LoadNow("TutorialScene");
    ring.rt->Step();
    for (bool banner : {false, true}) {
        if (banner) {
            ring.rt->ads.SetBannerPosition(engine::BannerPosition::TopCenter);
            ring.rt->ads.ShowBanner("BannerAds");
        }
        for (Shape s : kShapes) {
            ring.rt->ui.SetScreenAspect(static_cast<float>(s.w) / static_cast<float>(s.h));
            const std::string where =
                std::to_string(s.w) + "x" + std::to_string(s.h) + (banner ? " banner" : "");
            Rect panel = ring.RectOf("PickPanel");
            EXPECT_LE(panel.x + panel.w, ring.RoosterSpan("p1").first) << where;
            EXPECT_GE(ring.RectOf("BlueSide/BlueBlackButton").w, 80) << where;
        }
    }
}

// In the fight the panels have gone and the ring has the whole width: the camera's own view.
TEST(RingView, TheFightIsSeenFromTheCamerasOwnDistance) {
    Ring ring("Game");
    ring.rt->ui.SetScreenAspect(4.f / 3);
    engine::GameObject& cam = ring.Find("Main Camera");
    auto view = [&] {
        return cam.GetComponent<engine::Camera>()->ViewAt(cam.Position().xy(), ring.rt->ui.CanvasSize());
    };
    EXPECT_GT(view().halfHeight, 5);  // grown beside the pick columns
    ring.Find("PickPanel").SetActive(false);
    EXPECT_FLOAT_EQ(view().halfHeight, 5);
}

}  // namespace
}  // namespace roost

// The banner and the rewarded-video button.
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "shell/AdManager.h"
#include "shell/BannerAdScript.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

struct BannerScene {
    BannerAdScript* banner = nullptr;
    engine::Label* version = nullptr;
    engine::Label* text = nullptr;
    // Must stay the last member. Its constructor runs the lambda, which fills the pointers above;
    // declared earlier, it would have them reset to null by their own initializers afterwards.
    test::Headless h{[this](engine::Scene& s) {
        auto& o = s.CreateObject("Banner");
        version = &o.CreateChild("Version").AddComponent<engine::Label>();
        text = &o.CreateChild("Text").AddComponent<engine::Label>();
        banner = &o.AddComponent<BannerAdScript>();
        banner->gameId = "1234567";
        banner->versionText = version;
        banner->bannerAdText = text;
    }};
};

TEST(Banner, WaitsForTheBannerAskingEveryHalfSecondOfGameTime) {
    BannerScene b;
    b.h.rt->ads.SetReady("BannerAds", false);
    b.h.rt->Step();
    EXPECT_EQ(b.version->text, "v" + b.h.rt->system.version);
    EXPECT_TRUE(b.h.rt->ads.TestMode());
    EXPECT_EQ(b.h.rt->ads.GameId(), "1234567");
    EXPECT_EQ(b.text->text, "Loading ad...");

    // The ad is ready throughout these three seconds, so only the frozen game time can be holding
    // the banner back.
    b.h.rt->SetTimeScale(0);
    b.h.rt->ads.SetReady("BannerAds", true);
    b.h.rt->StepSeconds(3);
    EXPECT_FALSE(b.h.rt->ads.BannerVisible()) << "frozen time pauses the asking";

    b.h.rt->SetTimeScale(1);
    // One asking interval is enough once time runs again.
    b.h.rt->StepSeconds(0.5);
    EXPECT_TRUE(b.h.rt->ads.BannerVisible());
    EXPECT_EQ(b.h.rt->ads.BannerPos(), engine::BannerPosition::TopCenter);
    EXPECT_EQ(b.h.rt->ads.BannerPlacement(), "BannerAds");
    EXPECT_EQ(b.text->text, "");
    // The asking routine must end when the banner shows, not go on in the background.
    EXPECT_EQ(b.h.rt->RunningRoutines(), 0u);
}

TEST(RewardedAd, ShowAdOnlyPassesTheRequestOn) {
    AdManager* ads = nullptr;
    test::Headless h([&](engine::Scene& s) { ads = &s.CreateObject("Ads").AddComponent<AdManager>(); });
    h.rt->Step();
    EXPECT_TRUE(h.rt->ads.Initialized());
    EXPECT_FALSE(h.rt->ads.TestMode());

    h.rt->ads.SetReady("rewardedVideo", false);
    // A request made while no ad is ready is dropped, not queued: nothing is showing two frames
    // later, and it takes a second call to show one.
    ads->ShowAd();
    h.rt->StepFrames(2);
    EXPECT_FALSE(h.rt->ads.Current().has_value());

    h.rt->ads.SetReady("rewardedVideo", true);
    ads->ShowAd();
    // Checked without a step between, so the ad has to start within ShowAd itself.
    ASSERT_TRUE(h.rt->ads.Current().has_value());
    EXPECT_EQ(h.rt->ads.Current()->placement, "rewardedVideo");
}

}  // namespace
}  // namespace roost::test

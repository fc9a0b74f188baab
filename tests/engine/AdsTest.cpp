// The simulated advert provider: results arrive once, on a later frame, and only ready placements show.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Ads.h"

namespace {

using engine::ShowResult;
using engine::SimulatedAds;

constexpr double kFrame = 1.0 / 60;
const engine::Vec2 kCanvas{1280, 720};

// The provider runs here without a runtime: time passes only through Frames, so a test decides
// exactly which update delivers a result. Callbacks made by Record point back at the fixture and
// append to its results.
struct AdsFixture : ::testing::Test {
    SimulatedAds ads;
    std::vector<ShowResult> results;
    std::function<void(ShowResult)> Record() {
        return [this](ShowResult r) { results.push_back(r); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ads.Update(kFrame);
    }
    // 61 frames are just over one second, enough for placements to become ready. A failed ASSERT
    // in here leaves only this helper; the calling test goes on.
    void MakeReady() {
        ads.Initialize("1234567", true);
        Frames(61);
        ASSERT_TRUE(ads.IsReady("rewardedVideo"));
    }
};

TEST_F(AdsFixture, BecomesReadyAShortWhileAfterInitialisation) {
    EXPECT_FALSE(ads.IsReady("GoldAds"));
    ads.Initialize("1234567", true);
    EXPECT_TRUE(ads.Initialized());
    EXPECT_TRUE(ads.TestMode());
    EXPECT_EQ(ads.GameId(), "1234567");
    EXPECT_FALSE(ads.IsReady("GoldAds"));
    // 59 frames are about 0.98 s and 61 about 1.02 s. Testing on both sides of one second avoids
    // depending on how sixty additions of 1/60 round.
    Frames(59);
    EXPECT_FALSE(ads.IsReady("GoldAds"));
    Frames(2);
    EXPECT_TRUE(ads.IsReady("GoldAds"));
}

// Readiness can be forced per placement and in both directions: true works before Initialize, and
// false still holds after the waiting time has passed for the others.
TEST_F(AdsFixture, ForcedReadinessWinsOverTime) {
    ads.SetReady("GoldAds", true);
    EXPECT_TRUE(ads.IsReady("GoldAds")) << "even before initialisation";
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    MakeReady();
    ads.SetReady("GoldAds", false);
    EXPECT_FALSE(ads.IsReady("GoldAds"));
    ads.Show("GoldAds", Record());
    Frames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    // A refused advert is reported as failed but is not counted as shown.
    EXPECT_EQ(ads.ShowCount(), 0);
}

TEST_F(AdsFixture, NotReadyFailsOnTheNextUpdateAndShowsNothing) {
    struct Case {
        const char* name;
        bool initialise;
        int framesAfterInit;
    };
    const Case cases[] = {
        {"not initialised", false, 0}, {"initialised just now", true, 0}, {"too early", true, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own provider, since initialisation and elapsed time would otherwise
        // carry over from the case before.
        SimulatedAds fresh;
        std::vector<ShowResult> got;
        if (c.initialise) fresh.Initialize("id");
        for (int i = 0; i < c.framesAfterInit; ++i) fresh.Update(kFrame);
        fresh.Show("GoldAds", [&](ShowResult r) { got.push_back(r); });
        EXPECT_TRUE(got.empty()) << "never inside Show";
        EXPECT_FALSE(fresh.Current());
        fresh.Update(kFrame);
        EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Failed});
        // These 120 frames are 2 s, long enough for the placement to become ready in the
        // initialised cases. The refused request must not be retried then, nor its callback run
        // again.
        for (int i = 0; i < 120; ++i) fresh.Update(kFrame);
        EXPECT_EQ(got.size(), 1u);
        EXPECT_EQ(fresh.ShowCount(), 0);
    }
}

// The same provider serves all three rounds, so results are cleared each time while the show count
// adds up to 3. An advert told to fail still counts, because it did reach the screen.
TEST_F(AdsFixture, AToldResultEndsTheNextAdvertOnTheNextUpdateOnce) {
    for (ShowResult told : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        SCOPED_TRACE(static_cast<int>(told));
        results.clear();
        MakeReady();
        ads.SetNextResult(told);
        ads.Show("GoldAds", Record());
        ASSERT_TRUE(ads.Current());
        EXPECT_EQ(ads.Current()->placement, "GoldAds");
        EXPECT_TRUE(results.empty());
        Frames(1);
        EXPECT_EQ(results, std::vector<ShowResult>{told});
        EXPECT_FALSE(ads.Current());
        Frames(600);
        EXPECT_EQ(results.size(), 1u);
    }
    EXPECT_EQ(ads.ShowCount(), 3);
    EXPECT_EQ(ads.LastShownPlacement(), "GoldAds");

    // The told result is used up: the next advert plays its whole length.
    ads.Show("rewardedVideo", Record());
    // A told result would have ended the advert on the first of these two frames.
    Frames(2);
    EXPECT_TRUE(ads.Current());
}

TEST_F(AdsFixture, AnAdvertLeftAloneFinishesAfterItsLength) {
    MakeReady();
    ads.Show("rewardedVideo", Record());
    const int frames = static_cast<int>(SimulatedAds::kAdSeconds * 60);
    // Stops one frame short of the full length; the two frames after it go one past. The margin on
    // each side absorbs rounding in the summed frame times.
    Frames(frames - 1);
    EXPECT_TRUE(ads.Current());
    EXPECT_TRUE(results.empty());
    Frames(2);
    EXPECT_FALSE(ads.Current());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(ads.LastShownPlacement(), "rewardedVideo");
}

// The refused request answers through its own callback. The first advert keeps its place, its
// pending result and its sole entry in the show count.
TEST_F(AdsFixture, ASecondShowWhileOneIsOnScreenFailsAndLeavesTheFirstAlone) {
    MakeReady();
    std::vector<ShowResult> second;
    ads.Show("rewardedVideo", Record());
    ads.Show("GoldAds", [&](ShowResult r) { second.push_back(r); });
    Frames(1);
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    ASSERT_TRUE(ads.Current());
    EXPECT_EQ(ads.Current()->placement, "rewardedVideo");
    EXPECT_EQ(ads.ShowCount(), 1);
    EXPECT_TRUE(results.empty());
}

// A press is taken whenever an advert is up, even one that has no effect, so it cannot also reach
// what lies under the advert. Only the button's rectangle, and only after the delay, ends it.
TEST_F(AdsFixture, SkipOnlyAfterTheSkipDelayAndEveryPressIsTaken) {
    MakeReady();
    EXPECT_FALSE(ads.HandlePress({10, 10}, kCanvas)) << "no advert, nothing taken";
    ads.Show("rewardedVideo", Record());
    const engine::Vec2 skip = SimulatedAds::SkipRect(kCanvas).Center();
    EXPECT_TRUE(ads.HandlePress(skip, kCanvas));
    EXPECT_TRUE(ads.HandlePress({10, 700}, kCanvas));
    Frames(1);
    EXPECT_TRUE(ads.Current()) << "skip is not offered in the first seconds";
    // Together with the frame before, this is one frame past the skip delay, so the button is
    // certainly offered.
    Frames(static_cast<int>(SimulatedAds::kSkipAfter * 60));
    EXPECT_TRUE(ads.HandlePress({10, 700}, kCanvas));
    EXPECT_TRUE(ads.Current()) << "a press outside the button does nothing";
    EXPECT_TRUE(ads.HandlePress(skip, kCanvas));
    EXPECT_TRUE(results.empty()) << "the result waits for Update";
    Frames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(AdsFixture, ButtonSitsInTheTopRightCorner) {
    for (engine::Vec2 canvas : {engine::Vec2{1280, 720}, engine::Vec2{1680, 720}}) {
        engine::Rect r = SimulatedAds::SkipRect(canvas);
        // On the 1280 canvas the button starts at 1280 - 224 = 1056 and ends at 1256, leaving 24
        // to the right edge, the same as the gap at the top. Close uses the same place as skip.
        EXPECT_EQ(r, (engine::Rect{canvas.x - 224, 24, 200, 72}));
        EXPECT_EQ(SimulatedAds::CloseRect(canvas), r);
    }
}

// The first advert must already be off the screen when its callback runs, or the Show inside it
// would be refused as a second one. The nested advert gets its result on the following update, not
// within the same one.
TEST_F(AdsFixture, ACallbackMayShowTheNextAdvert) {
    MakeReady();
    ads.SetNextResult(ShowResult::Finished);
    ads.Show("GoldAds", [&](ShowResult r) {
        results.push_back(r);
        ads.SetNextResult(ShowResult::Skipped);
        ads.Show("rewardedVideo", Record());
    });
    Frames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    Frames(1);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped}));
}

// The banner is independent of the full-screen adverts: it shows at once, without Initialize or
// any update.
TEST_F(AdsFixture, BannerShowsAndHides) {
    EXPECT_FALSE(ads.BannerVisible());
    ads.SetBannerPosition(engine::BannerPosition::TopCenter);
    ads.ShowBanner("BannerAds");
    EXPECT_TRUE(ads.BannerVisible());
    EXPECT_EQ(ads.BannerPlacement(), "BannerAds");
    EXPECT_EQ(ads.BannerPos(), engine::BannerPosition::TopCenter);
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerVisible());
}

// Covers both ways a result is delivered with nobody listening: a refusal before initialisation,
// then an advert that finishes.
TEST_F(AdsFixture, ShowWithoutACallbackIsFine) {
    ads.Show("GoldAds");
    Frames(1);
    MakeReady();
    ads.SetNextResult(ShowResult::Finished);
    ads.Show("GoldAds");
    Frames(1);
    EXPECT_FALSE(ads.Current());
}

TEST_F(AdsFixture, InAWindowAFinishedAdvertWaitsForTheClosePress) {
    MakeReady();
    ads.waitForClose = true;
    ads.Show("rewardedVideo", Record());
    // Half a second beyond the full length, so the advert is held only by the missing press.
    Frames(static_cast<int>(SimulatedAds::kAdSeconds * 60) + 30);
    EXPECT_TRUE(ads.Current()) << "no one pressed close";
    EXPECT_TRUE(results.empty());
    const engine::Vec2 close = SimulatedAds::CloseRect(kCanvas).Center();
    EXPECT_TRUE(ads.HandlePress({10, 700}, kCanvas));
    EXPECT_TRUE(ads.Current()) << "a press outside the button does nothing";
    EXPECT_TRUE(ads.HandlePress(close, kCanvas));
    // The press takes the advert off the screen at once, while the result still waits for the next
    // update.
    EXPECT_FALSE(ads.Current());
    Frames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

}  // namespace

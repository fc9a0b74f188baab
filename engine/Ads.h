#pragma once
// The advertising service as the game sees it, and a local simulated provider that plays a full-screen
// advert (counting down in real time, with skip and close) and a top-centre banner.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
enum class BannerPosition { TopCenter, BottomCenter };

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode = false) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual void Show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner(bool destroy = false) = 0;
};

// What a full-screen advert says to the player: text keys of the game's tables (a missing key reads as
// itself). `countdown` holds "{0}" for the seconds left.
struct AdLook {
    std::string title = "ads.title.break";
    std::string countdown = "ads.countdown.plain";
    std::string finished = "ads.done.plain";
};

class SimulatedAds : public AdService {
public:
    // An advert lasts this long; skip becomes possible after skipAfter seconds.
    static constexpr double kAdSeconds = 15;
    static constexpr double kSkipAfter = 5;
    // A placement becomes ready this long (real time) after initialisation.
    static constexpr double kReadyAfter = 1;
    // The banner's strip: this share of the screen's height, the whole width (the banner in its middle).
    static constexpr float kBannerShare = 80.0f / 720.0f;
    // The banner's own size, in units of the strip's height.
    static constexpr float kBannerAspect = 8;

    void Initialize(const std::string& gameId, bool testMode = false) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void Show(const std::string& placement, std::function<void(ShowResult)> onResult) override;
    void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void ShowBanner(const std::string& placement) override;
    void HideBanner(bool destroy = false) override;

    // --- for scripts and tests ---
    // The next advert ends at once (on the next frame) with this result instead of playing.
    void SetNextResult(ShowResult result) { nextResult_ = result; }
    // Forces a placement ready or not ready, whatever the time.
    void SetReady(const std::string& placement, bool ready) { forcedReady_[placement] = ready; }

    // What an advert of this placement says; `rewarded` for a show that waits for its result (a reward),
    // else for one shown without (nothing is given for it). Unset: a plain advert break.
    void SetLook(const std::string& placement, bool rewarded, AdLook look);
    const AdLook& LookOf(const std::string& placement, bool rewarded) const;

    // --- for the runtime and the window ---
    // Set by the window: a finished advert stays on screen until the player presses close.
    bool waitForClose = false;
    // Advances the countdown; delivers results. Called once per frame with the real-time step.
    void Update(double realDelta);
    // A press on the overlay while an advert shows (skip or close buttons). True when it was consumed.
    bool HandlePress(Vec2 canvasPoint, Vec2 canvasSize);
    void Skip();
    void Close();

    struct Showing {
        std::string placement;
        double elapsed = 0;
        std::function<void(ShowResult)> onResult;
        std::optional<ShowResult> forced;
    };
    const std::optional<Showing>& Current() const { return showing_; }
    bool BannerVisible() const { return bannerVisible_; }
    const std::string& BannerPlacement() const { return bannerPlacement_; }
    BannerPosition BannerPos() const { return bannerPosition_; }
    bool Initialized() const { return initialized_; }
    bool TestMode() const { return testMode_; }
    const std::string& GameId() const { return gameId_; }
    int ShowCount() const { return showCount_; }
    const std::string& LastShownPlacement() const { return lastShown_; }
    // Where the overlay's skip and close buttons are, for drawing and hit tests.
    static Rect SkipRect(Vec2 canvasSize);
    static Rect CloseRect(Vec2 canvasSize);

private:
    // Ends the advert; its result waits in pending_ for the next delivery in Update.
    void Finish(ShowResult result);
    struct Pending {
        std::function<void(ShowResult)> onResult;
        ShowResult result;
    };
    std::vector<Pending> pending_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    double sinceInit_ = 0;
    std::map<std::string, bool> forcedReady_;
    std::map<std::pair<std::string, bool>, AdLook> looks_;
    std::optional<ShowResult> nextResult_;
    std::optional<Showing> showing_;
    bool bannerVisible_ = false;
    std::string bannerPlacement_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    int showCount_ = 0;
    std::string lastShown_;
};

}  // namespace engine

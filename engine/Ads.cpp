#include "engine/Ads.h"

#include <utility>

namespace engine {

namespace {
constexpr float kButtonWidth = 200, kButtonHeight = 72, kButtonMargin = 24;
}

void SimulatedAds::Initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    testMode_ = testMode;
    gameId_ = gameId;
    sinceInit_ = 0;
}

bool SimulatedAds::IsReady(const std::string& placement) const {
    if (auto it = forcedReady_.find(placement); it != forcedReady_.end()) return it->second;
    return initialized_ && sinceInit_ >= kReadyAfter;
}

void SimulatedAds::Show(const std::string& placement) {
    Show(placement, {});
}

void SimulatedAds::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
    // A result always arrives on a later frame, never inside Show: callers finish their own step first, as
    // they would with a real provider.
    if (showing_ || !IsReady(placement)) {
        pending_.push_back({std::move(onResult), ShowResult::Failed});
        return;
    }
    showing_ =
        Showing{.placement = placement, .elapsed = 0, .onResult = std::move(onResult), .forced = nextResult_};
    nextResult_.reset();
    ++showCount_;
    lastShown_ = placement;
}

void SimulatedAds::ShowBanner(const std::string& placement) {
    bannerVisible_ = true;
    bannerPlacement_ = placement;
}

void SimulatedAds::HideBanner(bool destroy) {
    bannerVisible_ = false;
    if (destroy) bannerPlacement_.clear();
}

void SimulatedAds::Update(double realDelta) {
    if (initialized_) sinceInit_ += realDelta;
    if (showing_) {
        if (showing_->forced) {
            Finish(*showing_->forced);
        } else {
            showing_->elapsed += realDelta;
            // With no one to press close (headless), the advert ends itself once it has run its length; in a
            // window it stays until the player closes it.
            if (showing_->elapsed >= kAdSeconds && !waitForClose) Finish(ShowResult::Finished);
        }
    }
    // Callbacks may show the next advert; that one is handled from the next frame on.
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& p : due)
        if (p.onResult) p.onResult(p.result);
}

bool SimulatedAds::HandlePress(Vec2 canvasPoint, Vec2 canvasSize) {
    if (!showing_) return false;
    if (CloseRect(canvasSize).Contains(canvasPoint) && showing_->elapsed >= kAdSeconds)
        Close();
    else if (SkipRect(canvasSize).Contains(canvasPoint))
        Skip();
    return true;  // the overlay covers the screen: nothing under it may be pressed
}

void SimulatedAds::Skip() {
    if (showing_ && showing_->elapsed >= kSkipAfter && showing_->elapsed < kAdSeconds)
        Finish(ShowResult::Skipped);
}

void SimulatedAds::Close() {
    if (showing_ && showing_->elapsed >= kAdSeconds) Finish(ShowResult::Finished);
}

Rect SimulatedAds::SkipRect(Vec2 canvasSize) {
    return {canvasSize.x - kButtonMargin - kButtonWidth, kButtonMargin, kButtonWidth, kButtonHeight};
}

// Skip turns into close in the same place once the advert has run.
Rect SimulatedAds::CloseRect(Vec2 canvasSize) {
    return SkipRect(canvasSize);
}

void SimulatedAds::SetLook(const std::string& placement, bool rewarded, AdLook look) {
    looks_[{placement, rewarded}] = std::move(look);
}

const AdLook& SimulatedAds::LookOf(const std::string& placement, bool rewarded) const {
    static const AdLook kPlain;
    auto it = looks_.find({placement, rewarded});
    return it != looks_.end() ? it->second : kPlain;
}

void SimulatedAds::Finish(ShowResult result) {
    if (!showing_) return;
    pending_.push_back({std::move(showing_->onResult), result});
    showing_.reset();
}

}  // namespace engine

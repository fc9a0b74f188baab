// The gold adverts of the match controller: the rewarded advert with its 15-minute lock, and the advert
// forced every few won bets.
#include <cstdio>
#include <string>

#include "betting/GameManager.h"
#include "engine/Runtime.h"
#include "fight/FightSounds.h"
#include "fight/Replay.h"
#include "saved/DateBinary.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
// The rewarded advert's lock, as clock ticks.
constexpr engine::Ticks kCooldown =
    std::int64_t{GameManager::kCooldownMinutes} * 60 * engine::kTicksPerSecond;
}  // namespace

// [SECTION] adverts and cooldown ---------------------------------------------------------------------------

void GameManager::AdsButton() {
    engine::Runtime& rt = runtime();
    // The scene may be gone when the advert ends: the result goes to this controller only if it still is.
    auto self = Self<GameManager>();
    rt.ads.Show(kAdPlacement, [self](engine::ShowResult result) {
        if (GameManager* gm = self.get()) gm->HandleShowResult(result);
    });
    rt.prefs.SetInt(pref::kRoundAds, 0);
}

void GameManager::HandleShowResult(engine::ShowResult result) {
    engine::Runtime& rt = runtime();
    switch (result) {
        case engine::ShowResult::Failed:
            rt.log.Error("The ad failed to be shown.");
            Notify(kAdTopic, rt.text.Get("betting.adFailed"));
            break;
        case engine::ShowResult::Skipped:
            rt.log.Warning("The ad was skipped before reaching the end.");
            Notify(kAdTopic, rt.text.Get("betting.adSkipped"));
            break;
        case engine::ShowResult::Finished:
            rt.log.Info("The ad was successfully shown.");
            // The reward first: an unsaved reward leaves the button free, so the player may watch again.
            if (!SaveData(SaturatingAdd(gold, kAdReward))) break;
            // The cooldown's end, kept as the local clock's date-binary value.
            rt.prefs.SetString(pref::kCooldown, std::to_string(ToBinaryLocal(rt.clock.NowUtc() + kCooldown)));
            refs_.adsButton->interactable = false;
            refs_.cooldownText->gameObject().SetActive(true);
            ClearNotice(kAdTopic);  // a watched advert takes back an earlier failure's word
            if (gold >= kStake) ClearNotice(kGoldTopic);
            refs_.sounds->Play(FightCue::Coin);
            break;
    }
}

void GameManager::CooldownChecker() {
    engine::Runtime& rt = runtime();
    if (!rt.prefs.HasKey(pref::kCooldown)) return;
    std::optional<std::int64_t> stored = ParseBinaryText(rt.prefs.GetString(pref::kCooldown));
    if (!stored) {
        // A damaged key must not lock the button for ever: treat it as a cooldown long over.
        if (!badCooldownLogged_) rt.log.Error("Cooldown is not a stored time; the gold advert is free");
        badCooldownLogged_ = true;
        refs_.adsButton->interactable = true;
        refs_.cooldownText->gameObject().SetActive(false);
        return;
    }
    engine::Ticks end = FromBinaryToLocal(*stored, rt.clock);
    engine::Ticks remaining = end - rt.clock.NowLocal();
    if (remaining > kCooldown) {
        // Further ahead than the game ever sets (a hand-edited key, a clock put back): the lock ends 15
        // minutes from now instead, and the key says so from here on.
        const std::int64_t clamped = ToBinaryLocal(rt.clock.NowUtc() + kCooldown);
        if (!farCooldownLogged_)
            rt.log.Warning("Cooldown ends further ahead than 15 minutes; it ends 15 minutes from now");
        farCooldownLogged_ = true;
        if (!clampedCooldownWritten_) rt.prefs.SetString(pref::kCooldown, std::to_string(clamped));
        clampedCooldownWritten_ = true;  // tried once: a failed write must not retry every frame
        if (clampedEnd_ == 0) clampedEnd_ = FromBinaryToLocal(clamped, rt.clock);
        remaining = clampedEnd_ - rt.clock.NowLocal();
    }
    if (remaining < 0) {
        refs_.adsButton->interactable = true;
        // The cooldown hid the "+500" caption; a free button says again what it pays.
        if (engine::GameObject* caption = refs_.adsButton->gameObject().GetChild(0)) caption->SetActive(true);
        refs_.cooldownText->gameObject().SetActive(false);
        return;
    }
    refs_.adsButton->interactable = false;
    if (engine::GameObject* caption = refs_.adsButton->gameObject().GetChild(0)) caption->SetActive(false);
    std::int64_t seconds = remaining / engine::kTicksPerSecond;
    const std::int64_t hours = seconds / 3600;
    char mm[8], ss[8];
    std::snprintf(mm, sizeof mm, "%02d", static_cast<int>((seconds / 60) % 60));
    std::snprintf(ss, sizeof ss, "%02d", static_cast<int>(seconds % 60));
    // Minutes alone would wrap round past an hour; the hours are shown when there are any.
    refs_.cooldownText->text = (hours > 0 ? std::to_string(hours) + rt.text.Get("betting.hours") : "") + mm +
                               rt.text.Get("betting.mins") + ss + rt.text.Get("betting.seconds");
    refs_.cooldownText->gameObject().SetActive(true);
    // The shown second turns over by the clock, not by anything the window would wake for.
    rt.RequestFrameIn(double(remaining % engine::kTicksPerSecond + 1) / engine::kTicksPerSecond);
}

engine::Routine GameManager::AdsPerRound() {
    engine::Runtime& rt = runtime();
    for (;;) {
        // A replay counts nothing, so it never earns an advert.
        co_await engine::Until(
            [this, &rt] { return rt.prefs.GetInt(pref::kRoundAds) == roundsBeforeAds && !Replaying(rt); });
        rt.log.Info("Forced advert after " + std::to_string(roundsBeforeAds) + " won bets");
        rt.ads.Show(kAdPlacement);
        rt.prefs.SetInt(pref::kRoundAds, 0);
        co_await engine::NextFrame();
    }
}

}  // namespace roost

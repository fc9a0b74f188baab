#include "shell/BannerAdScript.h"

#include "engine/Runtime.h"
#include "shell/ShellText.h"

namespace roost {

void BannerAdScript::Start() {
    engine::Runtime& rt = runtime();
    if (versionText) versionText->text = "v" + rt.system.version;
    rt.ads.Initialize(gameId, testMode);
    StartRoutine(ShowBannerWhenReady());
}

engine::Routine BannerAdScript::ShowBannerWhenReady() {
    engine::Runtime& rt = runtime();
    // A banner already up (from an earlier visit) needs no word that one is coming.
    while (!rt.ads.IsReady(placementId) && !rt.ads.BannerVisible()) {
        if (bannerAdText) SetKeyedText(*bannerAdText, rt.text, "shell.banner.loading", "Loading ad...");
        co_await engine::Seconds(0.5);
    }
    if (bannerAdText) {
        bannerAdText->key.clear();
        bannerAdText->text.clear();
    }
    rt.ads.SetBannerPosition(engine::BannerPosition::TopCenter);
    rt.ads.ShowBanner(placementId);
}

}  // namespace roost

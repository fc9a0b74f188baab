/*
 * Start hands the configured game id to the advert service; ShowAd requests the rewarded
 * placement.
 */
#include "shell/AdManager.h"

#include "engine/Runtime.h"
#include "saved/AdvertisingId.h"

namespace roost {

void AdManager::Start() {
    runtime().ads.Initialize(AdGameId(runtime()));
}

void AdManager::ShowAd() {
    runtime().ads.Show("rewardedVideo");
}

}  // namespace roost

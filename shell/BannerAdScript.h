#pragma once
// Shows the version label, then the banner advert at the top centre as soon as the service has one ready,
// with "Loading ad..." on its label until then.
#include <string>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class BannerAdScript : public engine::Behaviour {
public:
    std::string gameId;  // the game's identifier; the scene fills it from the ads setting
    std::string placementId = "BannerAds";
    bool testMode = true;
    engine::Label* versionText = nullptr;
    engine::Label* bannerAdText = nullptr;

    void Start() override;
    // Asks every 0.5 s of game time until the banner is ready, then shows it.
    engine::Routine ShowBannerWhenReady();
};

}  // namespace roost

#pragma once
// The loading screen: loads the wanted scene in the background on top of itself, fills the bar while the load
// runs, then removes itself so the wanted scene is all that remains.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/fwd.h"
#include "flow/LoadingTarget.h"

namespace roost {

class LoadingScript : public engine::Behaviour {
public:
    engine::Slider* loadingSlider = nullptr;        // progress, 0..1
    engine::Image* loadingImage = nullptr;          // the picture shown while loading
    std::vector<engine::SpritePtr> loadingSprites;  // what LoadRandomArt picks from
    bool isDone = false;
    float timer = 0;

    void Start() override;

    // Loads `loadname` next to the loading screen, then removes the loading screen.
    engine::Routine loadingScene(std::string loadname);
    // Waits `delayTime` seconds of game time, then loads whatever LoadingTarget::sceneName holds by then.
    engine::Routine LoadingDelay(float delayTime);
    // Shows one of loadingSprites, picked at random, in loadingImage.
    void LoadRandomArt();
};

}  // namespace roost

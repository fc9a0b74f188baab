#pragma once
// The loading screen: loads the wanted scene in the background on top of itself, fills the bar while the load
// runs, then removes itself so the wanted scene is all that remains.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/fwd.h"

namespace roost {

class LoadingScript : public engine::Behaviour {
public:
    // The scene to load, one value for the whole program. Callers store a name here, then load
    // "LoadingScene". It is never cleared: a later visit without a new name loads the same scene again.
    static inline std::optional<std::string> sceneName;

    engine::Slider* loadingSlider = nullptr;        // progress, 0..1
    engine::Image* loadingImage = nullptr;          // the picture shown while loading
    std::vector<engine::SpritePtr> loadingSprites;  // what LoadRandomArt picks from
    bool isDone = false;
    float timer = 0;

    void Start() override;

    // Loads `loadname` next to the loading screen, then removes the loading screen.
    engine::Routine loadingScene(std::string loadname);
    // Waits `delayTime` seconds of game time, then loads whatever sceneName holds by then.
    engine::Routine LoadingDelay(float delayTime);
    // Shows one of loadingSprites, picked at random, in loadingImage.
    void LoadRandomArt();

    static constexpr const char* kSceneName = "LoadingScene";
    static constexpr const char* kFallbackScene = "SampleScene";
};

}  // namespace roost

#pragma once
// Where the loading screen goes next, one value for the whole program. A scene that sends the player through
// the loading screen stores a scene name here, then loads kLoadingScene.
#include <optional>
#include <string>

namespace roost {

struct LoadingTarget {
    // Never cleared: a later visit without a new name loads the same scene again.
    static inline std::optional<std::string> sceneName;

    static constexpr const char* kLoadingScene = "LoadingScene";
    static constexpr const char* kFallbackScene = "SampleScene";  // when no name was ever stored
};

}  // namespace roost

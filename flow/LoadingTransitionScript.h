#pragma once
// A timed hand-over to the loading screen: once its object is active it counts game time and, after 2
// seconds, sends the player through the loading screen to `sceneName`. A scene activates its object to start
// it.
#include <string>

#include "engine/Behaviour.h"

namespace roost {

class LoadingTransitionScript : public engine::Behaviour {
public:
    std::string sceneName;        // where to go
    float loadingDelayTimer = 0;  // game-time seconds counted so far (a scene may start it above 0)

    void Update() override;

    static constexpr float kHandOverSeconds = 2.0f;
};

}  // namespace roost

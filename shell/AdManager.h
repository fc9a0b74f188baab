#pragma once
// Starts the advertising service for a scene and offers the rewarded-video button. Watching grants nothing.
#include <string>

#include "engine/Behaviour.h"

namespace roost {

class AdManager : public engine::Behaviour {
public:
    void Start() override;
    void ShowAd();
};

}  // namespace roost

#pragma once
// Asks for one frame per display refresh at 60 frames per second, as soon as its object is created.
// The window loop follows the request from its next frame.
#include "engine/Behaviour.h"

namespace roost {

class TargetFramerate : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    bool applied_ = false;
};

}  // namespace roost

#pragma once
// Developer test: loads the "YareCard" picture onto the scene object "Square".
#include "engine/Behaviour.h"

namespace roost {

class TestScript : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace roost

#pragma once
// The rooster that a button-controlled rooster faces. Being hit does nothing yet.
#include "engine/Behaviour.h"

namespace roost {

class RoosterEnemy : public engine::Behaviour {
public:
    void TakeHit() {}
};

}  // namespace roost

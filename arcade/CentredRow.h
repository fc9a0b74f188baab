#pragma once
// Lays out the active children of its object in one row centred on it, a fixed step apart, so a row of which
// only some slots are offered (the feed bowls) still sits in the middle of its panel.
#include "engine/Behaviour.h"

namespace roost {

class CentredRow : public engine::Behaviour {
public:
    float step = 150;  // canvas units from one slot's centre to the next
    void Update() override;
};

}  // namespace roost

#pragma once
// Developer test: each press of the space key shows a random entry of socialMedias and counts the three known
// ones.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class SocialMediaRandomizer : public engine::Behaviour {
public:
    std::vector<std::string> socialMedias;
    engine::Label* myText = nullptr;
    std::vector<engine::Label*> socialText;  // counts of "facebook", "twitter", "instagram"
    std::vector<int> socialNum;

    void Update() override;
};

}  // namespace roost

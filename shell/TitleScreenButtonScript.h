#pragma once
// Marks the pressed game-mode button of the title screen: every mode label turns orange, the pressed one red.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace roost {

class TitleScreenButtonScript : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> GameModeButton;  // each one's first child carries its label

    void ButtonColorSelector();

    static constexpr engine::Color kIdle{1, 157.0f / 255, 0, 1};
    static constexpr engine::Color kChosen{1, 0, 0, 1};
};

}  // namespace roost

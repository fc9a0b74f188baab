#pragma once
// Which rooster the almanac shows: the chosen button's frame turns gold and it stands a little larger, and
// opening the almanac chooses the first rooster the player owns, so it never opens on two empty frames.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace roost {

class AlmanacSilouhetteScript;

class AlmanacSelection : public engine::Behaviour {
public:
    struct Choice {
        AlmanacSilouhetteScript* silhouette = nullptr;  // on the rooster's button
        engine::Image* frame = nullptr;                 // the button's own frame, behind its picture
    };
    std::vector<Choice> choices;  // in the almanac's order, one per rooster

    static constexpr engine::Color kChosenFrame{1, 0.8f, 0.25f, 1};
    static constexpr engine::Color kFrame{0.42f, 0.25f, 0.12f, 1};
    static constexpr float kChosenScale = 1.06f;

    // Shows rooster `index` as its button would, and gives that button alone the chosen look.
    void Select(int index);

    void OnEnable() override;

private:
};

}  // namespace roost

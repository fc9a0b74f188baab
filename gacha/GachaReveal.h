#pragma once
// The show of a roll: a white flash over the screen, a burst of rays in the tier's colour behind the prize,
// and the prize card springing out of the cage to its place; with calm motion (Runtime::access), no flash
// and no flight: the card and the rays fade in where they rest. Pure presentation: it only moves the drawn
// pose (GameObject::visual) and colours, never the layout, so a roll's outcome does not depend on it.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ui.h"

namespace roost {

class GachaReveal : public engine::Behaviour {
public:
    engine::Image* flash = nullptr;  // full-screen, transparent at rest
    engine::Image* burst = nullptr;  // rays behind the prize, hidden until the first roll
    engine::Image* prize = nullptr;  // the drawn card
    engine::GameObject* mystery =
        nullptr;                // the "?" card shown where the prize will land, until the first roll
    engine::Vec2 cageOffset{};  // where the cage's door is, from the prize's resting place (canvas units)

    // Restarts the show; a roll during a show cuts it short.
    void Play(engine::Color tint);
    void Update() override;

private:
    engine::Routine Show(engine::Color tint);
    engine::RoutineId running_ = 0;
};

}  // namespace roost

#pragma once
// An on-screen joystick that stays where the layout put it: a round base for the left thumb and a knob that
// follows the thumb within the base. A press that lands on the base (nothing drawn over it) takes hold;
// dragging pushes the stick, letting go brings it back to the middle. It follows the one finger that took
// hold, so the other thumb presses buttons meanwhile.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace roost {

class FixedJoystick : public engine::Behaviour {
public:
    float travel = 70;                   // canvas units from the middle to a full push
    float deadZone = 0.15f;              // a push this small (0..1) reads as none
    engine::GameObject* knob = nullptr;  // a child of the base, moved with the thumb

    // -1 (left) to 1 (right); 0 while nobody holds the stick.
    float Horizontal() const { return Dead(axis_.x); }
    bool Held() const { return held_; }

    void Update() override;
    void OnEnable() override;  // a stick hidden while held comes back at rest

private:
    float Dead(float v) const;
    void Release();
    engine::Vec2 axis_{};  // canvas directions: y downward
    bool held_ = false;
    int finger_ = 0;  // the pointer holding the stick
};

}  // namespace roost

#pragma once
// The main camera's shaker: a short jitter around its rest position when a heavy strike lands.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace roost {

class CameraScript : public engine::Behaviour {
public:
    // What is shaken; the carrying object when left empty.
    engine::GameObject* transform = nullptr;
    float shakeDuration = 0;      // seconds of game time left (at damping 1)
    float shakeMagnitude = 0.1f;  // radius of the offset, in the parent's units
    float dampingSpeed = 1.0f;
    engine::Vec3 initialPos{};  // the rest position, taken when enabled

    void OnEnable() override;
    void Update() override;
    // Restarts the shake at 0.3 seconds (it does not add to a running one); it runs from the next frame.
    void TriggerShake();

    static constexpr float kShakeSeconds = 0.3f;
};

}  // namespace roost

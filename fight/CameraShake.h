#pragma once
// Shakes its object (a main camera) for a moment around where it rests; the match's CameraScript builds on
// it. For a player who asked for calm motion (Runtime::access) the object stays at rest while the shake's
// time runs as ever.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace roost {

class CameraShake : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> transform;  // what is shaken; its own object when left empty
    float shakeDuration = 0;                       // seconds of game time left (at damping 1)
    float shakeMagnitude = 0.1f;                   // radius of the jitter, in the parent's units
    float dampingSpeed = 1.0f;
    engine::Vec3 initialPos{};  // the rest position, taken when enabled

    void OnEnable() override;
    // Starts a shake of 0.3 s from the next frame; a shake under way starts its 0.3 s again.
    void CameraShakeTrigger();

private:
    // One jitter a frame until the time is used up, then back to rest.
    engine::Routine Shake();
    bool shaking_ = false;
};

}  // namespace roost

#include "fight/CameraShake.h"

#include "engine/Runtime.h"

namespace roost {

void CameraShake::OnEnable() {
    if (!transform) transform = gameObject().GetHandle();
    initialPos = transform->localPosition;
    shaking_ = false;  // a shake under way ended with the object
}

void CameraShake::CameraShakeTrigger() {
    shakeDuration = 0.3f;
    if (shaking_) return;
    shaking_ = true;
    StartRoutine(Shake());
}

engine::Routine CameraShake::Shake() {
    // Frames, not game time: in frozen time the camera keeps trembling and the time left stands.
    co_await engine::NextFrame();
    while (transform && shakeDuration > 0) {
        // Calm motion keeps the camera still; the shake's time still runs, so nothing else changes.
        if (!runtime().access.reducedMotion)
            transform->localPosition = initialPos + runtime().looks.InsideUnitSphere() * shakeMagnitude;
        shakeDuration -= runtime().time.deltaTime * dampingSpeed;
        co_await engine::NextFrame();
    }
    shakeDuration = 0;
    if (transform) transform->localPosition = initialPos;
    shaking_ = false;
}

}  // namespace roost

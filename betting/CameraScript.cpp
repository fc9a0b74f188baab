#include "betting/CameraScript.h"

#include "engine/Runtime.h"

namespace roost {

void CameraScript::OnEnable() {
    if (!transform) transform = &gameObject();
    initialPos = transform->localPosition;
}

void CameraScript::Update() {
    engine::Runtime& rt = runtime();
    if (!transform) transform = &gameObject();
    if (rt.input.GetKeyDown(engine::Key::Space)) shakeDuration = kShakeSeconds;
    if (shakeDuration > 0) {
        // Runs down on game time, so a shake started under a frozen panel jitters until time moves again.
        transform->localPosition = initialPos + rt.random.InsideUnitSphere() * shakeMagnitude;
        shakeDuration -= rt.time.deltaTime * dampingSpeed;
    } else {
        shakeDuration = 0;
        transform->localPosition = initialPos;
    }
}

void CameraScript::TriggerShake() {
    shakeDuration = kShakeSeconds;
}

}  // namespace roost

#include "fight/CameraShake.h"

#include "engine/Runtime.h"

namespace roost {

void CameraShake::OnEnable() {
    if (!transform) transform = gameObject().GetHandle();
    initialPos = transform->localPosition;
}

void CameraShake::Update() {
    if (!transform) return;
    if (shakeDuration > 0) {
        transform->localPosition = initialPos + runtime().random.InsideUnitSphere() * shakeMagnitude;
        shakeDuration -= runtime().time.deltaTime * dampingSpeed;
    } else {
        shakeDuration = 0;
        transform->localPosition = initialPos;
    }
}

void CameraShake::CameraShakeTrigger() {
    shakeDuration = 0.3f;
}

}  // namespace roost

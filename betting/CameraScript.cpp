#include "betting/CameraScript.h"

#include "engine/Runtime.h"

namespace roost {

void CameraScript::Update() {
    engine::Runtime& rt = runtime();
    if (rt.input.GetKeyDown(engine::Key::Space)) shakeDuration = 0.3f;
    if (!transform) return;
    if (shakeDuration > 0) {
        // Frames, not game time, jitter: in frozen time the camera keeps trembling and the time left stands.
        // Calm motion keeps the camera at rest; the time left runs down all the same.
        transform->localPosition =
            rt.access.reducedMotion ? initialPos : initialPos + rt.looks.InsideUnitSphere() * shakeMagnitude;
        shakeDuration -= rt.time.deltaTime * dampingSpeed;
    } else {
        shakeDuration = 0;
        transform->localPosition = initialPos;
    }
}

}  // namespace roost

/*
 * Turns pointer events into a push of at most length 1 and moves the knob to match. A press that
 * hits the base claims its finger, later events of that finger update the push, and its release
 * recentres everything. The dead zone is applied only on reading, so the knob still shows small
 * pushes.
 */
#include "pen/FixedJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

namespace {
// Climbs the parents, so a press on the knob counts as one on the base; no hit gives false.
bool IsPartOf(const engine::GameObject* o, const engine::GameObject& base) {
    for (; o; o = o->Parent())
        if (o == &base) return true;
    return false;
}
}  // namespace

float FixedJoystick::Dead(float v) const {
    return std::fabs(v) < deadZone ? 0.0f : v;
}

void FixedJoystick::Release() {
    held_ = false;
    axis_ = {};
    if (auto* rect = knob ? knob->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition = {};
}

void FixedJoystick::OnEnable() {
    Release();
}

void FixedJoystick::Update() {
    engine::Runtime& rt = runtime();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect base = rect->CanvasRect();
    const engine::Vec2 centre{base.x + base.w / 2, base.y + base.h / 2};
    for (const engine::PointerEvent& e : rt.input.PointerEvents()) {
        using Press = engine::PointerEvent::Kind;
        if (e.kind == Press::Down) {
            if (held_ || !IsPartOf(rt.ui.HitTest(e.position), gameObject())) continue;
            // There is no `continue` here, so the press itself already sets the push.
            held_ = true;
            finger_ = e.finger;
        }
        if (!held_ || e.finger != finger_) continue;  // another thumb's touch (the attack button)
        if (e.kind == Press::Up) {
            Release();
            continue;
        }
        engine::Vec2 push{(e.position.x - centre.x) / travel, (e.position.y - centre.y) / travel};
        const float length = std::sqrt(push.x * push.x + push.y * push.y);
        // With travel 70, a drag of 105 to the right gives 1.5 and is cut to 1, its direction
        // kept.
        if (length > 1) push = {push.x / length, push.y / length};
        axis_ = push;
        if (auto* k = knob ? knob->GetComponent<engine::RectTransform>() : nullptr)
            k->anchoredPosition = {push.x * travel, push.y * travel};
    }
}

}  // namespace roost

#include "gacha/KeepBetween.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

void KeepBetween::Place() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    auto* l = left ? left->GetComponent<engine::RectTransform>() : nullptr;
    auto* r = right ? right->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !l || !r) return;
    const engine::Rect a = l->CanvasRect();
    const engine::Rect b = r->CanvasRect();
    const float from = a.x + a.w + gap;
    const float to = b.x - gap;
    const float width = std::clamp(to - from, 0.0f, maxWidth);
    // Held by its top centre to the top of the canvas: x from the canvas's middle.
    rect->anchorMin.x = rect->anchorMax.x = 0.5f;
    rect->pivot.x = 0.5f;
    rect->anchoredPosition.x = (from + to) / 2 - runtime().ui.CanvasSize().x / 2;
    rect->sizeDelta.x = width;
}

}  // namespace roost

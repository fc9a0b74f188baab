#include "fight/RingView.h"

#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "fight/RoosterTemplates.h"

namespace roost {

namespace {
// Canvas units a world unit takes at the cameras' own view (10 units across 720).
constexpr float kCanvasPerWorld = 72;
}  // namespace

float RingHoldWidth(float anchorX) {
    return 2 * (anchorX + kRoosterSize / 2);
}

void PlaceBesideRing(engine::GameObject& panel, bool left, const RingSides& sides) {
    auto* rect = panel.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Half the screen, less the margin, the clearance and half the ring at the cameras' own view.
    rect->anchorMin.x = left ? 0 : 0.5f;
    rect->anchorMax.x = left ? 0.5f : 1;
    rect->pivot.x = left ? 0 : 1;
    rect->anchoredPosition.x = left ? sides.margin : -sides.margin;
    rect->sizeDelta.x = -(sides.margin + sides.clearance + sides.holdWidth / 2 * kCanvasPerWorld);
    rect->minSize.x = sides.minWidth;
    rect->minGrowBy.x = sides.minWidthGrowBy;
    rect->maxSize.x = sides.maxWidth;
}

void HoldRingInView(engine::GameObject& camera, engine::GameObject& leftPanel, const RingSides& sides,
                    float holdY) {
    auto* cam = camera.GetComponent<engine::Camera>();
    if (!cam) return;
    cam->holdWidth = sides.holdWidth;
    cam->holdY = holdY;
    cam->holdInset = [panel = leftPanel.GetHandle(), clearance = sides.clearance](engine::Vec2) {
        // Only while the panels show: the fight itself has the whole width.
        auto* rect =
            panel && panel->ActiveInHierarchy() ? panel->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return 0.0f;
        engine::Rect r = rect->CanvasRect();
        return r.x + r.w + clearance;
    };
}

}  // namespace roost

#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

Camera::View Camera::ViewAt(Vec2 at, Vec2 canvas) const {
    const float base = orthographicSize > 0 ? orthographicSize : 5;
    View view{at, base};
    if (holdWidth <= 0 || canvas.y <= 0) return view;
    const float inset = holdInset ? std::max(0.0f, holdInset(canvas)) : 0;
    // The canvas is as high as the view: a world unit is canvas.y / (2 * halfHeight) canvas units.
    const float room = std::max(1.0f, canvas.x - 2 * inset);
    const float needed = holdWidth * canvas.y / (2 * room);
    if (needed <= base) return view;
    view.halfHeight = needed;
    view.centre.y = holdY - (holdY - at.y) * needed / base;
    return view;
}

}  // namespace engine

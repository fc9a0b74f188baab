#pragma once
// Sprites, world-space sprite renderers and the camera.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A picture by name ("GoldCoin"); its file is an SVG under assets/sprites. The name is what game code
// compares.
struct Sprite {
    std::string name;
    std::string path;   // file on disk; empty for a sprite without a picture
    Vec2 aspect{1, 1};  // width and height from the SVG's viewBox, for keeping proportions
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Draws a sprite at its object's world position, `size` world units wide and high (before the object's
// scale).
class SpriteRenderer final : public Component {
public:
    SpritePtr sprite;
    Color color{};  // stored as given; components above 1 are clamped only when drawn
    bool flipX = false;
    int sortingOrder = 0;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.0f};  // the point of the picture at the object's position (0.5, 0: bottom centre)
    SpritePtr animSprite;    // a frame set by the animator; drawn instead of `sprite` while set
    // A backdrop: drawn uniformly larger about its pivot when the view reaches past its edges (a wider
    // screen, a view grown by the camera), so the screen never shows beyond the picture.
    bool coverView = false;
};

// The main camera (tag "MainCamera"): an orthographic view `orthographicSize` world units from centre to top.
class Camera final : public Component {
public:
    Camera() : Component(Kind::Camera) {}
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float orthographicSize = 5;

    // A stretch of the world held in sight beside the screen's side panels: when `holdWidth` world units
    // centred on the camera do not fit between `holdInset(canvas)` canvas units at each side, the view grows
    // until they do, and the world height `holdY` stays where it stood on the screen. The view only looks
    // further away; nothing in the world moves.
    float holdWidth = 0;  // 0: the view is always orthographicSize
    float holdY = 0;
    std::function<float(Vec2 canvas)> holdInset;  // unset: nothing kept at the sides

    struct View {
        Vec2 centre;       // world point at the centre of the screen
        float halfHeight;  // world units from the centre to the top
    };
    // The view of a camera standing at `at` (its shake included) on a canvas `canvas` units large.
    View ViewAt(Vec2 at, Vec2 canvas) const;
};

}  // namespace engine

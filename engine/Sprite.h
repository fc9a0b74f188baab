#pragma once
// Sprites, world-space sprite renderers and the camera.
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
};

// The main camera (tag "MainCamera"): an orthographic view `orthographicSize` world units from centre to top.
class Camera final : public Component {
public:
    Camera() : Component(Kind::Camera) {}
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float orthographicSize = 5;
};

}  // namespace engine

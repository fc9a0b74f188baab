#include "fight/Cockpit.h"

#include <string>
#include <utility>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace roost {

engine::GameObject& BuildCockpit(engine::Scene& scene, float groundY) {
    engine::Runtime& rt = scene.runtime();
    auto& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.12f, 0.07f, 0.04f, 1};
    camera.orthographicSize = 5;
    // Both pictures cover a 21:9 screen at the view's 10 units; the settings switch them by quality.
    for (auto [name, sprite] : {std::pair{"bg_low", "arena_low"}, std::pair{"bg_high", "arena_high"}}) {
        auto& bg = scene.CreateObject(name);
        auto& sr = bg.AddComponent<engine::SpriteRenderer>();
        sr.sprite = rt.resources.GetSprite(sprite);
        sr.size = {10 * 1680.0f / 720, 10};
        sr.pivot = {0.5f, 0.5f};
        sr.sortingOrder = -100;
        sr.coverView = true;  // wider screens, the banner's strip and a view grown at 4:3
        bg.SetActive(std::string(name) == "bg_high");
    }
    // The sand: a static box whose top is where the feet rest, so a pushed or hopping rooster lands again.
    auto& ground = scene.CreateObject("Ground");
    ground.localPosition = {0, groundY - 0.5f, 0};
    ground.AddComponent<engine::BoxCollider2D>().size = {40, 1};
    return cam;
}

}  // namespace roost

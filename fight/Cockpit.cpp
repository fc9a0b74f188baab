#include "fight/Cockpit.h"

#include <string>
#include <utility>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "saved/Settings.h"

namespace roost {

namespace {
bool StoredLow(engine::Runtime& rt) {
    const Settings& settings = Settings::Of(rt);
    if (!settings.Stored()) {
        const char* said = "Settings.json not found; the match keeps its background";
        settings.Status() == ReadStatus::Missing ? rt.log.Info(said) : rt.log.Warning(said);
        return false;
    }
    return settings.StoredQuality() == Quality::Low;
}
}  // namespace

engine::GameObject& BuildCockpit(engine::Scene& scene, float groundY, Backdrop backdrop) {
    engine::Runtime& rt = scene.runtime();
    auto& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.12f, 0.07f, 0.04f, 1};
    camera.orthographicSize = 5;
    // Both pictures cover a 21:9 screen at the view's 10 units.
    const bool low = backdrop == Backdrop::StoredQuality && StoredLow(rt);
    for (auto [name, sprite] : {std::pair{"bg_low", "arena_low"}, std::pair{"bg_high", "arena_high"}}) {
        auto& bg = scene.CreateObject(name);
        auto& sr = bg.AddComponent<engine::SpriteRenderer>();
        sr.sprite = rt.resources.GetSprite(sprite);
        sr.size = {10 * 1680.0f / 720, 10};
        sr.pivot = {0.5f, 0.5f};
        sr.sortingOrder = -100;
        sr.coverView = true;  // wider screens, the banner's strip and a view grown at 4:3
        bg.SetActive((std::string(name) == "bg_low") == low);
    }
    // The sand: a static box whose top is where the feet rest, so a pushed or hopping rooster lands again.
    auto& ground = scene.CreateObject("Ground");
    ground.localPosition = {0, groundY - 0.5f, 0};
    ground.AddComponent<engine::BoxCollider2D>().size = {40, 1};
    return cam;
}

}  // namespace roost

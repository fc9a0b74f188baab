/*
 * Describes the betting fight's objects as prefabs whose build functions put the parts on an empty
 * root. Nothing is created when a template function is called: each returned prefab carries a
 * lambda holding its own copy of the kind, and the parts appear when that lambda runs on a root.
 * Art, animator and tag names are all derived from the kind. The sorting orders form one stack
 * across the templates: shadow 1, remains 3, rooster 5, damage burst 20.
 */
#include "fight/RoosterTemplates.h"

#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/UiBuild.h"

namespace roost {

namespace {
// The body circle rests on the feet, so a rooster placed on the ground stays where it was put.
constexpr float kBodyRadius = 1.1f;
// The circle's centre is 1.1 up and its radius is 1.1, so its lowest point is at height 0, the
// root's own origin. Change the radius alone and both still move together.
constexpr engine::Vec2 kBodyOffset{0, kBodyRadius};
}  // namespace

engine::Prefab RoosterTemplate(RoosterKind kind, std::function<void(engine::GameObject& root)> addBehaviour) {
    // The lambda owns the callback, so the prefab stays usable after the caller's function object
    // is gone.
    return engine::Prefab{
        .name = std::string("Rooster_") + ControllerNameOf(kind),
        .build = [kind, addBehaviour = std::move(addBehaviour)](engine::GameObject& root) {
            engine::Runtime& rt = root.runtime();
            root.tag = TagOf(kind);
            {
                // Drawn first: the shadow stays under the bird when it hops.
                auto& shadowObj = root.CreateChild("Shadow");
                auto& shadow = shadowObj.AddComponent<engine::SpriteRenderer>();
                shadow.sprite = rt.resources.GetSprite("shadow");
                shadow.size = {kRoosterSize * 0.8f, kRoosterSize * 0.2f};
                // Centres the shadow on the root's origin, where the body circle touches the
                // ground.
                shadow.pivot = {0.5f, 0.5f};
                shadow.color = {1, 1, 1, 0.8f};
                shadow.sortingOrder = 1;
            }
            auto& sprite = root.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = rt.resources.GetSprite(std::string("rooster_") + ArtNameOf(kind));
            sprite.size = {kRoosterSize, kRoosterSize};
            sprite.sortingOrder = 5;

            auto& animator = root.AddComponent<engine::Animator>();
            // A missing controller costs only the animation: the warning is logged and the rooster
            // is still built with the rest of its parts.
            if (auto controller =
                    rt.resources.LoadController(std::string("Animators/Rooster_") + ControllerNameOf(kind)))
                animator.SetController(controller);
            else
                rt.log.Warning(std::string("No animator for ") + TagOf(kind));

            auto& body = root.AddComponent<engine::Rigidbody2D>();
            body.mass = 1;
            // A circle would otherwise roll on contact and turn the whole bird with it.
            body.freezeRotation = true;
            auto& collider = root.AddComponent<engine::CircleCollider2D>();
            collider.radius = kBodyRadius;
            collider.offset = kBodyOffset;

            root.AddComponent<engine::AudioSource>();
            // Runs last, so the behaviour finds the sprite, animator, body, collider and audio
            // source already on the root. The test matters because calling an empty std::function
            // throws.
            if (addBehaviour) addBehaviour(root);
        }};
}

engine::Prefab RemainsTemplate(RoosterKind kind) {
    return engine::Prefab{
        .name = std::string("Remains_") + ControllerNameOf(kind), .build = [kind](engine::GameObject& root) {
            auto& sprite = root.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = root.runtime().resources.GetSprite(std::string("remains_") + ArtNameOf(kind));
            // 2.7 by 1.35 world units, so the heap is a little narrower than the 3-unit bird and
            // less than half as high.
            sprite.size = {kRoosterSize * 0.9f, kRoosterSize * 0.45f};
            sprite.sortingOrder = 3;
        }};
}

engine::Prefab DamageNumberTemplate() {
    return engine::Prefab{.name = "DmgNumber", .build = [](engine::GameObject& root) {
                              // A world canvas draws only its labels; the burst behind the number is a world
                              // sprite on the same object, drawn first.
                              auto& burst = root.AddComponent<engine::SpriteRenderer>();
                              burst.sprite = root.runtime().resources.GetSprite("dmg_burst");
                              burst.size = {1.5f, 1.5f};
                              burst.pivot = {0.5f, 0.5f};
                              burst.sortingOrder = 20;
                              auto& label = root.AddComponent<engine::Label>();
                              label.text = "-1";
                              label.fontSize = 44;
                              label.bold = true;
                          }};
}

std::vector<engine::AudioClipPtr> RoosterCries(engine::Runtime& rt) {
    return {rt.resources.GetClip("crow_1"), rt.resources.GetClip("crow_2"), rt.resources.GetClip("crow_3")};
}

}  // namespace roost

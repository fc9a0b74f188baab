/*
 * Fills the frame's lists in one depth-first walk of the scenes' trees. Rebuild empties them, then
 * Walk takes each root, sorts its components by kind into the lists and goes on to the children,
 * carrying down whether the ancestors are active. Only rebuilds is counted here; builtFor is left
 * to the caller.
 */
#include "engine/detail/ObjectLists.h"

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine::detail {

namespace {

void Walk(ObjectLists& lists, const Scene& scene, GameObject& object, bool parentActive) {
    bool active = parentActive && object.ActiveSelf();
    // Filled whatever the object's state, since the physics list takes inactive objects too.
    PhysicsEntry entry{&object, nullptr, {}};
    using Kind = Component::Kind;
    for (auto& owned : object.Components()) {
        Component* c = owned.get();
        switch (c->kind()) {
            case Kind::Behaviour:
                if (active) lists.behaviours.emplace_back(static_cast<Behaviour*>(c), c->Life());
                break;
            case Kind::Animator:
                if (active) lists.animators.emplace_back(static_cast<Animator*>(c), c->Life());
                break;
            case Kind::CircleCollider:
            case Kind::BoxCollider: {
                auto* col = static_cast<Collider2D*>(c);
                entry.shapes.push_back({col, c->kind() == Kind::CircleCollider});
                if (active) lists.colliders.push_back(col);
                break;
            }
            case Kind::Rigidbody:
                // Later rigid bodies on the same object are ignored.
                if (!entry.rigidbody) entry.rigidbody = static_cast<Rigidbody2D*>(c);
                break;
            case Kind::Camera:
                if (active) lists.cameras.push_back({&scene, static_cast<Camera*>(c)});
                break;
            case Kind::AudioSource:
            case Kind::Other:
                break;
        }
    }
    if (entry.rigidbody || !entry.shapes.empty()) lists.physics.push_back(std::move(entry));
    // Children of an inactive object are still walked: a collider on one reaches physics but not
    // colliders, because active stays false from here down.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(lists, scene, *object.GetChild(i), active);
}

}  // namespace

void ObjectLists::Rebuild(const std::vector<std::unique_ptr<Scene>>& scenes) {
    behaviours.clear();
    animators.clear();
    colliders.clear();
    cameras.clear();
    physics.clear();
    for (auto& scene : scenes)
        for (auto& root : scene->Roots()) Walk(*this, *scene, *root, true);
    ++rebuilds;
}

}  // namespace engine::detail

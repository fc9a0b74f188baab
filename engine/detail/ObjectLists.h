#pragma once
// What the frame walks, kept in lists instead of found by walking the scene tree every step: the ticking
// behaviours, the animators, the physics objects, the colliders and the cameras of the loaded scenes, in
// tree order (scene by scene, each object's components before its children). The runtime counts every change
// that can alter them (a component added, an object created, moved, activated, deactivated or destroyed, a
// scene loaded or removed) and the lists are rebuilt by one walk the next time they are asked for.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/fwd.h"

namespace engine::detail {

struct PhysicsEntry {
    GameObject* object;
    Rigidbody2D* rigidbody;  // the object's first, or null
    struct Shape {
        Collider2D* collider;
        bool circle;  // a CircleCollider2D, else a BoxCollider2D
    };
    std::vector<Shape> shapes;
};

struct ObjectLists {
    // Objects active in the hierarchy only:
    std::vector<Handle<Behaviour>> behaviours;
    std::vector<Handle<Animator>> animators;
    std::vector<Collider2D*> colliders;
    struct SceneCamera {
        const Scene* scene;
        Camera* camera;
    };
    std::vector<SceneCamera> cameras;
    // Every object with a rigid body or a collider, active or not:
    std::vector<PhysicsEntry> physics;

    std::uint64_t builtFor = ~std::uint64_t{0};  // the change count the lists were built at
    std::uint64_t rebuilds = 0;

    void Rebuild(const std::vector<std::unique_ptr<Scene>>& scenes);
};

}  // namespace engine::detail

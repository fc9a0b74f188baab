#pragma once
// 2D physics over Box2D: named layers and masks, rigid bodies pushed by forces, circle and box colliders, and
// overlap queries. Queries read objects' positions and layers as they are at the moment of the call.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

// Up to 32 named layers, defined once per run ("Default" is always layer 0).
class Layers {
public:
    explicit Layers(const std::vector<std::string>& names);
    // The layer's index, or -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int layer) const;
    // A mask with the bits of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    std::uint32_t GetMask(std::string_view name) const { return GetMask({name}); }

private:
    std::vector<std::string> names_;
};

enum class ForceMode { Force, Impulse };

// A dynamic body unless kinematic; bodies without a rigid body (static colliders, the ground) do not move.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D();  // out of line: the body's record is private to the simulation
    ~Rigidbody2D() override;
    float mass = 1;
    float gravityScale = 1;
    bool freezeRotation = true;
    bool isKinematic = false;
    // Force mode: the force acts over the next physics step (velocity change F / m * step).
    // Impulse mode: the velocity changes by F / m at once.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);

private:
    friend class Physics;
    struct Body;
    std::unique_ptr<Body> body_;
    Vec2 pendingForce_{};
    Vec2 pendingImpulse_{};
};

class Collider2D : public Component {
public:
    ~Collider2D() override;
    Vec2 offset{};
    bool isTrigger = false;
    // The collider's shape at its object's current world position.
    virtual bool OverlapsCircle(Vec2 center, float radius) const = 0;

protected:
    explicit Collider2D(Kind kind);

private:
    friend class Physics;
    struct Fixture;
    std::unique_ptr<Fixture> fixture_;
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::CircleCollider) {}
    float radius = 0.5f;
    bool OverlapsCircle(Vec2 center, float radius) const override;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::BoxCollider) {}
    Vec2 size{1, 1};
    bool OverlapsCircle(Vec2 center, float radius) const override;
};

class Physics {
public:
    explicit Physics(Runtime& runtime);
    ~Physics();
    Vec2 gravity{0, -9.81f};

    // Every active, enabled collider of every loaded scene whose shape overlaps the circle and whose object's
    // layer is in the mask, in tree order.
    std::vector<Handle<Collider2D>> OverlapCircleAll(Vec2 center, float radius, std::uint32_t mask) const;
    // The same into `hits` (emptied first), keeping its room from one frame to the next.
    void OverlapCircleAll(Vec2 center, float radius, std::uint32_t mask,
                          std::vector<Handle<Collider2D>>& hits) const;

    // One fixed step of `dt` seconds: bodies are created for new colliders and rigid bodies, moved objects
    // are carried into the simulation, forces applied, the world stepped, and positions written back.
    void Step(float dt);
    // True while a dynamic body is awake (moving, or not yet come to rest).
    bool AnyMoving() const;
    // Forgets every body of a scene that is going away.
    void OnSceneUnloaded(Scene& scene);

private:
    struct World;
    Runtime& runtime_;
    std::unique_ptr<World> world_;
};

}  // namespace engine

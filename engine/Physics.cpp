#include "engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

// [SECTION] Layers
// [SECTION] The simulation's registry of bodies
// [SECTION] Components
// [SECTION] Syncing objects into the world
// [SECTION] Physics
// [SECTION] Box2D's profile timers

namespace engine {

// --- [SECTION] Layers ----------------------------------------------------------------------------------

namespace {
constexpr std::size_t kMaxLayers = 32;
}

Layers::Layers(const std::vector<std::string>& names) {
    // "Default" is layer 0 whatever the list says, as every new object starts there.
    names_.push_back("Default");
    for (const std::string& n : names)
        if (n != "Default" && names_.size() < kMaxLayers) names_.push_back(n);
}

int Layers::NameToLayer(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(names_.size())) return {};
    return names_[layer];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

// --- [SECTION] The simulation's registry of bodies -------------------------------------------------------

namespace detail {

// What a fixture was built from; a change of any of it (the object rescaled, the radius edited) rebuilds it.
struct ShapeKey {
    bool circle = true;
    Vec2 extent{};  // radius (x) or box size
    Vec2 offset{};
    Vec2 scale{};
    bool trigger = false;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

// One object's body in the world. Components refer to it by id, never by pointer, so a component that
// outlives the body (its scene unloaded first) or the whole simulation finds nothing and does nothing.
struct PhysicsBody {
    b2Body* body = nullptr;
    Vec2 written{};  // the object's position as the simulation last left it; a difference means a teleport
    const Rigidbody2D* rigidbody = nullptr;
    struct Shape {
        const Collider2D* collider;
        b2Fixture* fixture;
        ShapeKey key;
    };
    std::vector<Shape> shapes;
    float appliedMass = -1;
    bool massDirty = true;
    bool seen = false;  // its object was found in this step's walk of the loaded scenes
};

struct PhysicsSim {
    explicit PhysicsSim(Vec2 gravity) : world(b2Vec2(gravity.x, gravity.y)) {}
    b2World world;
    std::map<std::uint64_t, PhysicsBody> bodies;
    std::uint64_t nextId = 1;  // starts at one so that zero can mean "no body yet"

    PhysicsBody* Find(std::uint64_t id) {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : &it->second;
    }
    void DestroyBody(std::uint64_t id) {
        auto it = bodies.find(id);
        if (it == bodies.end()) return;
        world.DestroyBody(it->second.body);
        bodies.erase(it);
    }
    void RemoveCollider(std::uint64_t id, const Collider2D* collider) {
        PhysicsBody* b = Find(id);
        if (!b) return;
        auto it = std::find_if(b->shapes.begin(), b->shapes.end(),
                               [&](const PhysicsBody::Shape& s) { return s.collider == collider; });
        if (it != b->shapes.end()) {
            b->body->DestroyFixture(it->fixture);
            b->shapes.erase(it);
            b->massDirty = true;
        }
        if (b->shapes.empty() && !b->rigidbody) DestroyBody(id);
    }
    void RemoveRigidbody(std::uint64_t id, const Rigidbody2D* rigidbody) {
        PhysicsBody* b = Find(id);
        if (!b || b->rigidbody != rigidbody) return;
        b->rigidbody = nullptr;
        if (b->shapes.empty()) {
            DestroyBody(id);
            return;
        }
        // The colliders stay behind as a wall.
        b->body->SetType(b2_staticBody);
    }
};

}  // namespace detail

// --- [SECTION] Components ------------------------------------------------------------------------------

struct Rigidbody2D::Body {
    std::weak_ptr<detail::PhysicsSim> sim;
    std::uint64_t id = 0;
    Vec2 velocity{};  // held until the body exists
};

struct Collider2D::Fixture {
    std::weak_ptr<detail::PhysicsSim> sim;
    std::uint64_t id = 0;
};

Rigidbody2D::Rigidbody2D() : Component(Kind::Rigidbody) {}

Rigidbody2D::~Rigidbody2D() {
    if (!body_) return;
    if (auto sim = body_->sim.lock()) sim->RemoveRigidbody(body_->id, this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    Vec2& pending = mode == ForceMode::Force ? pendingForce_ : pendingImpulse_;
    pending = pending + force;
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return {};
    if (auto sim = body_->sim.lock())
        if (detail::PhysicsBody* b = sim->Find(body_->id); b && b->rigidbody == this) {
            b2Vec2 v = b->body->GetLinearVelocity();
            return {v.x, v.y};
        }
    return body_->velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!body_) body_ = std::make_unique<Body>();
    body_->velocity = v;
    if (auto sim = body_->sim.lock())
        if (detail::PhysicsBody* b = sim->Find(body_->id); b && b->rigidbody == this)
            b->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

Collider2D::Collider2D(Kind kind) : Component(kind) {}

Collider2D::~Collider2D() {
    if (!fixture_) return;
    if (auto sim = fixture_->sim.lock()) sim->RemoveCollider(fixture_->id, this);
}

namespace {

Vec2 Abs(Vec2 v) {
    return {std::fabs(v.x), std::fabs(v.y)};
}
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Where a collider's shape is centred now, and the object's scale on x and y.
struct Placement {
    Vec2 center;
    Vec2 scale;
};
Placement PlacementOf(const Collider2D& c) {
    Vec3 s = c.gameObject().LossyScale();
    Vec2 scale{s.x, s.y};
    return {c.gameObject().Position().xy() + Mul(c.offset, scale), scale};
}

}  // namespace

bool CircleCollider2D::OverlapsCircle(Vec2 center, float r) const {
    Placement p = PlacementOf(*this);
    Vec2 s = Abs(p.scale);
    float mine = radius * std::max(s.x, s.y);
    Vec2 d = center - p.center;
    float reach = mine + r;
    return d.x * d.x + d.y * d.y <= reach * reach;
}

bool BoxCollider2D::OverlapsCircle(Vec2 center, float r) const {
    Placement p = PlacementOf(*this);
    Vec2 half = Mul(Abs(size), Abs(p.scale)) * 0.5f;
    // The box's point nearest the circle's centre.
    Vec2 nearest{std::clamp(center.x, p.center.x - half.x, p.center.x + half.x),
                 std::clamp(center.y, p.center.y - half.y, p.center.y + half.y)};
    Vec2 d = center - nearest;
    return d.x * d.x + d.y * d.y <= r * r;
}

// --- [SECTION] Syncing objects into the world ----------------------------------------------------------

struct Physics::World {
    explicit World(Vec2 gravity) : sim(std::make_shared<detail::PhysicsSim>(gravity)) {}
    // Shared so that components can watch it go away; only this owner ever holds it for long.
    std::shared_ptr<detail::PhysicsSim> sim;

    struct Live {
        GameObject* object;
        detail::PhysicsBody* body;
    };
    std::vector<Live> live;  // the bodies of this step's objects, in tree order

    void SyncObject(GameObject& object, Rigidbody2D* rb,
                    const std::vector<detail::PhysicsEntry::Shape>& colliders);
    std::uint64_t BodyIdOf(Rigidbody2D* rb, const std::vector<detail::PhysicsEntry::Shape>& colliders) const;
    void SyncShapes(detail::PhysicsBody& b, const std::vector<detail::PhysicsEntry::Shape>& colliders);
    void SyncMotion(GameObject& object, detail::PhysicsBody& b, Rigidbody2D* rb);
    static void ApplyMass(detail::PhysicsBody& b, const Rigidbody2D& rb);
};

namespace {

// Below this a box or circle is degenerate for the solver (a scale of 0 while a pop-in animation starts).
constexpr float kMinExtent = b2_linearSlop;

detail::ShapeKey KeyOf(const Collider2D& c, bool circle) {
    Vec3 s = c.gameObject().LossyScale();
    detail::ShapeKey key;
    key.offset = c.offset;
    key.scale = {s.x, s.y};
    key.trigger = c.isTrigger;
    key.circle = circle;
    key.extent = circle ? Vec2{static_cast<const CircleCollider2D&>(c).radius, 0}
                        : static_cast<const BoxCollider2D&>(c).size;
    return key;
}

b2Fixture* CreateFixture(b2Body& body, const detail::ShapeKey& key) {
    b2FixtureDef def;
    def.density = 1;  // the body's mass is set from the rigid body afterwards
    def.friction = 0.4f;
    def.isSensor = key.trigger;
    Vec2 offset = Mul(key.offset, key.scale);
    Vec2 scale = Abs(key.scale);
    b2CircleShape circle;
    b2PolygonShape box;
    if (key.circle) {
        circle.m_radius = std::max(std::fabs(key.extent.x) * std::max(scale.x, scale.y), kMinExtent);
        circle.m_p.Set(offset.x, offset.y);
        def.shape = &circle;
    } else {
        float hx = std::max(std::fabs(key.extent.x) * scale.x * 0.5f, kMinExtent);
        float hy = std::max(std::fabs(key.extent.y) * scale.y * 0.5f, kMinExtent);
        box.SetAsBox(hx, hy, b2Vec2(offset.x, offset.y), 0);
        def.shape = &box;
    }
    return body.CreateFixture(&def);
}

b2Filter FilterFor(bool enabled) {
    b2Filter f;  // every layer collides with every other
    if (!enabled) {
        f.categoryBits = 0;
        f.maskBits = 0;
    }
    return f;
}

}  // namespace

std::uint64_t Physics::World::BodyIdOf(Rigidbody2D* rb,
                                       const std::vector<detail::PhysicsEntry::Shape>& colliders) const {
    if (rb && rb->body_ && sim->bodies.count(rb->body_->id)) return rb->body_->id;
    for (auto& [c, circle] : colliders)
        if (c->fixture_ && sim->bodies.count(c->fixture_->id)) return c->fixture_->id;
    return 0;
}

void Physics::World::SyncObject(GameObject& object, Rigidbody2D* rb,
                                const std::vector<detail::PhysicsEntry::Shape>& colliders) {
    std::uint64_t id = BodyIdOf(rb, colliders);
    if (!id) {
        id = sim->nextId++;
        b2BodyDef def;
        Vec2 p = object.Position().xy();
        def.position.Set(p.x, p.y);
        detail::PhysicsBody& created = sim->bodies[id];
        created.body = sim->world.CreateBody(&def);
        created.written = p;
    }
    detail::PhysicsBody& b = sim->bodies.at(id);
    if (rb) {
        if (!rb->body_) rb->body_ = std::make_unique<Rigidbody2D::Body>();
        if (b.rigidbody != rb) {
            b.rigidbody = rb;
            b.massDirty = true;
            b.body->SetType(rb->isKinematic ? b2_kinematicBody : b2_dynamicBody);
            b.body->SetLinearVelocity(b2Vec2(rb->body_->velocity.x, rb->body_->velocity.y));
        }
        rb->body_->sim = sim;
        rb->body_->id = id;
    }
    for (auto& [c, circle] : colliders) {
        if (!c->fixture_) c->fixture_ = std::make_unique<Collider2D::Fixture>();
        c->fixture_->sim = sim;
        c->fixture_->id = id;
    }
    SyncShapes(b, colliders);
    SyncMotion(object, b, rb);
    b.seen = true;
    live.push_back({&object, &b});
}

void Physics::World::SyncShapes(detail::PhysicsBody& b,
                                const std::vector<detail::PhysicsEntry::Shape>& colliders) {
    for (auto& [c, circle] : colliders) {
        detail::ShapeKey key = KeyOf(*c, circle);
        auto it = std::find_if(
            b.shapes.begin(), b.shapes.end(),
            [collider = c](const detail::PhysicsBody::Shape& s) { return s.collider == collider; });
        if (it == b.shapes.end()) {
            b.shapes.push_back({c, CreateFixture(*b.body, key), key});
            it = std::prev(b.shapes.end());
            b.massDirty = true;
        } else if (!(it->key == key)) {
            b.body->DestroyFixture(it->fixture);
            it->fixture = CreateFixture(*b.body, key);
            it->key = key;
            b.massDirty = true;
        }
        b2Filter want = FilterFor(c->enabled);
        const b2Filter& have = it->fixture->GetFilterData();
        if (have.categoryBits != want.categoryBits || have.maskBits != want.maskBits)
            it->fixture->SetFilterData(want);
    }
}

void Physics::World::SyncMotion(GameObject& object, detail::PhysicsBody& b, Rigidbody2D* rb) {
    b2Body& body = *b.body;
    body.SetEnabled(object.ActiveInHierarchy() && (!rb || rb->enabled));
    if (rb) {
        b2BodyType type = rb->isKinematic ? b2_kinematicBody : b2_dynamicBody;
        if (body.GetType() != type) {
            body.SetType(type);
            b.massDirty = true;
        }
        if (body.IsFixedRotation() != rb->freezeRotation) {
            body.SetFixedRotation(rb->freezeRotation);
            b.massDirty = true;
        }
        body.SetGravityScale(rb->gravityScale);
        if (type == b2_dynamicBody && (b.massDirty || b.appliedMass != rb->mass)) ApplyMass(b, *rb);
    }

    // Game code moved the object (a teleport, a new parent): carry the body there, keeping its velocity.
    Vec2 p = object.Position().xy();
    if (p != b.written) {
        body.SetTransform(b2Vec2(p.x, p.y), body.GetAngle());
        body.SetAwake(true);
        b.written = p;
    }

    if (rb) {
        if (rb->pendingForce_ != Vec2{})
            body.ApplyForceToCenter(b2Vec2(rb->pendingForce_.x, rb->pendingForce_.y), true);
        if (rb->pendingImpulse_ != Vec2{})
            body.ApplyLinearImpulseToCenter(b2Vec2(rb->pendingImpulse_.x, rb->pendingImpulse_.y), true);
        rb->pendingForce_ = {};
        rb->pendingImpulse_ = {};
    }
}

void Physics::World::ApplyMass(detail::PhysicsBody& b, const Rigidbody2D& rb) {
    float mass = rb.mass > 0 ? rb.mass : 1;
    b.body->ResetMassData();
    b2MassData data;
    b.body->GetMassData(&data);
    if (data.mass > 0) {
        // Same shape, scaled density: the inertia scales with the mass.
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    b.body->SetMassData(&data);
    b.appliedMass = rb.mass;
    b.massDirty = false;
}

// --- [SECTION] Physics ---------------------------------------------------------------------------------

Physics::Physics(Runtime& runtime) : runtime_(runtime), world_(std::make_unique<World>(gravity)) {}

Physics::~Physics() = default;

std::vector<Handle<Collider2D>> Physics::OverlapCircleAll(Vec2 center, float radius,
                                                          std::uint32_t mask) const {
    std::vector<Handle<Collider2D>> hits;
    OverlapCircleAll(center, radius, mask, hits);
    return hits;
}

void Physics::OverlapCircleAll(Vec2 center, float radius, std::uint32_t mask,
                               std::vector<Handle<Collider2D>>& hits) const {
    // Read from the objects, not the simulation: a layer changed or an object moved this frame counts now.
    hits.clear();
    for (Collider2D* c : runtime_.Lists().colliders) {
        int layer = c->gameObject().layer;
        if (!c->enabled || layer < 0 || layer >= 32 || !(mask & (1u << layer))) continue;
        if (c->OverlapsCircle(center, radius)) hits.emplace_back(c, c->Life());
    }
}

void Physics::Step(float dt) {
    detail::PhysicsSim& sim = *world_->sim;
    sim.world.SetGravity(b2Vec2(gravity.x, gravity.y));

    auto& live = world_->live;
    live.clear();
    for (const detail::PhysicsEntry& e : runtime_.Lists().physics)
        world_->SyncObject(*e.object, e.rigidbody, e.shapes);
    // Bodies of objects no loaded scene holds any more stand still until their objects go.
    for (auto& [id, b] : sim.bodies) {
        if (!b.seen) b.body->SetEnabled(false);
        b.seen = false;
    }

    sim.world.Step(dt, 8, 3);

    for (const World::Live& l : live) {
        b2Body& body = *l.body->body;
        if (body.GetType() == b2_staticBody || !body.IsEnabled()) continue;
        b2Vec2 p = body.GetPosition();
        l.object->SetPosition({p.x, p.y, l.object->Position().z});
        // Read back through the transform so rounding in the parent's scale is not taken for a teleport.
        l.body->written = l.object->Position().xy();
    }
    live.clear();
}

bool Physics::AnyMoving() const {
    for (const auto& [id, b] : world_->sim->bodies)
        if (b.body->GetType() == b2_dynamicBody && b.body->IsEnabled() && b.body->IsAwake()) return true;
    return false;
}

void Physics::OnSceneUnloaded(Scene& scene) {
    detail::PhysicsSim& sim = *world_->sim;
    std::vector<Component*> found;
    for (auto& root : scene.Roots()) root->GetComponentsInChildren<Component>(found, true);
    // Told apart by their kind, which only these classes have: a scene holds hundreds of parts.
    for (Component* c : found) {
        const Component::Kind kind = c->kind();
        if (kind == Component::Kind::Rigidbody) {
            if (auto* rb = static_cast<Rigidbody2D*>(c); rb->body_) sim.DestroyBody(rb->body_->id);
        } else if (kind == Component::Kind::CircleCollider || kind == Component::Kind::BoxCollider) {
            if (auto* col = static_cast<Collider2D*>(c); col->fixture_) sim.DestroyBody(col->fixture_->id);
        }
    }
}

}  // namespace engine

// --- [SECTION] Box2D's profile timers ---------------------------------------------------------------------

// Box2D times every step, and every island of it, for a profile (`b2World::GetProfile`) the game never reads:
// about ten clock reads a step, a sixth of a fast-forwarded match's time. Its library calls its timer
// through the symbol table, so these definitions, linked into the game, stand in for the library's own (a
// static Box2D, as in the page, then never links its timer at all): the profile reads zero, the
// simulation is the same.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

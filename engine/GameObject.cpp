/*
 * Keeps a tree of objects whose ownership runs downward: each object sits in a unique_ptr held by
 * its parent's children or, for a root, by the scene's roots, while parent_ is a plain back
 * pointer. World position, world scale and effective activity are not stored; they are worked out
 * by walking up parent_, so they follow a move or a flag change at once. SetActive and SetParent
 * therefore compare effective activity before and after the change, and go through
 * NotifyActivation only when it differs.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

namespace {
Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 Div(Vec3 a, Vec3 b) {
    // An axis with zero scale keeps the numerator instead of becoming infinite or NaN: (6, 5, 1)
    // by (2, 0, 1) gives (3, 5, 1).
    auto safe = [](float n, float d) { return d == 0 ? n : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

// --- Component / Behaviour -----------------------------------------------------------------------------

Runtime& Component::runtime() const {
    return owner_->runtime();
}

LifeToken detail::ComponentLife(const Component& c) {
    return c.Life();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return runtime().StartRoutine(gameObject(), std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
    runtime().StopRoutine(id);
}
// The request names the game object, as StartRoutine does, so it isn't limited to routines this
// behaviour started.
void Behaviour::StopAllRoutines() {
    runtime().StopAllRoutines(gameObject());
}

// --- GameObject ----------------------------------------------------------------------------------------

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), life_(MakeLifeToken()) {}

GameObject::~GameObject() {
    // Handles to the object and its components read null from here on; children go first.
    life_.reset();
    children_.clear();
    // Every component's token goes before the first component is deleted, so a destructor that
    // follows a handle to a sibling gets null.
    for (auto& c : components_) c->life_.reset();
    components_.clear();
}

Runtime& GameObject::runtime() const {
    return scene_->runtime();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive ancestor both readings are false, so the flag changes without any
    // notification.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) NotifyActivation(nowActive);
}

void GameObject::NotifyActivation(bool nowActive) {
    runtime().NoteTreeChanged();
    if (!nowActive) {
        runtime().OnDeactivated(*this);
        return;
    }
    // Behaviours below that just became active are told, parents first.
    std::vector<Behaviour*> behaviours;
    // Passing false skips a child whose own flag is off, together with its whole subtree.
    GetComponentsInChildren<Behaviour>(behaviours, false);
    for (Behaviour* b : behaviours)
        if (b->enabled) runtime().QueueEnable(*b);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Not found in its owner's list: nothing has been changed yet, parent_ included.
    if (it == siblings.end()) return nullptr;
    // Ownership must leave the list before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->MoveToScene(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Both readings need the old parent, which DetachFromOwner clears.
    Vec3 world = Position();
    bool wasActive = ActiveInHierarchy();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    runtime().NoteTreeChanged();
    if (parent) {
        // The whole subtree takes the new scene pointer, since descendants reach the runtime
        // through their own scene_.
        if (&parent->scene() != scene_) MoveToScene(parent->scene());
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // Runs after parent_ is set, because the local offset is solved against the new parent.
    // localScale is left alone, so the world scale may change.
    if (worldPositionStays) SetPosition(world);
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) NotifyActivation(nowActive);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Only direct children are compared and the first match is final; a later sibling of the
        // same name isn't tried if the rest of the path fails. An empty path returns this object.
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject& GameObject::CreateChild(std::string childName) {
    return scene_->CreateObject(std::move(childName), this);
}

Vec3 GameObject::Position() const {
    if (!parent_) return localPosition;
    return parent_->Position() + Mul(parent_->LossyScale(), localPosition);
}

// Inverts Position: with the parent at x 4 and scale 2, world x 10 is stored as (10 - 4) / 2 = 3.
void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? Div(world - parent_->Position(), parent_->LossyScale()) : world;
}

Vec3 GameObject::LossyScale() const {
    return parent_ ? Mul(parent_->LossyScale(), localScale) : localScale;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Owner and token are set before the runtime hears of the component, so both can be used from
    // OnComponentAdded on.
    c->owner_ = this;
    c->life_ = MakeLifeToken();
    Component& ref = *c;
    components_.push_back(std::move(c));
    runtime().OnComponentAdded(ref);
}

RoutineId GameObject::StartRoutine(Routine routine) {
    return runtime().StartRoutine(*this, std::move(routine));
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

}  // namespace engine

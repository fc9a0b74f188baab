#pragma once
// A scene object: name, tag, physics layer, active flag, a place in the tree and a transform, and components.
// Objects are owned by their parent, root objects by their scene. Anything kept across frames refers to an
// object through Handle<GameObject>, which reads as null once the object is destroyed.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/fwd.h"

namespace engine {

// How the animator moves an object on screen without touching its gameplay transform.
struct VisualPose {
    Vec2 offset{};       // world units (or canvas units for widgets)
    Vec2 scale{1, 1};    // multiplies the drawn size
    float rotation = 0;  // degrees, counter-clockwise
    Color tint{};        // multiplies the drawn colour
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // physics layer index (see Layers)

    // --- activation ---
    bool ActiveSelf() const { return activeSelf_; }
    // Active and every ancestor active: only such objects tick, draw, collide and host routines.
    bool ActiveInHierarchy() const;
    // Deactivating ends every routine hosted by this object and its descendants.
    void SetActive(bool active);

    // --- tree ---
    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;  // null when out of range
    // Moves this object under `parent` (null: a root of the parent's scene or of its own scene), last among
    // the children. With worldPositionStays the world position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Finds a descendant by a path of names ("Panel/Button/Text"), inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    GameObject& CreateChild(std::string childName);

    // --- transform (no rotation in the hierarchy; scale multiplies children's offsets) ---
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    Vec3 Position() const;  // world position
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    VisualPose visual;  // set by the animator, read by drawing only

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // The component as a T, or null when it is not one.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from T: the exact type decides, without walking the class tree.
            const std::type_info& type = typeid(*c);
            return type == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- life ---
    Handle<GameObject> GetHandle() { return Handle<GameObject>(this, life_); }
    // True once Destroy has been asked for; the object goes away at the end of the frame.
    bool IsBeingDestroyed() const { return destroyRequested_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    // Starts a routine hosted by this object; it has run to its first wait when this returns.
    RoutineId StartRoutine(Routine routine);

    // The object's path from its scene root, "Root/Child/Grandchild".
    std::string Path() const;

private:
    friend class Scene;
    friend class Runtime;
    void Attach(std::unique_ptr<Component> c);
    void NotifyActivation(bool nowActive);
    std::unique_ptr<GameObject> DetachFromOwner();
    void MoveToScene(Scene& scene);

    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    LifeToken life_;
};

}  // namespace engine

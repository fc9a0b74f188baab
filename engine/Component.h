#pragma once
// A part attached to a game object. The object owns its components; they live and die with it.
#include "engine/Handle.h"
#include "engine/fwd.h"

namespace engine {

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Runtime& runtime() const;

    // A disabled component is skipped by ticks, drawing, physics queries and hit tests.
    bool enabled = true;

    // A checked handle to this component, null once its object is destroyed.
    template <class T>
    Handle<T> HandleAs() {
        return Handle<T>(dynamic_cast<T*>(this), life_);
    }
    const LifeToken& Life() const { return life_; }

    // Which of the engine's own kinds this is, so the frame's lists sort components without a cast.
    enum class Kind : unsigned char {
        Other,
        Behaviour,
        Animator,
        CircleCollider,
        BoxCollider,
        Rigidbody,
        Camera,
        AudioSource
    };
    Kind kind() const { return kind_; }

protected:
    Component() = default;
    explicit Component(Kind kind) : kind_(kind) {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    LifeToken life_;
    Kind kind_ = Kind::Other;
};

}  // namespace engine

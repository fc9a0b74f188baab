#pragma once
// A checked reference to something that can be destroyed while others still point at it. It reads as null
// once the target is gone, so a routine can re-check it after every wait instead of trusting a raw pointer.
#include <memory>

namespace engine {

// The token an owner keeps alive for as long as it exists; handles watch it.
using LifeToken = std::shared_ptr<const bool>;
inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, const LifeToken& life) : target_(target), life_(target ? life : nullptr) {}
    template <class U>
    Handle(const Handle<U>& other) : target_(other.target_), life_(other.life_) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    template <class U>
    friend class Handle;
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine

#pragma once
// Weak references to engine objects. Whoever holds a Handle may keep it past the life of its target:
// Get() then answers nullptr instead of a dangling pointer. Tweens, routines and listeners hold their
// targets this way.

#include <memory>

namespace engine {

// The shared flag an owner drops when it dies; handles watch it.
using LifeToken = std::shared_ptr<const bool>;
inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, const LifeToken& life) : target_(target), life_(life) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    // Identity of the target, valid for comparisons even after it is gone.
    const void* Key() const { return target_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine

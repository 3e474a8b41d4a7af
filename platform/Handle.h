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
class Handle;

// The identity of an engine object, comparable after the object is gone. Only a Handle makes one, so a
// key always names an engine object (never some other address).
class ObjectKey {
public:
    ObjectKey() = default;
    bool operator==(const ObjectKey&) const = default;
    explicit operator bool() const { return address_ != nullptr; }

private:
    template <class T>
    friend class Handle;
    explicit ObjectKey(const void* address) : address_(address) {}
    const void* address_ = nullptr;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, const LifeToken& life) : target_(target), life_(life) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    // Identity of the target, valid for comparisons even after it is gone.
    ObjectKey Key() const { return ObjectKey(target_); }
    // What tells whether the target lives, for a holder that keeps no Handle of its own type.
    const std::weak_ptr<const bool>& Life() const { return life_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine

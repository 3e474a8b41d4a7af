#pragma once
// A node of the scene tree: a name, an active flag, a transform, components it owns and children it owns.
// Objects are made through the Engine (CreateObject, Instantiate) and live until their scene unloads or
// they are destroyed; hold a Handle<GameObject> to refer to one that may be gone.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace engine {

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& GetEngine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    // This object and every parent up to its root active; kept up to date by SetActive and SetParent,
    // since every component's hooks ask it every frame.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnActivate / OnDeactivate on every component whose hierarchy state changes.
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    // Moves this object (and its ownership) under parent, or to the scene's roots for nullptr. With
    // keepWorldPosition the world position stays put; otherwise the local values stay.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t i) const { return *children_[i]; }
    // Depth-first search of the subtree (this object first) for an object of that name.
    GameObject* Find(const std::string& name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component that is a T. A final class can only be itself, so its type's address is
    // the whole test; the cast's walk of the class tree (a string compare per step) is for the rest.
    template <class T>
    T* GetComponent() const {
        for (const auto& owned : components_) {
            Component* c = owned.get();
            if constexpr (std::is_final_v<T>) {
                if (&typeid(*c) == &typeid(T))
                    return static_cast<T*>(c);
            } else if (auto* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Handle<GameObject> GetHandle() { return Handle<GameObject>(this, Life()); }
    Handle<Transform> TransformHandle() { return Handle<Transform>(&transform_, Life()); }
    template <class T>
    Handle<T> HandleOf(T* component) {
        return Handle<T>(component, Life());
    }

    // Keeps the object (a root) alive across scene loads, for the whole run.
    void DontDestroyOnLoad();
    // Destroys the object and its subtree at the end of the frame.
    void Destroy();

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    // Recomputes ActiveInHierarchy for this object and, where it changed, its subtree; before any hook
    // runs, so that every hook sees the tree's new state.
    void RefreshActiveInHierarchy();
    std::unique_ptr<GameObject> Detach();
    // Made at the first handle: most objects never get one, and a scene makes hundreds of objects.
    const LifeToken& Life() {
        if (!life_)
            life_ = MakeLifeToken();
        return life_;
    }

    Engine& engine_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

}  // namespace engine

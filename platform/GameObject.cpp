/*
 * Runs the scene tree: who owns each object, whether it is active, and when its components hear of
 * it. An object is owned by exactly one list, its parent's children_ or one of the engine's two
 * root lists, and a move takes the owning pointer out with Detach before handing it on. Activation
 * changes go in two passes: RefreshActiveInHierarchy first updates the cached flags down the
 * subtree, then PropagateActivation calls the hooks.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, so that a component never outlives the objects below it.
    children_.clear();
    // The engine was given raw pointers in Attach, so each component's routines are stopped and
    // its registration dropped while it still exists.
    for (auto& c : components_) {
        engine_.Routines().StopAllOf(c.get());
        engine_.Unregister(c.get());
    }
    components_.clear();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Descendants depend on this object only through this flag, so when it is unchanged the walk
    // can stop here.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    for (auto& c : components_)
        engine_.RefreshDue(*c);
    for (auto& child : children_)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Under an inactive parent only activeSelf_ changes: the hierarchy state stays false, so no
    // hook may run.
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (parentActive)
        PropagateActivation(active);
}

void GameObject::PropagateActivation(bool nowActive) {
    for (auto& c : components_) {
        if (!c->created_)
            continue;
        if (nowActive) {
            c->OnActivate();
        } else {
            engine_.Routines().StopAllOf(c.get());
            c->OnDeactivate();
        }
    }
    // Index loop: a hook may add children while we walk.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_)
            children_[i]->PropagateActivation(nowActive);
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it == list.end())
            return nullptr;
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    if (parent_)
        return take(parent_->children_);
    if (auto owned = take(engine_.sceneRoots_))
        return owned;
    return take(engine_.persistentRoots_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_)
        return;
    // The walk starts at parent itself, so it also catches an object being made its own parent.
    for (GameObject* p = parent; p; p = p->parent_)
        ENGINE_ASSERT(p != this, "SetParent would put an object under its own subtree");
    const bool wasActive = ActiveInHierarchy();
    const Vec3 world = transform_.Position();
    // Detach finds the owning list through parent_, so it must run before parent_ changes.
    std::unique_ptr<GameObject> self = Detach();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        persistent_ = parent->persistent_;
    } else {
        engine_.Adopt(std::move(self));
    }
    RefreshActiveInHierarchy();
    if (keepWorldPosition)
        transform_.SetPosition(world);
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && activeSelf_)
        PropagateActivation(nowActive);
}

// Inactive objects are found too; with duplicate names the first in child order wins.
GameObject* GameObject::Find(const std::string& name) {
    if (name_ == name)
        return this;
    for (auto& child : children_)
        if (auto* found = child->Find(name))
            return found;
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // An object has a few components: one allocation for them, not one for each doubling.
    if (components_.empty())
        components_.reserve(4);
    components_.push_back(std::move(component));
    engine_.Register(c);
}

void GameObject::DontDestroyOnLoad() {
    ENGINE_ASSERT(!parent_, "DontDestroyOnLoad keeps roots only");
    if (persistent_)
        return;
    std::unique_ptr<GameObject> self = Detach();
    persistent_ = true;
    engine_.Adopt(std::move(self));
}

// During a frame this only sets flags, leaving the object usable by its caller; outside one the
// engine is told at once.
void GameObject::Destroy() {
    destroyRequested_ = true;
    engine_.destroyPending_ = true;
    if (!engine_.InFrame())
        engine_.DestroyRequested();
}

}  // namespace engine

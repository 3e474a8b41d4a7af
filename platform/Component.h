#pragma once
// The base of every behaviour attached to a GameObject. The engine calls the hooks:
//   OnCreate     when the object is built (or the component added to a built object),
//   OnActivate   after OnCreate if active, and whenever the object becomes active in the hierarchy,
//   OnStart      once, before the first OnFrame, only while active,
//   OnFrame      every frame while active,
//   OnDeactivate when the object stops being active in the hierarchy (its routines stop first),
//   OnAppPause   when the operating system pauses (true) or resumes (false) the application.

#include <cstdint>
#include <vector>

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The base does nothing: its component leaves the engine's walk of the frames for good, so that a
    // scene of hundreds of components steps only those with work every frame.
    virtual void OnFrame();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnAppPause(bool /*paused*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    // Runs the routine's body at once up to its first wait; the component owns it from then on.
    // The returned id stops it early; routines end by themselves when the object is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    bool started_ = false;
    bool created_ = false;
    // False once the base OnFrame has run: the class has nothing to do every frame.
    bool framed_ = true;
    // Where the engine's list of components holds this one, so that unregistering is no search.
    std::size_t registryIndex_ = 0;
};

}  // namespace engine

/*
 * Passes a component's requests on to its owner object and that object's engine, so every call
 * here needs the owner to be set first.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

Component::~Component() = default;

void Component::OnFrame() {
    // Cleared before RefreshDue, which reads it: a started component's entry then drops from
    // DueFrame to 0 and the next frame passes it over.
    framed_ = false;
    engine().RefreshDue(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->GetEngine();
}

RoutineId Component::StartRoutine(Routine routine) {
    // A routine on an inactive object would never be resumed: refuse it, and say so.
    if (!owner_->ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on the inactive object " + owner_->Name());
        return 0;
    }
    return engine().Routines().Start(*this, std::move(routine), engine().Time().frameCount);
}

void Component::StopRoutine(RoutineId id) {
    engine().Routines().Stop(id);
}
void Component::StopAllRoutines() {
    engine().Routines().StopAllOf(this);
}

}  // namespace engine

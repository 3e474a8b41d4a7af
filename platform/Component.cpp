#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->GetEngine();
}
bool Component::IsActiveAndStarted() const {
    return started_ && owner_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // Like a routine on an inactive object elsewhere, it would never be resumed: refuse it.
    if (!owner_->ActiveInHierarchy())
        return 0;
    return engine().Routines().Start(*this, std::move(routine), engine().Time().frameCount);
}

void Component::StopRoutine(RoutineId id) {
    engine().Routines().Stop(id);
}
void Component::StopAllRoutines() {
    engine().Routines().StopAllOf(this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
    return engine().Routines().IsRunning(id);
}

}  // namespace engine

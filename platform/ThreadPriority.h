#pragma once
// Work that may wait (sound synthesis, cache writes) runs on threads that yield the processor to the
// frame: on a busy machine a start must not queue behind its own background work.

namespace engine {

// Lowers the calling thread's priority to the least there is (nice 19 on Linux; a no-op elsewhere).
void LowerThisThreadsPriority();

}  // namespace engine

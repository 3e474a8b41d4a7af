#pragma once
// Whether this build may start threads of its own. The web build runs on the browser's one thread:
// what would go to a worker is done in place there.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine

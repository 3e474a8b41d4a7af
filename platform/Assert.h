#pragma once
// The engine's assert, on in every build (the release build defines NDEBUG, which silences <cassert>).
// A failed check says the likely misuse in words, with where it was caught, on standard error and in the
// log, and then aborts: misuse is a bug to fix, never a state to carry on from.
//
//   ENGINE_ASSERT(!pooled.contains(obj), "object released to its pool twice");

#include <string>

namespace engine {

[[noreturn]] void AssertFailed(const std::string& message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                          \
    do {                                                           \
        if (!(condition))                                          \
            ::engine::AssertFailed((message), __FILE__, __LINE__); \
    } while (false)

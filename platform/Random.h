#pragma once
// A seedable random generator that gives the same numbers for the same seed on every platform
// (PCG32 and our own range reduction, never the standard library's distributions).

#include <cstdint>
#include <memory>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0);
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    void Seed(std::uint64_t seed);
    // Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [0, 1).
    float Value();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine

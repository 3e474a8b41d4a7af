#pragma once
// A range of two floats, from its lower to its upper bound.

namespace hexfuse {

struct FRange {
    float min = 0;
    float max = 0;

    constexpr FRange() = default;
    constexpr FRange(float min, float max) : min(min), max(max) {}
};

}  // namespace hexfuse

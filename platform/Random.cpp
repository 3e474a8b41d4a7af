#include "platform/Random.h"

#include <pcg_random.hpp>

namespace engine {

struct Random::State {
    pcg32 generator;
};

Random::Random(std::uint64_t seed) : state_(std::make_unique<State>()) {
    Seed(seed);
}
Random::~Random() = default;

void Random::Seed(std::uint64_t seed) {
    state_->generator.seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Unbiased bounded draw; pcg32's own operator() with a bound does exactly this rejection.
    std::uint32_t draw = state_->generator(span);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw);
}

float Random::Value() {
    // 24 random bits give every float in [0, 1) on a uniform grid, the same on every platform.
    return static_cast<float>(state_->generator() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine

#pragma once
// The one ease of the library. Every property tween uses it; a sequence itself runs linearly.

namespace engine {

// Out-quad: fast at first, slowing to a stop. u is the fraction of the time played, from 0 to 1.
constexpr float OutQuad(float u) {
    return 1 - (1 - u) * (1 - u);
}

}  // namespace engine

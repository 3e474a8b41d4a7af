#pragma once
// A hash of everything the window's drawing reads: the screen, the camera, each visible sprite's place,
// look and order, and each canvas graphic's box and look. Equal signatures draw equal frames, so an
// idle game need not draw again.

#include <cstdint>

namespace engine {

class Engine;

std::uint64_t DrawSignature(Engine& engine);

}  // namespace engine

#pragma once
// The driver's `state` line: one JSON object describing the game as a bot needs to see it.

#include <string>

namespace engine {
class Engine;
}

namespace hexfuse {

std::string StateLine(engine::Engine& engine);

}  // namespace hexfuse

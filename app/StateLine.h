#pragma once
// The driver's `state` line: one JSON object describing the game as a bot needs to see it.

#include <string>

namespace engine {
class Engine;
class SimulatedRewardedVideo;
}  // namespace engine

namespace hexfuse {

// With the run's rewarded-video provider, the line says whether a video is loaded and showing.
std::string StateLine(engine::Engine& engine, const engine::SimulatedRewardedVideo* ads = nullptr);

}  // namespace hexfuse

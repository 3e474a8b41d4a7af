#pragma once
// The game's scenes, built from the scene data of this folder.

namespace engine {
class Engine;
}

namespace hexfuse {

inline constexpr const char* kFirstScene = "Boot";
// Where the board is played; the boot scene loads it.
inline constexpr const char* kBoardScene = "Battle";

// Registers "Boot" and "Battle" with the engine.
void RegisterScenes(engine::Engine& engine);

}  // namespace hexfuse

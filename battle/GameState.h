#pragma once

namespace hexfuse {

// What the battle controller is doing; only WaittingInput lets the player pick up a block.
enum class GameState {
    WaittingInput = 0,
    ProcessingInput = 1,
    UsingItem = 2,
    GameOver = 3,
};

}  // namespace hexfuse

#pragma once
// The two things coins buy during a game.

namespace hexfuse {

enum class ItemType {
    Invalid = 0,
    RemoveCell = 1,
    ChangeBlocks = 2,
};

}  // namespace hexfuse

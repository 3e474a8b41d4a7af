#pragma once
// The snapshot of a game that a pause stores: the position before the move in progress, with its block
// still offered. It is taken at every move but read only when the application pauses, so it is kept as
// plain values and written as the saved game's document only when asked for.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Json.h"

namespace hexfuse {

struct GameSnapshot {
    struct Cell {
        int row = 0;
        int col = 0;
        int number = 0;
    };
    struct Block {
        int id = 0;
        int type = 0;
        std::vector<int> numbers;
    };

    std::int64_t score = 0;
    bool didUseContinue = false;
    int priceRemoveCell = 0;
    int priceChangeBlocks = 0;
    int biggestNumber = 0;
    int windowGenMN = 0;
    int countForGenList = 0;
    std::vector<bool> listCheckingGenMN;
    // The cells of the board by row, then column.
    std::vector<Cell> board;
    std::vector<Block> blocks;
};

// The saved game's document; its members and their order are fixed, so that stored games from every
// earlier run still read.
engine::JsonValue ToJson(const GameSnapshot& snapshot);

}  // namespace hexfuse

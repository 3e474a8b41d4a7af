#pragma once
// The rules of one move without the scene: a copy of the board as numbers, the placements an offered
// block has, and the merge pass of the battle controller played out at once. Bots weigh their moves on
// it, so it must score exactly as the game does; tests/sim compares it with the real game move by move.

#include <array>
#include <cstdint>
#include <vector>

#include "battle/BlockData.h"
#include "battle/Coor.h"

namespace hexfuse::sim {

// A slot of the board as an index 0..24 (row x 5 + col) of the 5 x 5 array.
using Slot = std::int8_t;

struct Placement {
    int block = 0;     // offer slot 0 or 1
    int rotation = 0;  // the RotationId the block must have; 0 for a one-cell block
    Coor first;        // the slot of the block's first cell
    Coor second;       // the slot of its second cell; invalid for a one-cell block
};

struct Offer {
    BlockType type = BlockType::Invalid;  // Invalid: the offer slot is empty
    std::array<int, 2> numbers{};
    int rotation = 0;
};

// What one move's merge pass did.
struct MoveOutcome {
    std::int64_t score = 0;
    int merges = 0;       // groups merged, a group of 8s included
    int explosions = 0;   // groups of 8s that exploded
    int biggestMade = 0;  // the highest number a merge made, 0 for none
    // Seconds the pass holds the input at 60 frames a second: each step's slide, one level after
    // another, then its merge animation or explosion.
    double holdSeconds = 0;
};

class SimBoard {
public:
    // The number in each slot; 0 is empty. Entries off the 19 slots stay 0.
    std::array<std::int8_t, 25> cells{};

    static int Index(Coor c) { return c.Row * 5 + c.Col; }
    int At(Coor c) const;
    void Set(Coor c, int number) {
        cells[static_cast<std::size_t>(Index(c))] = static_cast<std::int8_t>(number);
    }
    int EmptyCount() const;
    // Whether two neighbouring slots are free, so that a two-cell block fits somewhere.
    bool HasFreePair() const;

    // Every way to put offer `block` on the board, turns included (six for a two-cell block, in
    // RotationId order, for each free first slot), in slot order.
    std::vector<Placement> Placements(int block, const Offer& offer) const;
    // The same, appended to `into`: a bot that keeps one list for its moves allocates nothing.
    void AppendPlacements(int block, const Offer& offer, std::vector<Placement>& into) const;
    // Puts the block's cells on the placement's slots and runs the merge pass as the game does.
    MoveOutcome Play(const Placement& placement, const Offer& offer);
    // The merge pass over the first `count` slots of the list, placed cells first in their order.
    MoveOutcome MergePass(std::array<Coor, 2> toCheck, int count);

    // The second slot of a two-cell block whose first cell is on `first` at that RotationId.
    static Coor SecondSlot(Coor first, int rotation);
};

}  // namespace hexfuse::sim

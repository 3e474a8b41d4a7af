#pragma once
// The records of the first start's scripted tutorial: the cells a step lays out, and the step itself
// (its blocks, the block to use and where it must go, and what the hand demonstrates).

#include <vector>

#include "battle/BlockData.h"
#include "battle/Coor.h"

namespace hexfuse {

enum class HandAnimType {
    None = 0,
    Move = 1,  // a drag from the block to its target
    Tap = 2,   // a tap on the block to turn it, then the drag
};

struct CellData {
    int Number = 0;
    int Row = 0;
    int Col = 0;

    CellData(int n, int r, int c) : Number(n), Row(r), Col(c) {}
};

struct TutorialStepData {
    std::vector<CellData> Cells;
    // Entry k goes to offer slot k.
    std::vector<BlockData> Blocks;
    int UsedBlockId = 0;
    // The target slot of a one-cell block, or the two targets of a two-cell block (either cell may take
    // either target).
    std::vector<Coor> UsedCoors;
    HandAnimType handAnimType = HandAnimType::None;

    TutorialStepData(std::vector<CellData> c, std::vector<BlockData> b, int i, std::vector<Coor> o,
                     HandAnimType t)
        : Cells(std::move(c)),
          Blocks(std::move(b)),
          UsedBlockId(i),
          UsedCoors(std::move(o)),
          handAnimType(t) {}
};

}  // namespace hexfuse

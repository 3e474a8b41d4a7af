#pragma once
// The colours of the cells: one pair per ordinary number and the dulled look of the game-over board.

#include <vector>

#include "platform/Math.h"
#include "presentation/CellColor.h"

namespace hexfuse {

struct CellPalette {
    // Entry n - 1 colours the number n, 1 to 7.
    std::vector<CellColor> colors;
    engine::Color deathColorAbove;
    engine::Color deathColorBelow;
    engine::Color deathNumberColor;
    // The digits of a live cell.
    engine::Color numberColor;
};

const CellPalette& BoardPalette();

}  // namespace hexfuse

#pragma once
// The colour pair of one number: the cell's upper hex layer and the darker lower one beneath it.

#include "platform/Math.h"

namespace hexfuse {

struct CellColor {
    engine::Color colorAbove;
    engine::Color colorBelow;
};

}  // namespace hexfuse

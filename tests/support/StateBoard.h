#pragma once
// Reading the board and the keys' target of a driver's state line, for bots that play the real binary.

#include <nlohmann/json.hpp>

#include "battle/BattleCtrl.h"
#include "battle/Coor.h"

namespace hexfuse::testing {

// Whether c is one of the 19 slots and the state's board holds no cell there.
inline bool SlotFree(const nlohmann::json& state, Coor c) {
    if (!c.IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum))
        return false;
    for (const auto& cell : state["board"])
        if (cell[0] == c.Row && cell[1] == c.Col)
            return false;
    return true;
}

// Where a two-cell block's second cell lies when its first is on c and it is turned rotationId sixths:
// its second cell walks clockwise around the first, starting at the right neighbour.
inline Coor SecondCellSlot(Coor c, int rotationId) {
    switch (rotationId % 6) {
        case 0:
            return BattleCtrl::GetRCoorOf(c);
        case 1:
            return BattleCtrl::GetBRCoorOf(c);
        case 2:
            return BattleCtrl::GetBLCoorOf(c);
        case 3:
            return BattleCtrl::GetLCoorOf(c);
        case 4:
            return BattleCtrl::GetTLCoorOf(c);
        default:
            return BattleCtrl::GetTRCoorOf(c);
    }
}

// The slot the keys' target is on.
inline Coor TargetOf(const nlohmann::json& state) {
    return {state["keys"]["target"][0].get<int>(), state["keys"]["target"][1].get<int>()};
}

}  // namespace hexfuse::testing

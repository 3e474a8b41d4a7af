#pragma once
// The world's sorting layers, in drawing order, and the orders inside a layer that the templates use.
// Digits draw over their hexes, lifted cells over placed ones, effects over the board, popups over all.

#include <string>
#include <vector>

namespace hexfuse {

inline const std::vector<std::string>& SortingLayers() {
    static const std::vector<std::string> layers{
        "Default", "BgCell", "CellBg", "CellNumber", "Effect", "StartingCellBg", "StartingCellNumber",
        "Popup",
    };
    return layers;
}

// "BgCell": the slot wells, then the tutorial's target markers on them.
inline constexpr int OrderBgSlot = 0;
inline constexpr int OrderTutorialMarker = 1;
// "CellBg" (and "StartingCellBg" when lifted): every lower hex under every upper one, so the nearer row's
// faces cover the sides of the row behind it.
inline constexpr int OrderCellBelow = 0;
inline constexpr int OrderCellAbove = 1;
// "CellNumber": the digits, then the remove marker and the merge flash over them, then a block's turn hint.
inline constexpr int OrderDigit = 0;
inline constexpr int OrderRemoveMarker = 1;
inline constexpr int OrderMergeFlash = 2;
inline constexpr int OrderBlockRotator = 3;

}  // namespace hexfuse

#pragma once
// The world's sorting layers, in drawing order, and the orders inside a layer that the templates use.
// Digits draw over their hexes, lifted cells over placed ones, effects over the board, popups over all.
// Scene data names layers only through these constants: the engine stops on a name it was not given.

#include <string>
#include <vector>

namespace hexfuse {

inline constexpr const char* LayerDefault = "Default";
inline constexpr const char* LayerBgCell = "BgCell";
inline constexpr const char* LayerCellBg = "CellBg";
inline constexpr const char* LayerCellNumber = "CellNumber";
inline constexpr const char* LayerEffect = "Effect";
inline constexpr const char* LayerStartingCellBg = "StartingCellBg";
inline constexpr const char* LayerStartingCellNumber = "StartingCellNumber";
inline constexpr const char* LayerPopup = "Popup";

inline const std::vector<std::string>& SortingLayers() {
    static const std::vector<std::string> layers{
        LayerDefault,
        LayerBgCell,
        LayerCellBg,
        LayerCellNumber,
        LayerEffect,
        LayerStartingCellBg,
        LayerStartingCellNumber,
        LayerPopup,
    };
    return layers;
}

// LayerBgCell: the slot wells, then the tutorial's target markers on them.
inline constexpr int OrderBgSlot = 0;
inline constexpr int OrderTutorialMarker = 1;
// LayerCellBg (and LayerStartingCellBg when lifted): every lower hex under every upper one, so the nearer
// row's faces cover the sides of the row behind it.
inline constexpr int OrderCellBelow = 0;
inline constexpr int OrderCellAbove = 1;
// LayerCellNumber: the digits, then the remove marker and the merge flash over them, then a block's turn
// hint.
inline constexpr int OrderDigit = 0;
inline constexpr int OrderRemoveMarker = 1;
inline constexpr int OrderMergeFlash = 2;
inline constexpr int OrderBlockRotator = 3;

}  // namespace hexfuse

#pragma once
// A board coordinate: row 0 at the bottom, column 0 at the left of its row; (-1, -1) names no slot.

#include <string>

namespace hexfuse {

struct Coor {
    static constexpr int InvalidRow = -1;
    static constexpr int InvalidCol = -1;

    int Row = InvalidRow;
    int Col = InvalidCol;

    constexpr Coor() = default;
    constexpr Coor(int row, int col) : Row(row), Col(col) {}

    constexpr bool operator==(const Coor&) const = default;

    // True exactly for the 19 slots when called with (5, 5): rows shorten by one per step from the middle.
    constexpr bool IsValid(int maxRow, int maxCol) const {
        const int offset = Row - maxRow / 2;
        return Row >= 0 && Row < maxRow && Col >= 0 && Col < maxCol - (offset < 0 ? -offset : offset);
    }

    // "[row, col]", for the debug log.
    std::string ToString() const { return "[" + std::to_string(Row) + ", " + std::to_string(Col) + "]"; }
};

}  // namespace hexfuse

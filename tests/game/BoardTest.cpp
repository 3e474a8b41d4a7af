// Board geometry: the 19 slots, their positions and the neighbour tables.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleCtrl.h"

using namespace hexfuse;

namespace {

TEST(Board, ValidCoordinatesAreExactlyTheNineteenSlots) {
    // Rows of 3, 4, 5, 4 and 3 slots, each starting at column 0.
    const int rowLengths[] = {3, 4, 5, 4, 3};
    // Columns run from -1 to 5 so that each row is tested past both of its ends, even the longest
    // with its columns 0 to 4.
    for (int r = 0; r < 5; ++r)
        for (int c = -1; c <= 5; ++c)
            EXPECT_EQ(Coor(r, c).IsValid(5, 5), c >= 0 && c < rowLengths[r]) << Coor(r, c).ToString();
    EXPECT_EQ(BattleCtrl::AllSlots().size(), 19u);
    for (Coor c : {Coor(0, 3), Coor(1, 4), Coor(4, 3), Coor(-1, 0), Coor(2, 5), Coor(5, 0)})
        EXPECT_FALSE(c.IsValid(5, 5)) << c.ToString();
    // Value equality: both parts count, and the order of the parts matters.
    const Coor a(2, 3);
    const Coor same(2, 3);
    EXPECT_TRUE(a == same);
    for (Coor other : {Coor(3, 2), Coor(2, 4), Coor(1, 3), Coor(-1, -1)})
        EXPECT_FALSE(a == other) << other.ToString();
    EXPECT_EQ(Coor(2, 3).ToString(), "[2, 3]");
}

// Column numbers shift because each row starts at column 0. A step towards the middle row leads to
// columns c and c + 1, a step away from it to c - 1 and c: from (3, 0) down to (2, 0) and (2, 1),
// but up to (4, -1) and (4, 0). The order of the six is part of the contract. Places off the board
// are returned too, so callers must check IsValid.
TEST(Board, NeighbourTable) {
    struct Case {
        Coor of;
        std::vector<Coor> neighbours;  // left, right, bottom left, bottom right, top left, top right
    };
    const std::vector<Case> cases = {
        {{2, 2}, {{2, 1}, {2, 3}, {1, 1}, {1, 2}, {3, 1}, {3, 2}}},
        {{0, 0}, {{0, -1}, {0, 1}, {-1, -1}, {-1, 0}, {1, 0}, {1, 1}}},
        {{4, 2}, {{4, 1}, {4, 3}, {3, 2}, {3, 3}, {5, 1}, {5, 2}}},
        {{3, 0}, {{3, -1}, {3, 1}, {2, 0}, {2, 1}, {4, -1}, {4, 0}}},
    };
    for (const auto& c : cases) {
        const auto n = BattleCtrl::GetNeighbourCoors(c.of);
        EXPECT_EQ(std::vector<Coor>(n.begin(), n.end()), c.neighbours) << c.of.ToString();
    }
}

// Ties the table to the geometry by testing every pair of slots: being a neighbour must hold both
// ways, and it must mean the same as lying one hex width apart.
TEST(Board, NeighboursAreSymmetricAndOneHexWidthApart) {
    const auto slots = BattleCtrl::AllSlots();
    for (Coor a : slots) {
        for (Coor b : slots) {
            const auto na = BattleCtrl::GetNeighbourCoors(a), nb = BattleCtrl::GetNeighbourCoors(b);
            const bool bOfA = std::find(na.begin(), na.end(), b) != na.end();
            const bool aOfB = std::find(nb.begin(), nb.end(), a) != nb.end();
            EXPECT_EQ(bOfA, aOfB) << a.ToString() << " " << b.ToString();
            const float d = engine::Vec3::Distance(BattleCtrl::GetCellPos(a.Row, a.Col),
                                                   BattleCtrl::GetCellPos(b.Row, b.Col));
            if (bOfA) {
                EXPECT_NEAR(d, BattleCtrl::HexWidth, 1e-4) << a.ToString() << " " << b.ToString();
            } else if (!(a == b)) {
                // The nearest slots that do not touch are two rows apart, 4.2 against a width of
                // about 2.42, so the margin of 0.1 is easily met unless the table misses a
                // neighbour.
                EXPECT_GT(d, BattleCtrl::HexWidth + 0.1f) << a.ToString() << " " << b.ToString();
            }
        }
    }
}

// The middle slot (2, 2) is the origin and y grows by 2.1 per row, with row 0 at the bottom. Each
// row is centred: row 3 has four slots, so its column 3 lies 1.5 widths right of the middle, 1.5 *
// 2.42487 = 3.6373.
TEST(Board, SlotPositions) {
    EXPECT_FLOAT_EQ(BattleCtrl::HexWidth, 2.4248709678649902f);
    EXPECT_EQ(BattleCtrl::GetCellX(2, 2), 0.0f);
    EXPECT_EQ(BattleCtrl::GetCellY(2), 0.0f);
    EXPECT_FLOAT_EQ(BattleCtrl::GetCellX(0, 0), -BattleCtrl::HexWidth);
    struct Case {
        int row, col;
        float x, y;
    };
    for (const Case& c : {Case{4, 0, -2.4249f, 4.2f}, Case{3, 3, 3.6373f, 2.1f}, Case{2, 4, 4.8497f, 0},
                          Case{1, 0, -3.6373f, -2.1f}, Case{0, 2, 2.4249f, -4.2f}}) {
        const engine::Vec3 p = BattleCtrl::GetCellPos(c.row, c.col);
        EXPECT_NEAR(p.x, c.x, 1e-4);
        EXPECT_NEAR(p.y, c.y, 1e-4);
    }
}

}  // namespace

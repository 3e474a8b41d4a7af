// Board geometry: slot positions, neighbours, picking a slot under a point, and the board dump.
#include <cmath>
#include <cstdlib>

#include "battle/BattleCtrl.h"
#include "battle/BgCellCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "presentation/CellCtrl.h"

namespace hexfuse {

const float BattleCtrl::HexWidth = std::sqrt(3.0f) * BattleCtrl::HexSize;

// The shift is half a cell for each row away from the middle, which centres the shorter rows. In
// row 2 it is 0, so columns 0 to 4 run from -2 to 2 widths; in row 0 it is one width, so columns 0
// to 2 run from -1 to 1.
float BattleCtrl::GetCellX(int col, int row) {
    // Single precision, in this order of operations, so that every slot lands on the same float.
    const float w = HexWidth;
    const float a = static_cast<float>(std::abs(row - 2));
    return static_cast<float>(col) * w + ((a * w) * 0.5f + w * (-2.0f));
}

// Rows sit three quarters of HexHeight apart, because pointed hexagons interlock, and row 2 lies
// at 0. Rows 0 to 4 give -4.2, -2.1, 0, 2.1 and 4.2.
float BattleCtrl::GetCellY(int row) {
    return (static_cast<float>(row) * 0.75f) * 2.8f + (-4.2f);
}

engine::Vec3 BattleCtrl::GetCellPos(int row, int col) {
    return {GetCellX(col, row), GetCellY(row), 0};
}

// Rows below the middle shift the other way from those above it, so diagonal columns depend on the row.
Coor BattleCtrl::GetRCoorOf(Coor c) {
    return {c.Row, c.Col + 1};
}
Coor BattleCtrl::GetLCoorOf(Coor c) {
    return {c.Row, c.Col - 1};
}
// From row 3, (3, 0) leads to (2, 1), half a width to the right; from row 2, (2, 1) leads to (1,
// 1), also half a width, with the column unchanged.
Coor BattleCtrl::GetBRCoorOf(Coor c) {
    return {c.Row - 1, c.Row >= 3 ? c.Col + 1 : c.Col};
}
Coor BattleCtrl::GetBLCoorOf(Coor c) {
    return {c.Row - 1, c.Row <= 2 ? c.Col - 1 : c.Col};
}
Coor BattleCtrl::GetTLCoorOf(Coor c) {
    return {c.Row + 1, c.Row >= 2 ? c.Col - 1 : c.Col};
}
Coor BattleCtrl::GetTRCoorOf(Coor c) {
    return {c.Row + 1, c.Row <= 1 ? c.Col + 1 : c.Col};
}

// Coordinates off the board are kept, so there are six entries even at an edge: (0, 0) yields (0,
// -1) and (-1, -1) among others. Callers filter them with IsValid or through CellAt.
std::array<Coor, 6> BattleCtrl::GetNeighbourCoors(Coor c) {
    return {GetLCoorOf(c), GetRCoorOf(c), GetBLCoorOf(c), GetBRCoorOf(c), GetTLCoorOf(c), GetTRCoorOf(c)};
}

const std::vector<Coor>& BattleCtrl::AllSlots() {
    static const std::vector<Coor> slots = [] {
        std::vector<Coor> all;
        for (int r = 0; r < RowNum; ++r)
            for (int c = 0; c < ColNum; ++c)
                if (Coor(r, c).IsValid(RowNum, ColNum))
                    all.push_back({r, c});
        return all;
    }();
    return slots;
}

engine::Vec3 BattleCtrl::GetMousePos() const {
    const engine::Vec2 screen = engine().GetInput().PointerScreenPosition();
    engine::Camera* camera = engine().MainCamera();
    return camera ? camera->ScreenToWorldPoint(screen) : engine::Vec3{screen.x, screen.y, 0};
}

Coor BattleCtrl::GetCoorAtMousePos(engine::Vec3 pos) const {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(engine(), pos.xy(), "BgCell");
    if (!hit)
        return {};
    auto* slot = hit->gameObject().GetComponent<BgCellCtrl>();
    return slot ? Coor{slot->Row(), slot->Col()} : Coor{};
}

// Compares pointers, so the argument must be a real cell: nullptr would match the first empty
// entry. A cell not on the board, such as one still in an offered block, gives (-1, -1).
Coor BattleCtrl::GetCoorByCell(const CellCtrl* cell) const {
    for (int r = 0; r < RowNum; ++r)
        for (int c = 0; c < ColNum; ++c)
            if (board[r][c] == cell)
                return {r, c};
    return {};
}

CellCtrl* BattleCtrl::CellAt(Coor coor) const {
    // This tests the array, not the 19 slots. An entry such as (0, 3) passes and still reads as
    // nullptr, because no cell is ever put there.
    if (coor.Row < 0 || coor.Row >= RowNum || coor.Col < 0 || coor.Col >= ColNum)
        return nullptr;
    return board[coor.Row][coor.Col];
}

void BattleCtrl::PrintBoardData(const std::string& prefix) const {
    if (!engine::Log::InfoKept())
        return;
    std::string text = prefix.empty() ? "" : prefix + "\n";
    // The top row is written first, so the log reads like the screen. Zeros stand for empty slots
    // and for the array entries outside the hexagon alike.
    for (int r = RowNum - 1; r >= 0; --r) {
        for (int c = 0; c < ColNum; ++c)
            text += std::to_string(board[r][c] ? board[r][c]->Number() : 0);
        text += "\n";
    }
    engine::Log::Info(text);
}

}  // namespace hexfuse

#include "sim/SimBoard.h"

#include <algorithm>

#include "battle/BattleCtrl.h"

namespace hexfuse::sim {
namespace {

// The merge animation of a cell lasts 0.44 s (the next step starts in the frame it ends in), the
// explosion's timeline 1.05 s; tests/sim checks both against the game played at 60 frames a second.
constexpr double kMergeAnimSeconds = 0.44;
constexpr double kExplosionSeconds = 1.05;
constexpr double kFrame = 1.0 / 60;

// The game's geometry as slot indices, made once: bots ask it hundreds of times a move.
struct Geometry {
    // The 19 slots in the controller's slot order.
    std::array<Slot, 19> slots{};
    // Each slot's neighbours in the game's order (left, right, bottom-left, bottom-right, top-left,
    // top-right), which decides the shape of every merge tree. A side off the board names `offBoard`,
    // an entry of the array that is no slot and so always holds 0: a look there finds nothing.
    std::array<std::array<Slot, 6>, 25> neighbours{};
    // A two-cell block's second slot for each RotationId of a first cell there; -1 off the board.
    std::array<std::array<Slot, 6>, 25> seconds{};
    Slot offBoard = 0;
};

bool OnBoard(Coor c) {
    return c.IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum);
}

Slot IndexOf(Coor c) {
    return static_cast<Slot>(SimBoard::Index(c));
}

Geometry MakeGeometry() {
    Geometry g;
    const std::vector<Coor>& all = BattleCtrl::AllSlots();
    std::array<bool, 25> isSlot{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        g.slots[i] = IndexOf(all[i]);
        isSlot[static_cast<std::size_t>(g.slots[i])] = true;
    }
    g.offBoard = static_cast<Slot>(std::find(isSlot.begin(), isSlot.end(), false) - isSlot.begin());
    for (Coor c : all) {
        const auto i = static_cast<std::size_t>(IndexOf(c));
        const std::array<Coor, 6> n = BattleCtrl::GetNeighbourCoors(c);
        for (std::size_t k = 0; k < n.size(); ++k)
            g.neighbours[i][k] = OnBoard(n[k]) ? IndexOf(n[k]) : g.offBoard;
        for (int r = 0; r < 6; ++r) {
            const Coor second = SimBoard::SecondSlot(c, r);
            g.seconds[i][static_cast<std::size_t>(r)] = OnBoard(second) ? IndexOf(second) : Slot{-1};
        }
    }
    return g;
}

const Geometry kGeometry = MakeGeometry();

std::int64_t FinalPoint(std::int64_t point, int mergeNum) {
    return point * (mergeNum < 2 ? 1 : mergeNum + 1);
}

}  // namespace

int SimBoard::At(Coor c) const {
    if (c.Row < 0 || c.Row >= 5 || c.Col < 0 || c.Col >= 5)
        return 0;
    return cells[static_cast<std::size_t>(Index(c))];
}

int SimBoard::EmptyCount() const {
    int empty = 0;
    for (Slot slot : kGeometry.slots)
        empty += cells[static_cast<std::size_t>(slot)] == 0;
    return empty;
}

bool SimBoard::HasFreePair() const {
    for (Slot slot : kGeometry.slots) {
        if (cells[static_cast<std::size_t>(slot)])
            continue;
        for (Slot n : kGeometry.neighbours[static_cast<std::size_t>(slot)])
            if (n != kGeometry.offBoard && !cells[static_cast<std::size_t>(n)])
                return true;
    }
    return false;
}

Coor SimBoard::SecondSlot(Coor first, int rotation) {
    // Cell 1 walks clockwise around cell 0 as the block turns, as the controller reads it.
    switch (rotation) {
        case 0:
            return BattleCtrl::GetRCoorOf(first);
        case 1:
            return BattleCtrl::GetBRCoorOf(first);
        case 2:
            return BattleCtrl::GetBLCoorOf(first);
        case 3:
            return BattleCtrl::GetLCoorOf(first);
        case 4:
            return BattleCtrl::GetTLCoorOf(first);
        default:
            return BattleCtrl::GetTRCoorOf(first);
    }
}

std::vector<Placement> SimBoard::Placements(int block, const Offer& offer) const {
    std::vector<Placement> found;
    AppendPlacements(block, offer, found);
    return found;
}

void SimBoard::AppendPlacements(int block, const Offer& offer, std::vector<Placement>& into) const {
    if (offer.type == BlockType::Invalid)
        return;
    // Room for every slot and turn at once: bots ask this for each move, and more for each item.
    const std::vector<Coor>& all = BattleCtrl::AllSlots();
    into.reserve(into.size() + all.size() * (offer.type == BlockType::One ? 1 : 6));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto slot = static_cast<std::size_t>(kGeometry.slots[i]);
        if (cells[slot])
            continue;
        if (offer.type == BlockType::One) {
            into.push_back({block, offer.rotation, all[i], Coor{}});
            continue;
        }
        for (int r = 0; r < 6; ++r) {
            const Slot second = kGeometry.seconds[slot][static_cast<std::size_t>(r)];
            if (second >= 0 && !cells[static_cast<std::size_t>(second)])
                into.push_back({block, r, all[i], Coor{second / 5, second % 5}});
        }
    }
}

MoveOutcome SimBoard::Play(const Placement& placement, const Offer& offer) {
    Set(placement.first, offer.numbers[0]);
    if (offer.type != BlockType::Two)
        return MergePass({placement.first}, 1);
    Set(placement.second, offer.numbers[1]);
    return MergePass({placement.first, placement.second}, 2);
}

MoveOutcome SimBoard::MergePass(std::array<Coor, 2> toCheck, int count) {
    MoveOutcome out;
    int mergeNum = 0;
    // The controller's search: every unclaimed equal neighbour of a node becomes its child before any
    // child is searched; the depth of that tree is how many slides follow one another. Bots play this
    // hundreds of times a move, so nothing here allocates: a group holds at most the 19 slots, and the
    // list to check never grows (a merged group's root takes the place of the slot it was found from).
    // Slots as indices, so that the group's room needs no setting up: each entry is written before it
    // is read.
    struct Node {
        int slot;
        int depth;
    };
    std::array<Node, 25> group;
    std::size_t groupSize = 0;
    std::array<int, 2> list{};
    for (int i = 0; i < count; ++i)
        list[static_cast<std::size_t>(i)] = Index(toCheck[static_cast<std::size_t>(i)]);
    const auto at = [this](int slot) { return cells[static_cast<std::size_t>(slot)]; };
    const auto begin = list.begin();
    while (true) {
        count = static_cast<int>(
            std::remove_if(begin, begin + count, [&](int slot) { return at(slot) == 0; }) - begin);
        if (count == 0)
            return out;
        // The smallest number first; among equals the entry nearest the front.
        auto picked = begin;
        for (auto it = begin; it != begin + count; ++it)
            if (at(*it) < at(*picked))
                picked = it;
        const int root = *picked;
        std::move(picked + 1, begin + count, picked);
        --count;
        const int number = at(root);

        group[0] = {root, 0};
        groupSize = 1;
        // The slots in the group, a bit each (a slot holding the number is on the board).
        std::uint32_t claimed = 1u << root;
        int height = 0;
        const auto search = [&](const auto& self, std::size_t node) -> void {
            const int depth = group[node].depth + 1;
            const std::size_t firstChild = groupSize;
            for (Slot n : kGeometry.neighbours[static_cast<std::size_t>(group[node].slot)]) {
                const std::uint32_t bit = 1u << n;
                if (at(n) == number && !(claimed & bit)) {
                    claimed |= bit;
                    group[groupSize++] = {n, depth};
                }
            }
            const std::size_t end = groupSize;
            if (end > firstChild)
                height = std::max(height, depth);
            for (std::size_t i = firstChild; i < end; ++i)
                self(self, i);
        };
        search(search, 0);
        if (groupSize < 3)
            continue;

        ++mergeNum;
        ++out.merges;
        out.holdSeconds += height * (BattleCtrl::MergeMoveDuration + kFrame);
        for (std::size_t i = 1; i < groupSize; ++i)
            cells[static_cast<std::size_t>(group[i].slot)] = 0;
        out.score +=
            FinalPoint(static_cast<std::int64_t>(number) * static_cast<std::int64_t>(groupSize), mergeNum);
        if (number >= BattleCtrl::MaxNumber) {
            ++out.explosions;
            out.holdSeconds += kExplosionSeconds + kFrame;
            std::int64_t sum = 0;
            cells[static_cast<std::size_t>(root)] = 0;
            // A side off the board reads 0 and is cleared to the 0 it holds.
            for (Slot n : kGeometry.neighbours[static_cast<std::size_t>(root)]) {
                sum += at(n);
                cells[static_cast<std::size_t>(n)] = 0;
            }
            out.score += FinalPoint(sum, mergeNum);
            out.biggestMade = std::max(out.biggestMade, number);
            continue;
        }
        out.holdSeconds += kMergeAnimSeconds;
        cells[static_cast<std::size_t>(root)] = static_cast<std::int8_t>(number + 1);
        out.biggestMade = std::max(out.biggestMade, number + 1);
        std::move_backward(begin, begin + count, begin + count + 1);
        list[0] = root;
        ++count;
    }
}

}  // namespace hexfuse::sim

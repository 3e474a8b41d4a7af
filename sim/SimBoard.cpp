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

struct Neighbours {
    std::array<std::array<Coor, 6>, 25> of{};
    std::array<bool, 25> valid{};
};

// The game's own geometry, in its neighbour order (left, right, bottom-left, bottom-right, top-left,
// top-right), which decides the shape of every merge tree.
const Neighbours& Table() {
    static const Neighbours table = [] {
        Neighbours t;
        for (Coor c : BattleCtrl::AllSlots()) {
            const auto i = static_cast<std::size_t>(SimBoard::Index(c));
            t.valid[i] = true;
            const std::vector<Coor> n = BattleCtrl::GetNeighbourCoors(c);
            std::copy(n.begin(), n.end(), t.of[i].begin());
        }
        return t;
    }();
    return table;
}

bool OnBoard(Coor c) {
    return c.IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum);
}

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
    for (Coor c : BattleCtrl::AllSlots())
        empty += At(c) == 0;
    return empty;
}

bool SimBoard::HasFreePair() const {
    for (Coor c : BattleCtrl::AllSlots()) {
        if (At(c))
            continue;
        for (Coor n : Table().of[static_cast<std::size_t>(Index(c))])
            if (OnBoard(n) && !At(n))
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
    if (offer.type == BlockType::Invalid)
        return found;
    // Room for every slot and turn at once: bots ask this for each move, and more for each item.
    found.reserve(BattleCtrl::AllSlots().size() * (offer.type == BlockType::One ? 1 : 6));
    for (Coor c : BattleCtrl::AllSlots()) {
        if (At(c))
            continue;
        if (offer.type == BlockType::One) {
            found.push_back({block, offer.rotation, c, Coor{}});
            continue;
        }
        for (int r = 0; r < 6; ++r) {
            const Coor second = SecondSlot(c, r);
            if (OnBoard(second) && !At(second))
                found.push_back({block, r, c, second});
        }
    }
    return found;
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
    const Neighbours& table = Table();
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
    const auto begin = toCheck.begin();
    while (true) {
        count = static_cast<int>(std::remove_if(begin, begin + count, [this](Coor c) { return At(c) == 0; }) -
                                 begin);
        if (count == 0)
            return out;
        // The smallest number first; among equals the entry nearest the front.
        auto picked = begin;
        for (auto it = begin; it != begin + count; ++it)
            if (At(*it) < At(*picked))
                picked = it;
        const Coor root = *picked;
        std::move(picked + 1, begin + count, picked);
        --count;
        const int number = At(root);

        group[0] = {Index(root), 0};
        groupSize = 1;
        // The slots in the group, a bit each (a slot holding the number is on the board).
        std::uint32_t claimed = 1u << Index(root);
        int height = 0;
        const auto search = [&](const auto& self, std::size_t at) -> void {
            const Node node = group[at];
            const std::size_t firstChild = groupSize;
            for (Coor n : table.of[static_cast<std::size_t>(node.slot)]) {
                if (At(n) != number)
                    continue;
                const std::uint32_t bit = 1u << Index(n);
                if (!(claimed & bit)) {
                    claimed |= bit;
                    group[groupSize++] = {Index(n), node.depth + 1};
                }
            }
            const std::size_t end = groupSize;
            for (std::size_t i = firstChild; i < end; ++i) {
                height = std::max(height, group[i].depth);
                self(self, i);
            }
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
            Set(root, 0);
            for (Coor n : table.of[static_cast<std::size_t>(Index(root))]) {
                sum += At(n);
                if (OnBoard(n))
                    Set(n, 0);
            }
            out.score += FinalPoint(sum, mergeNum);
            out.biggestMade = std::max(out.biggestMade, number);
            continue;
        }
        out.holdSeconds += kMergeAnimSeconds;
        Set(root, number + 1);
        out.biggestMade = std::max(out.biggestMade, number + 1);
        std::move_backward(begin, begin + count, begin + count + 1);
        toCheck[0] = root;
        ++count;
    }
}

}  // namespace hexfuse::sim

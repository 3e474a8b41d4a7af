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
    std::vector<Coor> toCheck{placement.first};
    if (offer.type == BlockType::Two) {
        Set(placement.second, offer.numbers[1]);
        toCheck.push_back(placement.second);
    }
    return MergePass(std::move(toCheck));
}

MoveOutcome SimBoard::MergePass(std::vector<Coor> toCheck) {
    MoveOutcome out;
    int mergeNum = 0;
    const Neighbours& table = Table();
    // The controller's search: every unclaimed equal neighbour of a node becomes its child before any
    // child is searched; the depth of that tree is how many slides follow one another. One list for
    // every step of the pass, room for the whole board: bots play this hundreds of times a move.
    struct Node {
        Coor coor;
        int depth;
    };
    std::vector<Node> group;
    group.reserve(cells.size());
    while (true) {
        std::erase_if(toCheck, [this](Coor c) { return At(c) == 0; });
        if (toCheck.empty())
            return out;
        // The smallest number first; among equals the entry nearest the front.
        auto picked = toCheck.begin();
        for (auto it = toCheck.begin(); it != toCheck.end(); ++it)
            if (At(*it) < At(*picked))
                picked = it;
        const Coor root = *picked;
        toCheck.erase(picked);
        const int number = At(root);

        group.assign(1, {root, 0});
        int height = 0;
        const auto claimed = [&group](Coor c) {
            return std::any_of(group.begin(), group.end(), [c](const Node& n) { return n.coor == c; });
        };
        const auto search = [&](const auto& self, std::size_t at) -> void {
            const Node node = group[at];
            const std::size_t firstChild = group.size();
            for (Coor n : table.of[static_cast<std::size_t>(Index(node.coor))])
                if (At(n) == number && !claimed(n))
                    group.push_back({n, node.depth + 1});
            const std::size_t end = group.size();
            for (std::size_t i = firstChild; i < end; ++i) {
                height = std::max(height, group[i].depth);
                self(self, i);
            }
        };
        search(search, 0);
        if (group.size() < 3)
            continue;

        ++mergeNum;
        ++out.merges;
        out.holdSeconds += height * (BattleCtrl::MergeMoveDuration + kFrame);
        for (std::size_t i = 1; i < group.size(); ++i)
            Set(group[i].coor, 0);
        out.score +=
            FinalPoint(static_cast<std::int64_t>(number) * static_cast<std::int64_t>(group.size()), mergeNum);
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
        toCheck.insert(toCheck.begin(), root);
    }
}

}  // namespace hexfuse::sim

#include "sim/Bots.h"

#include <limits>
#include <vector>

#include "battle/BattleCtrl.h"

namespace hexfuse::sim {
namespace {

// One of the indices whose value is the largest, each as likely as the others: the ties are counted,
// one is drawn, and a second pass finds it.
template <class Values>
std::size_t PickBest(const Values& values, engine::Random& random) {
    double best = -std::numeric_limits<double>::infinity();
    int ties = 0;
    for (const double value : values) {
        if (value > best) {
            best = value;
            ties = 0;
        }
        ties += value == best;
    }
    int wanted = random.Range(0, ties);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == best && wanted-- == 0)
            return i;
    return values.size();
}

// Both offered blocks' placements, into a list the bot keeps from move to move.
void AllPlacements(const GameView& view, std::vector<Placement>& into) {
    into.clear();
    view.board.AppendPlacements(0, view.offers[0], into);
    view.board.AppendPlacements(1, view.offers[1], into);
}

class RandomBot : public Bot {
public:
    Action Choose(const GameView& view, engine::Random& random) override {
        AllPlacements(view, all_);
        return {Action::Kind::Place,
                all_[static_cast<std::size_t>(random.Range(0, static_cast<int>(all_.size())))],
                {}};
    }

private:
    std::vector<Placement> all_;
};

// A bot that values each placement by a score of the position it leaves, and buys items when it is
// nearly stuck and can pay for them.
class ValueBot : public Bot {
public:
    explicit ValueBot(const BotOptions& options) : options_(options) {}

    Action Choose(const GameView& view, engine::Random& random) override {
        if (options_.useItems) {
            const bool stuck = view.board.Placements(0, view.offers[0]).empty() ||
                               view.board.Placements(1, view.offers[1]).empty();
            if (stuck && view.coins >= view.priceChangeBlocks)
                return {Action::Kind::ChangeBlocks, {}, {}};
            // An empty board has no cell to remove.
            const int slots = static_cast<int>(BattleCtrl::AllSlots().size());
            const int free = view.board.EmptyCount();
            if (free <= options_.removeCellAtFreeSlots && free < slots && view.coins >= view.priceRemoveCell)
                return {Action::Kind::RemoveCell, {}, BestRemoval(view, random)};
        }
        AllPlacements(view, all_);
        values_.clear();
        for (const Placement& p : all_)
            values_.push_back(Value(view, p));
        return {Action::Kind::Place, all_[PickBest(values_, random)], {}};
    }

protected:
    virtual double Value(const GameView& view, const Placement& p) const = 0;

private:
    double BestValue(const GameView& view) const {
        double best = -std::numeric_limits<double>::infinity();
        std::vector<Placement> all;
        AllPlacements(view, all);
        for (const Placement& p : all)
            best = std::max(best, Value(view, p));
        return best;
    }

    Coor BestRemoval(const GameView& view, engine::Random& random) const {
        std::vector<Coor> cells;
        std::vector<double> values;
        for (Coor c : BattleCtrl::AllSlots()) {
            if (!view.board.At(c))
                continue;
            GameView after = view;
            after.board.Set(c, 0);
            cells.push_back(c);
            values.push_back(BestValue(after));
        }
        return cells[PickBest(values, random)];
    }

    BotOptions options_;
    // The move's placements and their values, kept so that their room is made once a game.
    std::vector<Placement> all_;
    std::vector<double> values_;
};

class GreedyBot : public ValueBot {
public:
    using ValueBot::ValueBot;

protected:
    double Value(const GameView& view, const Placement& p) const override {
        SimBoard board = view.board;
        return static_cast<double>(board.Play(p, view.offers[static_cast<std::size_t>(p.block)]).score);
    }
};

class LookaheadBot : public ValueBot {
public:
    using ValueBot::ValueBot;

protected:
    // The move's score, most of the best score the other offered block can make next, and room: free
    // slots, a free pair for a two-cell block, and above all a place for the other block at all.
    double Value(const GameView& view, const Placement& p) const override {
        constexpr double kOtherWeight = 0.9;
        constexpr double kFreeSlot = 1.5;
        constexpr double kFreePair = 4;
        constexpr double kNoRoomForOther = -1000;
        SimBoard board = view.board;
        double value =
            static_cast<double>(board.Play(p, view.offers[static_cast<std::size_t>(p.block)]).score);
        const int other = 1 - p.block;
        const Offer& otherOffer = view.offers[static_cast<std::size_t>(other)];
        const std::vector<Placement> next = board.Placements(other, otherOffer);
        if (next.empty()) {
            value += kNoRoomForOther;
        } else {
            std::int64_t best = 0;
            for (const Placement& q : next) {
                SimBoard after = board;
                best = std::max(best, after.Play(q, otherOffer).score);
            }
            value += kOtherWeight * static_cast<double>(best);
        }
        value += kFreeSlot * board.EmptyCount() + (board.HasFreePair() ? kFreePair : 0);
        return value;
    }
};

}  // namespace

const std::array<std::string, 3>& BotNames() {
    static const std::array<std::string, 3> names{"random", "greedy", "lookahead"};
    return names;
}

std::unique_ptr<Bot> MakeBot(const std::string& name, const BotOptions& options) {
    if (name == "random")
        return std::make_unique<RandomBot>();
    if (name == "greedy")
        return std::make_unique<GreedyBot>(options);
    if (name == "lookahead")
        return std::make_unique<LookaheadBot>(options);
    return nullptr;
}

}  // namespace hexfuse::sim

#pragma once
// The players of the simulator. Each sees a copy of the position and answers with one action; none
// touches the game, and each draws its own choices from its own generator, so the game's random
// numbers are the game's alone.

#include <array>
#include <memory>
#include <string>

#include "platform/Random.h"
#include "sim/SimBoard.h"

namespace hexfuse::sim {

struct GameView {
    SimBoard board;
    std::array<Offer, 2> offers;
    int coins = 0;
    int priceRemoveCell = 0;
    int priceChangeBlocks = 0;
};

struct Action {
    enum class Kind { Place, RemoveCell, ChangeBlocks };
    Kind kind = Kind::Place;
    Placement placement;  // for Place
    Coor cell;            // for RemoveCell
};

struct BotOptions {
    bool useItems = true;
    // The remove-cell item is bought when no more than this many slots are free.
    int removeCellAtFreeSlots = 3;
};

class Bot {
public:
    virtual ~Bot() = default;
    // Called only when some offered block has a placement.
    virtual Action Choose(const GameView& view, engine::Random& random) = 0;
};

// "random", "greedy" or "lookahead"; nullptr for any other name.
std::unique_ptr<Bot> MakeBot(const std::string& name, const BotOptions& options);
// The bots' names, for the command line.
const std::array<std::string, 3>& BotNames();

}  // namespace hexfuse::sim

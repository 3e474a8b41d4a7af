#pragma once
// A stored game one move from its end, for tests that need games to end at will: every slot but the
// centre holds a cell, no two neighbours equal, and the one-cell block offered first fills the centre
// without a merge. Stored as the game stores it, a start restores it.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>

#include "battle/BattleCtrl.h"

namespace hexfuse::testing {

// The centre slot, at world (0, 0).
inline constexpr Coor kLastSlot{2, 2};

// Numbers 1 to 3 on the other 18 slots, each the smallest its numbered neighbours leave free.
inline std::map<std::pair<int, int>, int> NoMergeBoard() {
    std::map<std::pair<int, int>, int> numbers;
    for (Coor c : BattleCtrl::AllSlots()) {
        if (c == kLastSlot)
            continue;
        const auto around = BattleCtrl::GetNeighbourCoors(c);
        int number = 1;
        while (std::any_of(around.begin(), around.end(), [&](Coor n) {
            const auto it = numbers.find({n.Row, n.Col});
            return it != numbers.end() && it->second == number;
        }))
            ++number;
        numbers[{c.Row, c.Col}] = number;
    }
    return numbers;
}

// With the game's score, its highest number and whether its continue is used up already (then the
// game-over screen follows the move at once).
inline std::string LastSlotGame(std::int64_t score, int biggestNumber, bool didUseContinue = true) {
    nlohmann::json board = nlohmann::json::array();
    for (const auto& [slot, number] : NoMergeBoard())
        board.push_back({{"r", slot.first}, {"c", slot.second}, {"n", number}});
    const nlohmann::json game = {
        {"score", score},
        {"didUseContinue", didUseContinue},
        {"priceRemoveCell", 100},
        {"priceChangeBlocks", 100},
        {"biggestNumber", biggestNumber},
        {"windowGenMN", 10},
        {"countForGenList", 0},
        {"listCheckingGenMN", nlohmann::json::array()},
        {"board", board},
        // A 7 next to nothing equal; the two-cell block fits nowhere.
        {"blocks", {{{"id", 0}, {"t", 1}, {"nn", {7}}}, {{"id", 1}, {"t", 2}, {"nn", {5, 6}}}}},
    };
    return game.dump();
}

}  // namespace hexfuse::testing

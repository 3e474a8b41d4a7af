#pragma once
// The balancing values of a game: the weights the offer draws numbers with, the maximum-number check
// list's windows, the items' prices and whether the continue is offered. The game plays with the values
// below; the balancing simulator swaps in variants (sim/SimConfig) to compare them before they ship.

#include <array>

namespace hexfuse {

struct BattleTuning {
    // Weight of each number 1..8 when an offered block's numbers are drawn; only numbers up to the
    // highest reached are drawn at all, and 8 never with weight 0.
    std::array<int, 8> numberWeights{100, 100, 100, 100, 100, 100, 100, 0};
    // The maximum-number check list: its first window, the largest a window grows to, and after how many
    // refills it grows by one.
    int windowGenMN = 10;
    int windowGenMNMax = 15;
    int windowGrowEvery = 4;
    // Whether a true entry of the check list makes the next offered block carry an 8. Off, the list is
    // kept and saved but steers nothing.
    bool maxNumberFromCheckList = false;
    int itemPriceStart = 100;
    int itemPriceFactor = 2;
    bool enableContinue = true;

    // The values in force; the game's own unless something swapped them.
    static const BattleTuning& Current() { return Slot(); }
    static void Use(const BattleTuning& tuning) { Slot() = tuning; }

private:
    static BattleTuning& Slot();
};

inline BattleTuning& BattleTuning::Slot() {
    static BattleTuning tuning;
    return tuning;
}

}  // namespace hexfuse

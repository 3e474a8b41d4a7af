#pragma once
// Runs compared game by game: each game of a variant was played on the same seed as the baseline's game
// of that index, so the difference of each pair leaves out most of what luck does to both, and its
// interval is much narrower than that of two independent runs. Both widths are given.

#include <string>
#include <vector>

#include "platform/Json.h"
#include "sim/SimOutput.h"

namespace hexfuse::sim {

struct PairedDifference {
    std::string metric;
    double baseline = 0;  // the means of the two runs
    double variant = 0;
    Interval difference;  // variant - baseline, with the 95 % interval of the paired differences
    // Half the width of that interval, and of the interval two independent runs of this size would give.
    double pairedHalfWidth = 0;
    double unpairedHalfWidth = 0;
};

struct Comparison {
    std::string baseline;
    std::string variant;
    std::size_t games = 0;
    // The config members whose values differ, as "name: baseline -> variant".
    std::vector<std::string> configChanges;
    std::vector<PairedDifference> differences;
};

// False with `error` when the two runs were not played on the same seeds, game for game.
bool Compare(const RunOutput& baseline, const std::string& baselineName, const RunOutput& variant,
             const std::string& variantName, Comparison& comparison, std::string& error);

std::string ToText(const Comparison& comparison);
engine::JsonValue ToJson(const std::vector<Comparison>& comparisons);
// One row per variant and metric, with a header line.
std::string ToCsv(const std::vector<Comparison>& comparisons);

}  // namespace hexfuse::sim

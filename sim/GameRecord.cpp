/*
 * Turns a game's record into one CSV line and back. The header, ToCsv and ParseCsv each spell out
 * the same fourteen columns in the same order, so a new column has to be added to all three and to
 * the field count. Parsing is strict: a line is taken whole or refused with a reason.
 */
#include "sim/GameRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace hexfuse::sim {
namespace {

// The number must fill the whole field: "12x", an empty field, a leading space and a value too
// large for T all fail.
template <class T>
bool ReadNumber(const std::string& field, T& out) {
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const std::string& CsvHeader() {
    static const std::string header =
        "game,seed,moves,score,biggest_number,merges,longest_chain,explosions,continue_used,coins_earned,"
        "items_used,duration_s,mispredictions,cut_off";
    return header;
}

std::string ToCsv(const GameRecord& r) {
    char duration[32];
    // Rounded to thousandths, so 12.3456 is read back as 12.346 and the parsed record may differ
    // slightly from the one written.
    std::snprintf(duration, sizeof duration, "%.3f", r.durationSeconds);
    return std::to_string(r.game) + "," + std::to_string(r.seed) + "," + std::to_string(r.moves) + "," +
           std::to_string(r.score) + "," + std::to_string(r.biggestNumber) + "," + std::to_string(r.merges) +
           "," + std::to_string(r.longestChain) + "," + std::to_string(r.explosions) + "," +
           (r.continueUsed ? "1" : "0") + "," + std::to_string(r.coinsEarned) + "," +
           std::to_string(r.itemsUsed) + "," + duration + "," + std::to_string(r.mispredictions) + "," +
           (r.cutOff ? "1" : "0");
}

std::optional<GameRecord> ParseCsv(const std::string& line, std::string& error) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        // The last field is added before the loop ends, so an empty line gives one empty field and
        // a trailing comma gives one more.
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Must come before the reads below, which index up to field 13.
    if (fields.size() != 14) {
        error = "has " + std::to_string(fields.size()) + " fields, not 14";
        return std::nullopt;
    }
    GameRecord r;
    int continueUsed = 0;
    int cutOff = 0;
    const bool ok = ReadNumber(fields[0], r.game) && ReadNumber(fields[1], r.seed) &&
                    ReadNumber(fields[2], r.moves) && ReadNumber(fields[3], r.score) &&
                    ReadNumber(fields[4], r.biggestNumber) && ReadNumber(fields[5], r.merges) &&
                    ReadNumber(fields[6], r.longestChain) && ReadNumber(fields[7], r.explosions) &&
                    ReadNumber(fields[8], continueUsed) && ReadNumber(fields[9], r.coinsEarned) &&
                    ReadNumber(fields[10], r.itemsUsed) && ReadNumber(fields[11], r.durationSeconds) &&
                    ReadNumber(fields[12], r.mispredictions) && ReadNumber(fields[13], cutOff);
    const auto isFlag = [](int v) { return v == 0 || v == 1; };
    // Flags are read as integers, so a 2 gets this far and is refused here. The finite check is
    // needed because from_chars accepts "inf" and "nan" for a double.
    if (!ok || !isFlag(continueUsed) || !isFlag(cutOff) || !std::isfinite(r.durationSeconds)) {
        error = "has a field that is not a number of its kind";
        return std::nullopt;
    }
    r.continueUsed = continueUsed == 1;
    r.cutOff = cutOff == 1;
    return r;
}

}  // namespace hexfuse::sim

/*
 * Reduces the games of a run to means, quantiles and shares with 95 % intervals, then renders them
 * as JSON and as text. One pass over the records fills a column per measure and a few counters;
 * columns go to the mean and quantile code, counters to the share code. Rendering only reads the
 * finished Summary, so notes must be added before it. With no records, the empty-input branches
 * return early instead of dividing by zero.
 */
#include "sim/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hexfuse::sim {
namespace {

constexpr double kZ = 1.959963984540054;  // the two-sided 95 % point of the normal distribution

}  // namespace

// The normal interval around the mean, z * sd / sqrt(n) to each side. For 2, 4, 6 the mean is 4,
// the squares sum to 8, sd is 2 and half is 2.26, which gives 1.74 to 6.26.
Interval MeanOf(const std::vector<double>& xs) {
    Interval out;
    if (xs.empty())
        return out;
    double sum = 0;
    for (double x : xs)
        sum += x;
    const double n = static_cast<double>(xs.size());
    const double mean = sum / n;
    double squares = 0;
    for (double x : xs)
        squares += (x - mean) * (x - mean);
    // One value has no spread to estimate and n - 1 would be 0, so the interval shrinks to the
    // mean itself.
    const double sd = xs.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
    const double half = kZ * sd / std::sqrt(n);
    return {mean, mean - half, mean + half};
}

// The sample quantile (the value at rank ceil(n p)) and the distribution-free interval of ranks around it
// from the binomial's normal approximation.
Interval QuantileOf(const std::vector<double>& sorted, double p) {
    // The values must already be in ascending order, as DistributionOf leaves them.
    if (sorted.empty())
        return {};
    const double n = static_cast<double>(sorted.size());
    const auto at = [&](double rank) {
        // Ranks count from 1 and are clamped before the cast: with few games a low rank can fall
        // below 1, and converting a negative double to an unsigned type is undefined.
        const double r = std::clamp(std::ceil(rank), 1.0, n);
        return sorted[static_cast<std::size_t>(r) - 1];
    };
    const double spread = kZ * std::sqrt(n * p * (1 - p));
    // With n = 100 and p = 0.5 the spread is 9.8: the value is at rank 50, the interval runs from
    // rank ceil(40.2) = 41 to ceil(60.8) = 61. For p = 0.99 the upper rank 102 is clamped to 100,
    // the largest value.
    return {at(n * p), at(n * p - spread), at(n * p + spread + 1)};
}

// Takes a copy because the quantiles need sorted values, so the caller's column keeps its order.
Distribution DistributionOf(std::vector<double> xs) {
    Distribution d;
    d.mean = MeanOf(xs);
    std::sort(xs.begin(), xs.end());
    d.p10 = QuantileOf(xs, 0.10);
    d.p50 = QuantileOf(xs, 0.50);
    d.p90 = QuantileOf(xs, 0.90);
    d.p99 = QuantileOf(xs, 0.99);
    return d;
}

Interval ShareOf(std::size_t hits, std::size_t n) {
    if (n == 0)
        return {};
    const double nn = static_cast<double>(n);
    const double p = static_cast<double>(hits) / nn;
    const double z2 = kZ * kZ;
    const double centre = (p + z2 / (2 * nn)) / (1 + z2 / nn);
    const double half = kZ * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / (1 + z2 / nn);
    // The value is the plain share, not the interval's centre; the bounds are held within 0 and 1
    // against rounding.
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

namespace {

engine::JsonValue Json(const Interval& i) {
    engine::JsonValue v = engine::JsonValue::Object();
    v.Set("value", i.value);
    engine::JsonValue ci = engine::JsonValue::Array();
    ci.Append(i.low);
    ci.Append(i.high);
    v.Set("ci95", std::move(ci));
    return v;
}

engine::JsonValue Json(const Distribution& d) {
    engine::JsonValue v = engine::JsonValue::Object();
    v.Set("mean", Json(d.mean));
    v.Set("p10", Json(d.p10));
    v.Set("p50", Json(d.p50));
    v.Set("p90", Json(d.p90));
    v.Set("p99", Json(d.p99));
    return v;
}

// A share as "12.3 % [11.9, 12.7]".
std::string Percent(const Interval& i) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %% [%.3f, %.3f]", 100 * i.value, 100 * i.low, 100 * i.high);
    return text;
}

// A rate a game with four significant digits: rare events keep theirs.
std::string Rate(const Interval& i) {
    char text[96];
    std::snprintf(text, sizeof text, "%.4g a game [%.4g, %.4g]", i.value, i.low, i.high);
    return text;
}

// Fixed widths line the score and moves rows up under each other; the quantiles' intervals appear
// only in the JSON.
std::string Line(const char* name, const Distribution& d) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%-7s mean %9.1f [%.1f, %.1f]   p10 %6.0f  p50 %6.0f  p90 %6.0f  p99 %6.0f\n", name,
                  d.mean.value, d.mean.low, d.mean.high, d.p10.value, d.p50.value, d.p90.value, d.p99.value);
    return text;
}

}  // namespace

Summary Summarize(const std::vector<GameRecord>& records) {
    Summary s;
    s.games = records.size();
    std::vector<double> score, moves, duration, coins, items, explosions, merges;
    std::size_t continued = 0, usingItems = 0;
    for (const GameRecord& r : records) {
        score.push_back(static_cast<double>(r.score));
        moves.push_back(r.moves);
        duration.push_back(r.durationSeconds);
        coins.push_back(r.coinsEarned);
        items.push_back(r.itemsUsed);
        explosions.push_back(r.explosions);
        merges.push_back(r.merges);
        // A condition adds 0 or 1, so this counts games while the columns keep amounts: a game
        // with 3 items adds 3 to `items` but 1 to usingItems.
        continued += r.continueUsed;
        usingItems += r.itemsUsed > 0;
        s.explosions += r.explosions;
        s.gamesWithExplosion += r.explosions > 0;
        s.mispredictions += r.mispredictions;
        s.cutOffGames += r.cutOff;
    }
    s.score = DistributionOf(score);
    s.moves = DistributionOf(moves);
    s.durationSeconds = MeanOf(duration);
    s.coinsPerGame = MeanOf(coins);
    for (int n = 1; n <= 8; ++n) {
        // Counts at least n, not exactly n: a game whose biggest number is 5 counts for 1 to 5, so
        // the shares never rise with n. The share for n lands at index n - 1.
        const auto hits = static_cast<std::size_t>(std::count_if(
            records.begin(), records.end(), [n](const GameRecord& r) { return r.biggestNumber >= n; }));
        s.reaching.push_back(ShareOf(hits, records.size()));
    }
    s.continueShare = ShareOf(continued, records.size());
    s.itemsPerGame = MeanOf(items);
    s.shareUsingItems = ShareOf(usingItems, records.size());
    s.mergesPerGame = MeanOf(merges);
    s.explosionsPerGame = MeanOf(explosions);
    s.shareWithExplosion = ShareOf(s.gamesWithExplosion, records.size());
    return s;
}

// The run's description is stored unchanged under `run`, where ReadOutput looks to learn which
// games the table holds.
engine::JsonValue ToJson(const Summary& s, const engine::JsonValue& run) {
    engine::JsonValue v = engine::JsonValue::Object();
    v.Set("run", run);
    v.Set("games", static_cast<std::int64_t>(s.games));
    v.Set("score", Json(s.score));
    v.Set("moves", Json(s.moves));
    v.Set("durationSeconds", Json(s.durationSeconds));
    v.Set("coinsPerGame", Json(s.coinsPerGame));
    engine::JsonValue reaching = engine::JsonValue::Object();
    for (std::size_t i = 0; i < s.reaching.size(); ++i)
        reaching.Set(std::to_string(i + 1), Json(s.reaching[i]));
    v.Set("shareReaching", std::move(reaching));
    v.Set("continueShare", Json(s.continueShare));
    v.Set("itemsPerGame", Json(s.itemsPerGame));
    v.Set("shareUsingItems", Json(s.shareUsingItems));
    v.Set("mergesPerGame", Json(s.mergesPerGame));
    v.Set("explosions", s.explosions);
    v.Set("gamesWithExplosion", static_cast<std::int64_t>(s.gamesWithExplosion));
    v.Set("shareWithExplosion", Json(s.shareWithExplosion));
    v.Set("explosionsPerGame", Json(s.explosionsPerGame));
    v.Set("mispredictions", s.mispredictions);
    v.Set("cutOffGames", static_cast<std::int64_t>(s.cutOffGames));
    engine::JsonValue notes = engine::JsonValue::Array();
    for (const std::string& note : s.notes)
        notes.Append(note);
    v.Set("notes", std::move(notes));
    return v;
}

std::string ToText(const Summary& s) {
    char text[256];
    std::string out;
    std::snprintf(text, sizeof text, "%zu games\n", s.games);
    out += text;
    out += Line("score", s.score);
    out += Line("moves", s.moves);
    std::snprintf(text, sizeof text, "game time %.1f s a game [%.1f, %.1f]; coins %.1f a game [%.1f, %.1f]\n",
                  s.durationSeconds.value, s.durationSeconds.low, s.durationSeconds.high,
                  s.coinsPerGame.value, s.coinsPerGame.low, s.coinsPerGame.high);
    out += text;
    out += "continue in " + Percent(s.continueShare) + " of games\n";
    out += "reaching";
    // Starts at index 1, so the text leaves out the share reaching 1, which the JSON keeps.
    for (std::size_t i = 1; i < s.reaching.size(); ++i) {
        std::snprintf(text, sizeof text, "  %zu: %.2f %%", i + 1, 100 * s.reaching[i].value);
        out += text;
    }
    out += "\n";
    out += "merges " + Rate(s.mergesPerGame) + "\n";
    std::snprintf(text, sizeof text, "explosions %lld in %zu games (", static_cast<long long>(s.explosions),
                  s.gamesWithExplosion);
    // `text` still holds the part up to the opening bracket, so it must be used before the buffer
    // is filled again.
    out += text + Percent(s.shareWithExplosion) + "), " + Rate(s.explosionsPerGame) + "\n";
    out += "items " + Rate(s.itemsPerGame) + ", used in " + Percent(s.shareUsingItems) + " of games\n";
    for (const std::string& note : s.notes)
        out += "NOTE: " + note + "\n";
    if (s.cutOffGames > 0) {
        std::snprintf(text, sizeof text,
                      "WARNING: %zu of %zu games never ended and were cut off at the step cap (cut_off in "
                      "games.csv); every figure above counts them as they stood\n",
                      s.cutOffGames, s.games);
        out += text;
    }
    if (s.mispredictions > 0) {
        std::snprintf(text, sizeof text,
                      "WARNING: %lld moves scored otherwise than the rules-only board foretold\n",
                      static_cast<long long>(s.mispredictions));
        out += text;
    }
    return out;
}

}  // namespace hexfuse::sim

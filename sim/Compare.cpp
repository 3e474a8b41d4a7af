/*
 * Compares two runs of the simulator metric by metric and writes the results as text, JSON or CSV.
 * Compare first makes sure that the runs pair up by seed, then notes the settings that differ,
 * then turns each game into one number per metric and takes the means, the differences and two
 * interval widths. The three writers only format finished Comparison values. Shares are kept as
 * fractions from 0 to 1, and only ToText turns them into percent.
 */
#include "sim/Compare.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace hexfuse::sim {
namespace {

constexpr double kZ = 1.959963984540054;  // the two-sided 95 % point of the normal distribution

// One figure taken from each game. A yes-or-no question gives 1 or 0, so that its mean over the
// games is the share of games where it holds.
struct Metric {
    std::string name;
    std::function<double(const GameRecord&)> value;
};

// Built once; the order here is the order of the rows in every output.
const std::vector<Metric>& Metrics() {
    static const std::vector<Metric> metrics = [] {
        std::vector<Metric> m = {
            {"score", [](const GameRecord& r) { return static_cast<double>(r.score); }},
            {"moves", [](const GameRecord& r) { return static_cast<double>(r.moves); }},
            {"game seconds", [](const GameRecord& r) { return r.durationSeconds; }},
        };
        // Counts games that got at least this far: a game whose biggest number is 5 adds 1 to the
        // shares for 2 to 5 and 0 to those for 6 to 8. The lambda copies n, as it outlives the
        // loop.
        for (int n = 2; n <= 8; ++n)
            m.push_back({"share reaching " + std::to_string(n),
                         [n](const GameRecord& r) { return r.biggestNumber >= n ? 1.0 : 0.0; }});
        m.push_back({"explosions", [](const GameRecord& r) { return static_cast<double>(r.explosions); }});
        m.push_back({"share exploding", [](const GameRecord& r) { return r.explosions > 0 ? 1.0 : 0.0; }});
        m.push_back({"coins", [](const GameRecord& r) { return static_cast<double>(r.coinsEarned); }});
        m.push_back({"items", [](const GameRecord& r) { return static_cast<double>(r.itemsUsed); }});
        m.push_back({"continue share", [](const GameRecord& r) { return r.continueUsed ? 1.0 : 0.0; }});
        return m;
    }();
    return metrics;
}

// The sample variance, divided by one less than the count: 100 and 200 with mean 150 give 5000.
// Fewer than two values have no spread to estimate, and returning 0 avoids dividing by zero.
double Variance(const std::vector<double>& xs, double mean) {
    if (xs.size() < 2)
        return 0;
    double squares = 0;
    for (double x : xs)
        squares += (x - mean) * (x - mean);
    return squares / static_cast<double>(xs.size() - 1);
}

// Goes by the metric's name, so a new 0-or-1 metric needs "share" in its name to be printed in
// percent, and no other metric may have it.
bool IsShare(const std::string& metric) {
    return metric.find("share") != std::string::npos;
}

}  // namespace

bool Compare(const RunOutput& baseline, const std::string& baselineName, const RunOutput& variant,
             const std::string& variantName, Comparison& c, std::string& error) {
    // Equal sizes are checked first because the loops below index both runs with one counter. On
    // either failure c is left as it was.
    if (baseline.records.size() != variant.records.size()) {
        error = variantName + " has " + std::to_string(variant.records.size()) + " games, " + baselineName +
                " " + std::to_string(baseline.records.size()) + ": a paired comparison needs the same games";
        return false;
    }
    // Seeds must agree at each index; the same seeds in another order are refused too.
    for (std::size_t i = 0; i < baseline.records.size(); ++i) {
        if (baseline.records[i].seed != variant.records[i].seed) {
            error = variantName + " and " + baselineName + " played game " + std::to_string(i) +
                    " on other seeds: run both with the same --seed and --games";
            return false;
        }
    }
    c = {};
    c.baseline = baselineName;
    c.variant = variantName;
    c.games = baseline.records.size();
    const engine::JsonValue& a = baseline.run["config"];
    const engine::JsonValue& b = variant.run["config"];
    for (const std::string& key : b.Keys())
        if (!(a[key] == b[key]))
            c.configChanges.push_back(key + ": " + a[key].Dump() + " -> " + b[key].Dump());
    // These two stand beside "config" in the run's description, not inside it, so the loop above
    // does not meet them.
    for (const char* key : {"bot", "mode"})
        if (!(baseline.run[key] == variant.run[key]))
            c.configChanges.push_back(std::string(key) + ": " + baseline.run[key].Dump() + " -> " +
                                      variant.run[key].Dump());
    const double n = static_cast<double>(c.games);
    for (const Metric& metric : Metrics()) {
        std::vector<double> xs, ys, ds;
        for (std::size_t i = 0; i < c.games; ++i) {
            xs.push_back(metric.value(baseline.records[i]));
            ys.push_back(metric.value(variant.records[i]));
            // Variant minus baseline, so a positive difference means the variant's figure is
            // larger.
            ds.push_back(ys.back() - xs.back());
        }
        PairedDifference d;
        d.metric = metric.name;
        d.baseline = MeanOf(xs).value;
        d.variant = MeanOf(ys).value;
        d.difference = MeanOf(ds);
        // The distance from the mean to the upper end stands for both sides of the interval.
        d.pairedHalfWidth = d.difference.high - d.difference.value;
        // Treats the runs as unrelated, so their variances add. Scores of 100 and 200 against 110
        // and 210 differ by 10 in both pairs, with no spread at all, yet each run's variance is
        // 5000 and this width is 1.96 * sqrt(10000 / 2), about 139. With no games it is 0 rather
        // than a division by zero.
        d.unpairedHalfWidth =
            n > 0 ? kZ * std::sqrt((Variance(xs, d.baseline) + Variance(ys, d.variant)) / n) : 0;
        c.differences.push_back(d);
    }
    return true;
}

std::string ToText(const Comparison& c) {
    std::string out =
        c.variant + " against " + c.baseline + ", " + std::to_string(c.games) + " games paired by seed\n";
    for (const std::string& change : c.configChanges)
        out += "  changed " + change + "\n";
    if (c.configChanges.empty())
        out += "  the same config\n";
    char text[256];
    // Run names are cut to 11 characters to keep the columns aligned; the title line above gives
    // them in full. The widths here must match those of the rows below.
    std::snprintf(text, sizeof text, "  %-18s %11s %11s %11s  %-25s %9s %9s\n", "",
                  c.baseline.substr(0, 11).c_str(), c.variant.substr(0, 11).c_str(), "difference",
                  "[95 % interval, paired]", "paired +-", "unpaired +-");
    out += text;
    for (const PairedDifference& d : c.differences) {
        // Shares in percent, the rest in their own units.
        const double k = IsShare(d.metric) ? 100 : 1;
        const char* unit = IsShare(d.metric) ? " %" : "";
        // Formatted on its own first, so that both ends and the unit can be padded as a single
        // column.
        char interval[64];
        std::snprintf(interval, sizeof interval, "[%+.4g, %+.4g]%s", k * d.difference.low,
                      k * d.difference.high, unit);
        std::snprintf(text, sizeof text, "  %-18s %11.4g %11.4g %+11.4g  %-25s %9.3g %9.3g\n",
                      d.metric.c_str(), k * d.baseline, k * d.variant, k * d.difference.value, interval,
                      k * d.pairedHalfWidth, k * d.unpairedHalfWidth);
        out += text;
    }
    return out;
}

// Unlike the text form, this keeps the numbers unscaled: a share of 25 % is 0.25. The list is
// wrapped in an object under "comparisons".
engine::JsonValue ToJson(const std::vector<Comparison>& comparisons) {
    engine::JsonValue all = engine::JsonValue::Array();
    for (const Comparison& c : comparisons) {
        engine::JsonValue v = engine::JsonValue::Object();
        v.Set("baseline", c.baseline);
        v.Set("variant", c.variant);
        v.Set("games", static_cast<std::int64_t>(c.games));
        engine::JsonValue changes = engine::JsonValue::Array();
        for (const std::string& change : c.configChanges)
            changes.Append(change);
        v.Set("configChanges", std::move(changes));
        engine::JsonValue differences = engine::JsonValue::Array();
        for (const PairedDifference& d : c.differences) {
            engine::JsonValue m = engine::JsonValue::Object();
            m.Set("metric", d.metric);
            m.Set("baseline", d.baseline);
            m.Set("variant", d.variant);
            m.Set("difference", d.difference.value);
            engine::JsonValue ci = engine::JsonValue::Array();
            ci.Append(d.difference.low);
            ci.Append(d.difference.high);
            m.Set("ci95", std::move(ci));
            m.Set("pairedHalfWidth", d.pairedHalfWidth);
            m.Set("unpairedHalfWidth", d.unpairedHalfWidth);
            differences.Append(std::move(m));
        }
        v.Set("differences", std::move(differences));
        all.Append(std::move(v));
    }
    engine::JsonValue doc = engine::JsonValue::Object();
    doc.Set("comparisons", std::move(all));
    return doc;
}

std::string ToCsv(const std::vector<Comparison>& comparisons) {
    std::string out =
        "baseline,variant,games,metric,baseline_mean,variant_mean,difference,low,high,"
        "paired_half_width,unpaired_half_width\n";
    char text[512];
    for (const Comparison& c : comparisons) {
        for (const PairedDifference& d : c.differences) {
            // The values follow the order of the header's eleven columns, so the two must change
            // together. Numbers have up to six significant digits, and shares stay fractions.
            std::snprintf(text, sizeof text, "%s,%s,%zu,%s,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g\n",
                          c.baseline.c_str(), c.variant.c_str(), c.games, d.metric.c_str(), d.baseline,
                          d.variant, d.difference.value, d.difference.low, d.difference.high,
                          d.pairedHalfWidth, d.unpairedHalfWidth);
            out += text;
        }
    }
    return out;
}

}  // namespace hexfuse::sim

/*
 * Declares the `sim` command line and carries out the work behind it: playing a run, playing a
 * range of daily games, comparing runs, joining shards and describing the config. The constructor
 * ties each option to a member, so the arguments must be parsed before Chosen and Run are asked.
 * Run then picks one command; those that play games pass ReadRunOptions first, which turns the
 * text options into the shared `options_`, and then call RunGames. Results go to standard output
 * and, when a folder is given, to files; messages go to standard error. Status 2 means the input
 * was refused, 1 that playing or writing failed.
 */
#include "sim/SimCommand.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "services/DailyGame.h"
#include "sim/Compare.h"
#include "sim/SimOutput.h"
#include "sim/Summary.h"

namespace hexfuse::sim {
namespace {

// Each worker holds a whole game session (some 14 MB); past the cores more workers only queue, and
// thousands of them would exhaust the memory of a big machine.
constexpr int kMostJobs = 256;

// A decimal number from 0 to 2^64 - 1, nothing before or after it.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
    // from_chars skips no leading space, and it must stop exactly at the end: "12x" stops at the x
    // and fails. 18446744073709551616 is one too many for 64 bits and comes back as an error code.
    // `seed` may already be overwritten when the answer is false, as with "12x", so a caller must
    // not use it then.
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, seed);
    return !text.empty() && text[0] != '-' && ec == std::errc() && stop == end;
}

// The description stored beside a run's records. MergeCommand compares it as a whole to decide
// whether two folders belong together, so a setting that changes the games has to be in it, and
// one that does not, like the number of jobs, has to stay out.
engine::JsonValue RunJson(const RunOptions& o, const std::string& bot) {
    engine::JsonValue run = engine::JsonValue::Object();
    run.Set("seed", engine::JsonValue::Unsigned(o.seed));
    // --games is capped at 2^40, so the signed type holds it.
    run.Set("games", static_cast<std::int64_t>(o.games));
    run.Set("bot", bot);
    run.Set("shard", std::to_string(o.shardIndex) + "/" + std::to_string(o.shardCount));
    run.Set("mode", o.mode == FrameMode::Fast ? "fast" : "realtime");
    run.Set("config", ToJson(o.config));
    // Set only for a daily run, so a daily run and a normal one with the same seed never compare
    // as equal.
    if (!o.daily.empty())
        run.Set("daily", o.daily);
    return run;
}

}  // namespace

// CLI11 keeps references to the members bound here and writes to them while parsing, so this
// object must stay where it is until the parse is over. `sim`, `compare` and `merge` bind some of
// the same members: a value lands in the same place whichever of them it was given to.
SimCommand::SimCommand(CLI::App& cli, std::string assetDir) {
    options_.assetDir = std::move(assetDir);
    sim_ =
        cli.add_subcommand("sim", "Balancing simulator: bots play whole games on the real rules, headless");
    sim_->add_option("--games", options_.games, "Games in the whole run")
        ->check(CLI::Range(1ull, 1ull << 40));
    // Read as text and checked by the simulator: CLI11 clamps a number past the range of its type.
    sim_->add_option("--seed", seed_,
                     "Seed of the run, 0 to 18446744073709551615; each game's seed follows from it and its "
                     "index");
    sim_->add_option("--jobs", options_.jobs, "Worker processes (results do not depend on it)")
        ->check(CLI::Range(1, kMostJobs));
    std::vector<std::string> bots(BotNames().begin(), BotNames().end());
    sim_->add_option("--bot", options_.bot, "The player")->check(CLI::IsMember(bots));
    // Read and checked by the simulator itself, so that a bad file gets its own message.
    sim_->add_option("--config", configFile_, "JSON object of tuning values over the game's own");
    sim_->add_option("--out", outDir_, "Folder for games.csv, summary.json and the plots");
    sim_->add_option("--shard", shard_, "I/N: play only share I (from 0) of N of the games");
    // Read as text and checked by the simulator, as --seed.
    sim_->add_option("--daily", options_.daily, "YYYY-MM-DD: every game plays that UTC date's daily game");
    sim_->add_option("--daily-from", dailyFrom_,
                     "YYYY-MM-DD: play the games on each of --days daily games from this date, and report "
                     "the spread of the dates' mean scores");
    // The range keeps 0 out, which lets ReadRunOptions take `days_` == 0 as the option not being
    // given.
    sim_->add_option("--days", days_, "Dates of --daily-from")->check(CLI::Range(1, 36600));
    sim_->add_flag("--realtime", realtime_, "Play at 1/60 s frames through the pointer (slow; for checking)");
    sim_->add_flag("--no-plot", noPlot_, "Write no plots");
    sim_->footer("Members of the --config object, with the game's values:\n" + DescribeConfig());
    config_ = sim_->add_subcommand("config", "Describe the members of a --config file");
    config_->add_flag("--defaults", defaults_,
                      "Print the whole default config as JSON, to edit into a variant");
    compare_ = sim_->add_subcommand(
        "compare", "Compare runs game by game on the same seeds: paired differences with 95 % intervals");
    compare_
        ->add_option("runs", compareRuns_,
                     "Two to six run folders (from --out) or config files to play; the first is the baseline")
        ->required();
    compare_->add_option("--games", options_.games, "Games of each run played from a config file")
        ->check(CLI::Range(1ull, 1ull << 40));
    compare_->add_option("--seed", seed_, "Seed of the runs played from config files");
    compare_->add_option("--jobs", options_.jobs, "Worker processes")->check(CLI::Range(1, kMostJobs));
    compare_->add_option("--bot", options_.bot, "The player of the runs played")->check(CLI::IsMember(bots));
    compare_->add_option("--out", outDir_,
                         "Folder for compare.json, compare.csv, the plots and a folder for each run played");
    compare_->add_flag("--no-plot", noPlot_, "Write no plots");
    merge_ = sim_->add_subcommand("merge", "Join the output folders of a run's shards into one");
    merge_->add_option("dirs", mergeDirs_, "Output folders of the shards")
        ->required()
        ->check(CLI::ExistingDirectory);
    merge_->add_option("--out", outDir_, "Folder for the joined output")->required();
    merge_->add_flag("--no-plot", noPlot_, "Write no plots");
}

// Means something only after the arguments are parsed. The nested commands are reached through
// `sim`, so they count as well.
bool SimCommand::Chosen() const {
    return sim_->parsed();
}

// `config`, `compare` and `merge` are looked at in that order and the first one parsed wins; with
// none of them, plain `sim` plays games.
int SimCommand::Run() {
    if (config_->parsed())
        return ConfigCommand();
    if (compare_->parsed())
        return CompareCommand();
    return merge_->parsed() ? MergeCommand() : RunGamesCommand();
}

int SimCommand::ConfigCommand() {
    std::cout << (defaults_ ? ToJson(SimConfig{}).Dump() + "\n" : DescribeConfig());
    return 0;
}

// Checks run from the single option to the combination: the shard must be parsed before the last
// two checks can use its index and count. Nothing is played or written here, so a refusal leaves
// no trace but its message.
bool SimCommand::ReadRunOptions() {
    // Parsed even when --seed was not given, so the default text of `seed_` has to be a valid
    // number too.
    if (!ParseSeed(seed_, options_.seed)) {
        std::cerr << "hexfuse sim: --seed takes a whole number from 0 to 18446744073709551615, not \""
                  << seed_ << "\"\n";
        return false;
    }
    // ParseShard changes index and count only when it succeeds; without --shard they keep 0 and 1,
    // the whole run.
    if (!shard_.empty() && !ParseShard(shard_, options_.shardIndex, options_.shardCount)) {
        std::cerr << "hexfuse sim: --shard takes I/N with 0 <= I < N, not \"" << shard_ << "\"\n";
        return false;
    }
    if (!options_.daily.empty() && !DailyGame::ParseDate(options_.daily)) {
        std::cerr << "hexfuse sim: --daily takes a date YYYY-MM-DD, not \"" << options_.daily << "\"\n";
        return false;
    }
    if (!dailyFrom_.empty() && !DailyGame::ParseDate(dailyFrom_)) {
        std::cerr << "hexfuse sim: --daily-from takes a date YYYY-MM-DD, not \"" << dailyFrom_ << "\"\n";
        return false;
    }
    // Either option alone is refused. --daily is refused beside them because DailyRangeCommand
    // sets `options_.daily` itself for each date, and --shard because a date's mean is taken over
    // all of its games.
    if ((!dailyFrom_.empty() && (days_ == 0 || !options_.daily.empty() || !shard_.empty())) ||
        (dailyFrom_.empty() && days_ != 0)) {
        std::cerr << "hexfuse sim: --daily-from and --days go together, without --daily or --shard\n";
        return false;
    }
    // More shards than games would leave some with nothing to play: 3 games in 4 shards give shard
    // 0 the range from 3 x 0 / 4 = 0 to 3 x 1 / 4 = 0. ParseShard lets no count below 1 through,
    // so the cast keeps the value.
    if (static_cast<std::uint64_t>(options_.shardCount) > options_.games) {
        std::cerr << "hexfuse sim: --shard " << shard_ << " splits " << options_.games
                  << " games into more shards than games\n";
        return false;
    }
    // The limit is on this shard's share, not on the whole run: 30000000 games as 0/3 give the
    // range 0 to 10000000, which just passes.
    const auto [first, end] = ShardRange(options_.games, options_.shardIndex, options_.shardCount);
    if (end - first > kMostGamesInOneProcess) {
        std::cerr << "hexfuse sim: " << end - first << " games are more than one run keeps ("
                  << kMostGamesInOneProcess
                  << "); play them in shards (--shard I/N) and join them with `hexfuse sim merge`\n";
        return false;
    }
    return true;
}

int SimCommand::RunGamesCommand() {
    if (!ReadRunOptions())
        return 2;
    // Loaded before the branch to the daily range, so that the tuning holds for those games as
    // well.
    if (!configFile_.empty()) {
        std::string error;
        if (!LoadConfig(configFile_, options_.config, error)) {
            std::cerr << "hexfuse sim: --config " << error << "\n";
            return 2;
        }
    }
    if (!dailyFrom_.empty())
        return DailyRangeCommand();
    // Done before the first game, so that an unusable folder is reported at once and not after a
    // long run.
    if (std::string error; !outDir_.empty() && !PrepareOutputFolder(outDir_, error)) {
        std::cerr << "hexfuse sim: " << error << "\n";
        return 2;
    }
    options_.mode = realtime_ ? FrameMode::Realtime : FrameMode::Fast;
    // The bar redraws itself with carriage returns, which only a terminal shows as one line; in a
    // redirected log each redraw would pile up.
    options_.progress = isatty(STDERR_FILENO) == 1;
    const RunResult result = RunGames(options_);
    if (!result.error.empty()) {
        std::cerr << "hexfuse sim: " << result.error << "\n";
        return 1;
    }
    const RunOutput output{RunJson(options_, options_.bot), result.records};
    const Summary summary = SummarizeRun(output);
    std::cout << ToText(summary);
    // Only a warning: the games cut off stay in the records and the summary, and the exit status
    // does not change.
    if (summary.cutOffGames > 0)
        std::cerr << "hexfuse sim: WARNING: " << summary.cutOffGames
                  << " games never ended and were cut off; the tuning lets a game go on without end\n";
    // The floor of 1e-9 s keeps the rate from dividing by zero. Timing is printed but is not part
    // of `output`, as it differs from run to run.
    std::printf("%.2f s, %.0f games/s with %d job(s)\n", result.wallSeconds,
                static_cast<double>(result.records.size()) / std::max(result.wallSeconds, 1e-9),
                options_.jobs);
    std::fflush(stdout);
    if (outDir_.empty())
        return 0;
    std::string error;
    if (!WriteOutput(outDir_, output, error)) {
        std::cerr << "hexfuse sim: " << error << "\n";
        return 1;
    }
    // Drawing is given the folder and not the records, so it has to come after WriteOutput. Its
    // outcome does not affect the exit status.
    if (!noPlot_)
        DrawPlots(options_.assetDir, outDir_);
    return 0;
}

// Plays the whole run once per date with the same run seed, so game i of each date gives the bot
// the same seed and the dates differ by their daily game. The table is collected in memory and
// written at the end: a date that fails ends the command before daily.csv is opened.
int SimCommand::DailyRangeCommand() {
    if (std::string error; !outDir_.empty() && !PrepareOutputFolder(outDir_, error)) {
        std::cerr << "hexfuse sim: " << error << "\n";
        return 2;
    }
    options_.mode = realtime_ ? FrameMode::Realtime : FrameMode::Fast;
    struct DateMean {
        std::string date;
        double mean;
    };
    std::vector<DateMean> means;
    std::ostringstream csv;
    csv << "date,seed,games,mean_score,min_score,max_score,mean_moves\n";
    // ReadRunOptions has already refused a text that is no date, so there is a value to take.
    const DailyGame::Day from = *DailyGame::ParseDate(dailyFrom_);
    double wallSeconds = 0;
    for (int d = 0; d < days_; ++d) {
        // Counted in days, so months and leap years need no care here: 2024-02-28 with d = 2 is
        // 2024-03-01.
        options_.daily = DailyGame::DateText(from + std::chrono::days(d));
        const RunResult result = RunGames(options_);
        if (!result.error.empty()) {
            std::cerr << "hexfuse sim: " << options_.daily << ": " << result.error << "\n";
            return 1;
        }
        wallSeconds += result.wallSeconds;
        double score = 0, moves = 0;
        // There is a first record: --games is at least 1, and no shard is allowed with a range of
        // dates.
        std::int64_t low = result.records.front().score, high = low;
        for (const GameRecord& r : result.records) {
            score += static_cast<double>(r.score);
            moves += r.moves;
            low = std::min(low, r.score);
            high = std::max(high, r.score);
        }
        const double n = static_cast<double>(result.records.size());
        means.push_back({options_.daily, score / n});
        csv << options_.daily << "," << DailyGame::SeedOf(options_.daily) << "," << result.records.size()
            << "," << score / n << "," << low << "," << high << "," << moves / n << "\n";
    }
    std::vector<DateMean> sorted = means;
    // Equal means are ordered by date, which as YYYY-MM-DD text sorts by calendar. Without that,
    // std::sort could leave ties in any order and the dates named beside min and max would be
    // arbitrary.
    std::sort(sorted.begin(), sorted.end(), [](const DateMean& a, const DateMean& b) {
        return a.mean < b.mean || (a.mean == b.mean && a.date < b.date);
    });
    // The nearest rank: a quantile is one date's mean.
    const auto at = [&](double q) -> const DateMean& {
        // Ranks count from 1. With 7 dates, q = 0.25 gives 1.75, rounded up to rank 2, so
        // sorted[1]; q = 0.5 gives 3.5, rank 4, the middle one. The clamp keeps rounding from
        // leaving the list, which holds at least one date.
        const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    };
    double sum = 0, squares = 0;
    for (const DateMean& m : means)
        sum += m.mean;
    const double mean = sum / static_cast<double>(means.size());
    for (const DateMean& m : means)
        squares += (m.mean - mean) * (m.mean - mean);
    // The sample deviation, over n - 1: means of 10 and 14 give squares of 4 + 4 = 8 over 1, so
    // about 2.8. A single date has no spread to estimate and would divide by zero, hence 0.
    const double sd = means.size() > 1 ? std::sqrt(squares / static_cast<double>(means.size() - 1)) : 0;
    std::printf("daily games of %d dates from %s, %llu games each, bot %s\n", days_, dailyFrom_.c_str(),
                static_cast<unsigned long long>(options_.games), options_.bot.c_str());
    std::printf("  mean score of a date: mean %.1f, sd %.1f\n", mean, sd);
    std::printf("  min %.1f (%s)  p10 %.1f  p25 %.1f  p50 %.1f  p75 %.1f  p90 %.1f  max %.1f (%s)\n",
                sorted.front().mean, sorted.front().date.c_str(), at(0.1).mean, at(0.25).mean, at(0.5).mean,
                at(0.75).mean, at(0.9).mean, sorted.back().mean, sorted.back().date.c_str());
    std::printf("%.2f s with %d job(s)\n", wallSeconds, options_.jobs);
    std::fflush(stdout);
    if (outDir_.empty())
        return 0;
    std::ofstream file(std::filesystem::path(outDir_) / "daily.csv", std::ios::binary | std::ios::trunc);
    file << csv.str();
    // Closed before the test, since buffered text may reach the disk only now; a full disk would
    // otherwise go unnoticed.
    file.close();
    if (!file) {
        std::cerr << "hexfuse sim: cannot write daily.csv in " << outDir_ << "\n";
        return 1;
    }
    return 0;
}

// Brings each argument to the same form, a RunOutput: a folder is read back, anything else is
// taken as a config file and played. Configs played here share seed, game count and bot, so game i
// starts from the same seed in each and can be paired.
int SimCommand::CompareCommand() {
    if (compareRuns_.size() < 2 || compareRuns_.size() > 6) {
        std::cerr << "hexfuse sim compare: takes two to six runs, the baseline first\n";
        return 2;
    }
    if (!ReadRunOptions())
        return 2;
    if (std::string error; !outDir_.empty() && !PrepareOutputFolder(outDir_, error)) {
        std::cerr << "hexfuse sim compare: " << error << "\n";
        return 2;
    }
    std::vector<RunOutput> runs;
    std::vector<std::string> names, folders;
    for (const std::string& arg : compareRuns_) {
        const std::filesystem::path path(arg);
        // A path ending in a slash has an empty filename, so "runs/base/" is named by its parent
        // part, "base"; "cfg/fast.json" is named "fast".
        std::string name =
            path.filename().empty() ? path.parent_path().filename().string() : path.stem().string();
        RunOutput run;
        std::string error;
        if (std::filesystem::is_directory(path)) {
            if (!ReadOutput(arg, run, error)) {
                std::cerr << "hexfuse sim compare: " << error << "\n";
                return 2;
            }
            folders.push_back(arg);
        } else {
            // A copy for each run, with the config set back to the defaults, so that no value from
            // one config file carries over into the next.
            RunOptions o = options_;
            o.config = SimConfig{};
            if (!LoadConfig(arg, o.config, error)) {
                std::cerr << "hexfuse sim compare: " << error << "\n";
                return 2;
            }
            o.progress = isatty(STDERR_FILENO) == 1;
            const RunResult result = RunGames(o);
            if (!result.error.empty()) {
                std::cerr << "hexfuse sim compare: " << arg << ": " << result.error << "\n";
                return 1;
            }
            run = {RunJson(o, o.bot), result.records};
            if (!outDir_.empty()) {
                const std::string folder = (std::filesystem::path(outDir_) / name).string();
                if (!WriteOutput(folder, run, error)) {
                    std::cerr << "hexfuse sim compare: " << error << "\n";
                    return 1;
                }
                // `folders` follows the order of `runs`, baseline first. A played run has a folder
                // only with --out, as otherwise nothing of it is on disk.
                folders.push_back(folder);
            }
        }
        if (std::find(names.begin(), names.end(), name) != names.end())
            name += "-" + std::to_string(names.size() + 1);
        names.push_back(name);
        runs.push_back(std::move(run));
    }
    std::vector<Comparison> comparisons;
    // Each later run is set against the first and never against another variant, so three runs
    // give two comparisons. One that fails ends the command before compare.json or compare.csv is
    // written.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        Comparison c;
        std::string error;
        if (!Compare(runs[0], names[0], runs[i], names[i], c, error)) {
            std::cerr << "hexfuse sim compare: " << error << "\n";
            return 2;
        }
        std::cout << ToText(c) << "\n";
        comparisons.push_back(std::move(c));
    }
    std::fflush(stdout);
    if (outDir_.empty())
        return 0;
    const std::filesystem::path out(outDir_);
    std::ofstream json(out / "compare.json", std::ios::binary | std::ios::trunc);
    json << ToJson(comparisons).Dump() << "\n";
    std::ofstream csv(out / "compare.csv", std::ios::binary | std::ios::trunc);
    csv << ToCsv(comparisons);
    // Both are closed before they are tested, so that an error in the last flush is seen as well.
    json.close();
    csv.close();
    if (!json || !csv) {
        std::cerr << "hexfuse sim compare: cannot write compare.json and compare.csv in " << outDir_ << "\n";
        return 1;
    }
    if (!noPlot_ && folders.size() == runs.size())
        DrawPlots(options_.assetDir, folders, (out / "plots").string());
    return 0;
}

int SimCommand::MergeCommand() {
    if (std::string error; !PrepareOutputFolder(outDir_, error)) {
        std::cerr << "hexfuse sim merge: " << error << "\n";
        return 2;
    }
    RunOutput joined;
    for (const std::string& dir : mergeDirs_) {
        RunOutput part;
        std::string error;
        if (!ReadOutput(dir, part, error)) {
            std::cerr << "hexfuse sim merge: " << error << "\n";
            return 2;
        }
        engine::JsonValue run = part.run;
        // Shards of one run differ in this member alone: "0/4" and "3/4" both become "0/1", and
        // the comparison below then covers all the rest. The joined output also keeps this value.
        run.Set("shard", "0/1");
        // The first folder sets the run that the others have to match.
        if (joined.run.IsNull()) {
            joined.run = run;
        } else if (!(run == joined.run)) {
            std::cerr << "hexfuse sim merge: " << dir
                      << " is a shard of another run (seed, games, bot, mode or config differ)\n";
            return 2;
        }
        // Tested before the records are appended, so `joined` never grows past the limit.
        if (joined.records.size() + part.records.size() > kMostGamesInOneProcess) {
            std::cerr << "hexfuse sim merge: more than the " << kMostGamesInOneProcess
                      << " games one process holds; join fewer shards\n";
            return 2;
        }
        joined.records.insert(joined.records.end(), part.records.begin(), part.records.end());
    }
    // The folders may be named in any order. Sorting by game restores the run's order and puts
    // equal indices side by side, which the check for duplicates below relies on.
    std::sort(joined.records.begin(), joined.records.end(),
              [](const GameRecord& a, const GameRecord& b) { return a.game < b.game; });
    // Catches a folder given twice, and also shards of different splits that overlap: of 8 games,
    // 0/2 holds 0 to 3 and 0/4 holds 0 and 1. Counting such games twice would skew the summary.
    for (std::size_t i = 1; i < joined.records.size(); ++i) {
        if (joined.records[i].game == joined.records[i - 1].game) {
            std::cerr << "hexfuse sim merge: game " << joined.records[i].game
                      << " is in more than one folder\n";
            return 2;
        }
    }
    // The count of the whole run, not of the folders given. A partial join is allowed and still
    // written, with the warning as the only sign.
    const std::uint64_t games = joined.run["games"].AsUnsigned();
    if (joined.records.size() != games)
        std::cerr << "hexfuse sim merge: warning: " << joined.records.size() << " of the run's " << games
                  << " games are here; the summary covers those\n";
    std::cout << ToText(SummarizeRun(joined));
    std::string error;
    if (!WriteOutput(outDir_, joined, error)) {
        std::cerr << "hexfuse sim merge: " << error << "\n";
        return 1;
    }
    if (!noPlot_)
        DrawPlots(options_.assetDir, outDir_);
    return 0;
}

}  // namespace hexfuse::sim

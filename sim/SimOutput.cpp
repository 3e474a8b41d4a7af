/*
 * Turns the records of a run into a folder with a CSV table and a JSON summary, and reads such a
 * folder back under strict checks. Writing works the summary out from the records, while reading
 * takes the run's description from the JSON, derives from it which games the table must hold, and
 * only then parses the rows. Both report failure as false with a sentence in `error`. The plots
 * come from a script run as a child process, whose failures go to stderr.
 */
#include "sim/SimOutput.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/services/BoundedFileRead.h"
#include "sim/Runner.h"
#include "sim/SimConfig.h"

extern char** environ;

namespace hexfuse::sim {
namespace {

constexpr std::size_t kLargestSummary = 1 << 20;
// Longer than any row ToCsv writes: fourteen numbers of at most 20 digits and their commas.
constexpr std::size_t kLongestRow = 320;

// Installed beside the art in PREFIX/share/hexfuse; in the build tree's data folder, a link to scripts/plot.
std::string PlotScript(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "plot").string();
}

}  // namespace

Summary SummarizeRun(const RunOutput& output) {
    Summary summary = Summarize(output.records);
    SimConfig config;
    std::string error;
    // A config that cannot be read back costs only the notes, not the summary.
    if (!ReadConfig(output.run["config"], config, error))
        return summary;
    // Coins earned arrive only at game over and every game starts from startCoins.
    const bool buysItems = output.run["bot"].AsString() != "random" && config.bot.useItems;
    // Strictly less, because the exact price is enough: 100 coins for an item at 100 give no note,
    // while 99 coins and no item used in any game do.
    if (buysItems && config.startCoins < config.tuning.itemPriceStart && summary.itemsPerGame.value == 0)
        summary.notes.push_back("the bots could use items but never had the coins: every game starts with " +
                                std::to_string(config.startCoins) + " coins (startCoins), an item costs " +
                                std::to_string(config.tuning.itemPriceStart) +
                                " (itemPriceStart) and coins arrive only at game over, so no item setting "
                                "changes these games");
    return summary;
}

bool PrepareOutputFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "--out " + dir + " is not a folder and cannot be made one" + (ec ? ": " + ec.message() : "");
        return false;
    }
    // An existing folder passes the test above even when it is read-only, so write permission is
    // asked for separately.
    if (access(dir.c_str(), W_OK) != 0) {
        error = "--out " + dir + ": cannot write there: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteOutput(const std::string& dir, const RunOutput& output, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder " + dir + ": " + ec.message();
        return false;
    }
    const std::filesystem::path folder(dir);
    std::ofstream csv(folder / "games.csv", std::ios::binary | std::ios::trunc);
    csv << CsvHeader() << "\n";
    for (const GameRecord& r : output.records)
        csv << ToCsv(r) << "\n";
    csv.close();
    std::ofstream json(folder / "summary.json", std::ios::binary | std::ios::trunc);
    json << ToJson(SummarizeRun(output), output.run).Dump() << "\n";
    json.close();
    // Stream errors stick, so this one test covers opening, each write and, since both files were
    // closed first, the last flush of the buffers.
    if (!csv || !json) {
        error = "cannot write games.csv and summary.json in " + dir;
        return false;
    }
    return true;
}

// Rows are appended to output.records, so it must come in empty or the count at the end will not
// match. On false, output may already hold the run and some rows.
bool ReadOutput(const std::string& dir, RunOutput& output, std::string& error) {
    const std::filesystem::path folder(dir);
    const engine::BoundedFileRead summary =
        engine::ReadBoundedRegularFile(folder / "summary.json", kLargestSummary);
    if (summary.status != engine::BoundedFileRead::Status::Read) {
        error = (folder / "summary.json").string() + ": " +
                (summary.problem.empty() ? "missing" : summary.problem);
        return false;
    }
    const engine::JsonValue::ParseResult parsed = engine::JsonValue::Parse(summary.text);
    if (!parsed.ok || !parsed.value["run"].IsObject()) {
        error = (folder / "summary.json").string() + ": not a summary of a run";
        return false;
    }
    output.run = parsed.value["run"];
    const std::uint64_t games = output.run["games"].AsUnsigned();
    int index = 0, count = 0;
    if (games == 0 || !ParseShard(output.run["shard"].AsString(), index, count)) {
        error = (folder / "summary.json").string() + ": does not say which games its run played";
        return false;
    }
    // The range is half open: first 100 and end 200 mean 100 games, numbered 100 to 199.
    const auto [first, end] = ShardRange(games, index, count);
    const std::string table = (folder / "games.csv").string();
    if (end - first > kMostGamesInOneProcess) {
        error = table + ": " + std::to_string(end - first) + " games, more than the " +
                std::to_string(kMostGamesInOneProcess) + " one process holds";
        return false;
    }
    // The one extra row length leaves room for the header's line end: 100 games allow 101 * 320 =
    // 32320 plus the header's own length.
    const engine::BoundedFileRead csv = engine::ReadBoundedRegularFile(
        folder / "games.csv", (end - first + 1) * kLongestRow + CsvHeader().size());
    if (csv.status != engine::BoundedFileRead::Status::Read) {
        error = table + ": " + (csv.problem.empty() ? "missing" : csv.problem);
        return false;
    }
    std::size_t at = 0;
    // Gives the next line without its line end and moves `at` past it. A last line with no line
    // end still counts, since the failed search is cut to the text's size, and a final line end
    // adds no empty line.
    const auto nextLine = [&](std::string& line) {
        if (at >= csv.text.size())
            return false;
        const std::size_t nl = std::min(csv.text.find('\n', at), csv.text.size());
        line.assign(csv.text, at, nl - at);
        at = nl + 1;
        return true;
    };
    std::string line;
    if (!nextLine(line) || line != CsvHeader()) {
        error = table + ": does not start with the table's header";
        return false;
    }
    for (long number = 2; nextLine(line); ++number) {
        std::string why;
        const std::optional<GameRecord> r = ParseCsv(line, why);
        if (r && (r->game < first || r->game >= end))
            why = "game " + std::to_string(r->game) + " is not one of the games " + std::to_string(first) +
                  " to " + std::to_string(end - 1) + " that the run played here";
        // Covers both a row that did not parse and one outside the range. The dereference below
        // counts on ParseCsv filling `why` whenever it returns nothing.
        if (!why.empty()) {
            error = table + " line " + std::to_string(number) + ": " + why;
            return false;
        }
        output.records.push_back(*r);
    }
    // A table that stops early at the end of a row parses without complaint; only the count shows
    // it.
    if (output.records.size() != end - first) {
        error = table + ": " + std::to_string(output.records.size()) + " rows for the " +
                std::to_string(end - first) + " games the run played here";
        return false;
    }
    return true;
}

bool DrawPlots(const std::string& dataDir, const std::string& dir) {
    return DrawPlots(dataDir, {dir}, "");
}

bool DrawPlots(const std::string& dataDir, const std::vector<std::string>& dirs, const std::string& out) {
    const std::string script = PlotScript(dataDir);
    if (!std::filesystem::exists(script)) {
        std::cerr << "hexfuse sim: no plots: " << script << " is missing\n";
        return false;
    }
    // An argument vector, no shell: the folder name is passed as it is.
    std::vector<std::string> args{script};
    args.insert(args.end(), dirs.begin(), dirs.end());
    if (!out.empty()) {
        args.push_back("--out");
        args.push_back(out);
    }
    // posix_spawn wants an array of char pointers ended by a null. These point into the strings of
    // `args`, which must not change or grow until the call is done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so `e` and not errno is what strerror gets.
    if (const int e = posix_spawn(&pid, script.c_str(), nullptr, nullptr, argv.data(), environ); e != 0) {
        std::cerr << "hexfuse sim: no plots: cannot run " << script << ": " << std::strerror(e) << "\n";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the script is still running, so the wait is taken up
    // again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "hexfuse sim: no plots: " << script << " failed\n";
        return false;
    }
    return true;
}

}  // namespace hexfuse::sim

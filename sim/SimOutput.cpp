#include "sim/SimOutput.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/services/BoundedFileRead.h"
#include "sim/Summary.h"

extern char** environ;

namespace hexfuse::sim {
namespace {

constexpr std::size_t kLargestSummary = 1 << 20;

// Installed beside the art in PREFIX/share/hexfuse; in the build tree's data folder, a link to scripts/plot.
std::string PlotScript(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "plot").string();
}

}  // namespace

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
    json << ToJson(Summarize(output.records), output.run).Dump() << "\n";
    json.close();
    if (!csv || !json) {
        error = "cannot write games.csv and summary.json in " + dir;
        return false;
    }
    return true;
}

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
    std::ifstream csv(folder / "games.csv", std::ios::binary);
    if (!csv) {
        error = (folder / "games.csv").string() + ": cannot be read";
        return false;
    }
    std::string line;
    if (!std::getline(csv, line) || line != CsvHeader()) {
        error = (folder / "games.csv").string() + ": does not start with the table's header";
        return false;
    }
    for (long number = 2; std::getline(csv, line); ++number) {
        std::string why;
        const std::optional<GameRecord> r = ParseCsv(line, why);
        if (!r) {
            error = (folder / "games.csv").string() + " line " + std::to_string(number) + ": " + why;
            return false;
        }
        output.records.push_back(*r);
    }
    return true;
}

bool DrawPlots(const std::string& dataDir, const std::string& dir) {
    const std::string script = PlotScript(dataDir);
    if (!std::filesystem::exists(script)) {
        std::cerr << "hexfuse sim: no plots: " << script << " is missing\n";
        return false;
    }
    // An argument vector, no shell: the folder name is passed as it is.
    std::vector<std::string> args{script, dir};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (const int e = posix_spawn(&pid, script.c_str(), nullptr, nullptr, argv.data(), environ); e != 0) {
        std::cerr << "hexfuse sim: no plots: cannot run " << script << ": " << std::strerror(e) << "\n";
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "hexfuse sim: no plots: " << script << " failed\n";
        return false;
    }
    return true;
}

}  // namespace hexfuse::sim

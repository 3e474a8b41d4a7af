// A run gives the same table however it is split: one process or many, one machine or shards joined by
// `hexfuse sim merge`, byte for byte; and a bad config file is a message and exit status 2.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "sim/Runner.h"
#include "sim/Summary.h"
#include "tests/support/DriverProcess.h"

namespace hexfuse::sim {
namespace {

namespace fs = std::filesystem;

// Base options of the runs made inside the test process. The seed is fixed, so two runs with the
// same settings differ only in their number of jobs.
RunOptions Options(int jobs) {
    RunOptions o;
    o.games = 24;
    o.seed = 77;
    o.jobs = jobs;
    o.bot = "greedy";
    o.assetDir = HEXFUSE_ASSET_DIR;
    return o;
}

// Compares whole records, not totals, so a game that moved to another place in the list fails as
// well as one that played differently.
TEST(SimRunTest, RecordsDoNotDependOnJobsOrShards) {
    const RunResult one = RunGames(Options(1));
    ASSERT_EQ(one.error, "");
    // 24 games do not divide evenly among 5 jobs, so the order of the records cannot rest on equal
    // shares.
    const RunResult many = RunGames(Options(5));
    ASSERT_EQ(many.error, "");
    EXPECT_EQ(one.records, many.records);
    // The shards are joined in index order with no sorting, so this holds only if each shard
    // covers a run of consecutive games: 8 for each of the three.
    std::vector<GameRecord> joined;
    for (int shard = 0; shard < 3; ++shard) {
        RunOptions o = Options(2);
        o.shardIndex = shard;
        o.shardCount = 3;
        const RunResult part = RunGames(o);
        ASSERT_EQ(part.error, "");
        joined.insert(joined.end(), part.records.begin(), part.records.end());
    }
    EXPECT_EQ(one.records, joined);
    for (std::size_t i = 0; i < one.records.size(); ++i) {
        // A shard's records must carry the game's number within the whole run and the seed derived
        // from it. Were they counted from 0 in each shard, the joined list would repeat 0 to 7.
        EXPECT_EQ(one.records[i].game, i);
        EXPECT_EQ(one.records[i].seed, GameSeed(77, i));
        EXPECT_EQ(one.records[i].mispredictions, 0);
    }
}

// The log is shared by the whole process, so a run that changes what it keeps must restore that,
// or later code in the same process would miss its info lines.
TEST(SimRunTest, ARunKeepsNoBoardDumpsAndPutsTheLogBackAfter) {
    RunOptions o = Options(1);
    o.games = 2;
    engine::Log::Clear();
    ASSERT_TRUE(RunGames(o).error.empty());
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Info, "Place:"));
    EXPECT_TRUE(engine::Log::InfoKept());
}

TEST(SimRunTest, AGameStoppedAtTheStepCapIsMarkedCountedAndWarnedOf) {
    // One game object plays the same seed twice, first to its end and then under the cap, so the
    // cap alone accounts for the difference between the two records.
    SimGame game(HEXFUSE_ASSET_DIR, SimConfig{});
    const std::unique_ptr<Bot> bot = MakeBot("greedy", BotOptions{});
    const GameRecord finished = game.Play(*bot, 3);
    game.CapSteps(10);
    const GameRecord cut = game.Play(*bot, 3);
    EXPECT_FALSE(finished.cutOff);
    EXPECT_TRUE(cut.cutOff);
    EXPECT_LE(cut.moves, 10);
    std::string why;
    // The mark has to survive the trip through a CSV row, because merge builds its records from
    // such rows.
    const std::optional<GameRecord> row = ParseCsv(ToCsv(cut), why);
    ASSERT_TRUE(row) << why;
    EXPECT_TRUE(row->cutOff);
    // One finished and one cut game give the "1 of 2" of the warning. The finished game summarized
    // alone must give no warning at all.
    const Summary summary = Summarize({finished, cut});
    EXPECT_EQ(summary.cutOffGames, 1u);
    EXPECT_NE(ToText(summary).find("WARNING: 1 of 2 games never ended"), std::string::npos)
        << ToText(summary);
    EXPECT_EQ(ToText(Summarize({finished})).find("WARNING"), std::string::npos);
}

// Numbers reach the board from the offer as well as from merges: with the check list an 8 is offered
// and explodes where it lands, and such a game has reached 8.
TEST(SimRunTest, AnOfferedEightCountsAsReached) {
    RunOptions o = Options(1);
    o.games = 40;
    o.config.tuning.maxNumberFromCheckList = true;
    const RunResult run = RunGames(o);
    ASSERT_EQ(run.error, "");
    // Counts the games that the check inside the loop applies to. Without the final expectation
    // the test would pass on a run in which nothing exploded.
    int exploded = 0;
    for (const GameRecord& r : run.records) {
        if (r.explosions == 0)
            continue;
        ++exploded;
        EXPECT_EQ(r.biggestNumber, 8) << "game " << r.game;
    }
    EXPECT_GT(exploded, 0);
}

// Rare events keep their counts and enough digits to compare runs by.
TEST(SimRunTest, RareExplosionsAreCountedWithTheirShareAndRate) {
    std::vector<GameRecord> records(2000);
    // Marks games 0, 300, 600, 900, 1200 and 1500, one explosion each, so 6 of 2000 games is a
    // share of 0.003.
    for (std::size_t i = 0; i < 6; ++i)
        records[i * 300].explosions = 1;
    const Summary s = Summarize(records);
    EXPECT_EQ(s.explosions, 6);
    EXPECT_DOUBLE_EQ(s.shareWithExplosion.value, 0.003);
    EXPECT_LT(s.shareWithExplosion.low, 0.003);
    EXPECT_GT(s.shareWithExplosion.high, 0.003);
    const std::string text = ToText(s);
    // The bounds are those of a 95 % Wilson interval for 6 in 2000. It is not symmetric: it
    // reaches 0.162 below the share of 0.300 % and 0.353 above it, and so stays above zero even
    // for rare events.
    EXPECT_NE(text.find("explosions 6 in 6 games (0.300 % [0.138, 0.653])"), std::string::npos) << text;
    // Two decimals would round this rate to 0.00, hence the third digit.
    EXPECT_NE(text.find("0.003 a game"), std::string::npos) << text;
}

// A chance of watching a video models a share of players: about that share of games continue, and the
// games before the decision are the same.
TEST(SimRunTest, AVideoChanceIsTheShareOfGamesThatWatch) {
    // The two chances given to the run and the band in which the measured share must lie.
    struct Row {
        double continueChance;
        double gameOverChance;
        double low, high;  // of the share of games that continue
    };
    // Chances of 1 and 0 must be met exactly. For 0.7 over 120 games the standard deviation is
    // about 0.04, so the band of 0.1 on either side leaves room for chance, and the default seed
    // keeps the outcome the same on repeated runs.
    const std::vector<Row> rows = {{1, 1, 1, 1}, {0.7, 1, 0.6, 0.8}, {0, 0.5, 0, 0}};
    RunOptions o = Options(4);
    o.games = 120;
    // The run with the default chances is the reference that the varied runs are compared with,
    // game by game.
    const RunResult all = RunGames(o);
    ASSERT_EQ(all.error, "");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.continueChance);
        o.config.watchContinueVideoChance = row.continueChance;
        o.config.watchGameOverVideoChance = row.gameOverChance;
        const RunResult run = RunGames(o);
        ASSERT_EQ(run.error, "");
        const Summary s = Summarize(run.records);
        EXPECT_GE(s.continueShare.value, row.low);
        EXPECT_LE(s.continueShare.value, row.high);
        for (std::size_t i = 0; i < run.records.size(); ++i) {
            // A game that lost its continue stops at the decision, while the reference game played
            // on from there. If the draw for the video disturbed the numbers before the decision,
            // such a game could run longer than its reference.
            if (!run.records[i].continueUsed && all.records[i].continueUsed) {
                EXPECT_LE(run.records[i].moves, all.records[i].moves) << "game " << i;
            }
        }
        // This applies to the last row, where no game continues and about half of the game-over
        // videos are skipped, so the mean coins must fall.
        if (row.gameOverChance < 1) {
            EXPECT_LT(s.coinsPerGame.value, Summarize(all.records).coinsPerGame.value);
        }
    }
}

// Walks the half-open ranges in shard order. Each must start where the one before it ended, which
// rules out both gaps and overlaps, and the last must end at the number of games. With 1 game and
// 4 shards, three ranges have to be empty.
TEST(SimRunTest, ShardsCoverTheGamesOnce) {
    for (std::uint64_t games : {1ull, 7ull, 100ull}) {
        std::uint64_t next = 0;
        for (int i = 0; i < 4; ++i) {
            const auto [first, end] = ShardRange(games, i, 4);
            EXPECT_EQ(first, next);
            next = end;
        }
        EXPECT_EQ(next, games);
    }
}

// Reads in binary mode, so that comparisons of two files are byte for byte. A file that cannot be
// opened gives an empty string and no error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the command as a separate process, with a folder of its own for each test. The process id
// in the folder's name keeps test processes that run at the same time apart.
class SimCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hexfuse-sim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(getpid()));
        // Leftovers of an earlier process with the same id would otherwise be taken for this
        // test's output.
        fs::remove_all(dir);
        // The names of parameterized tests contain a slash, so the path can be more than one
        // folder deep and a plain create_directory would not do.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Puts the subcommand's name in front of the arguments and returns the exit status with the
    // text of both output streams.
    testing::DriverProcess::Ended Sim(std::vector<std::string> args) {
        args.insert(args.begin(), "sim");
        return hexfuse::testing::RunScript(args, "");
    }

    fs::path dir;
};

// Plays the same 30 games four ways and holds the files of the single-job run as the reference for
// the others.
TEST_F(SimCommandTest, SameCsvWithOneJobAllJobsAndMergedShards) {
    const std::vector<std::string> run{"--games", "30", "--seed", "9", "--bot", "random", "--no-plot"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = run;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const auto one = Sim(with({"--out", (dir / "one").string()}));
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.err.find("warning"), std::string::npos) << "a healthy run warns of nothing:\n" << one.err;
    ASSERT_EQ(Sim(with({"--jobs", "4", "--out", (dir / "all").string()})).status, 0);
    ASSERT_EQ(Sim(with({"--shard", "0/2", "--out", (dir / "s0").string()})).status, 0);
    ASSERT_EQ(Sim(with({"--shard", "1/2", "--jobs", "3", "--out", (dir / "s1").string()})).status, 0);
    // The shards are named in reverse order, so merge has to put the games in order itself.
    const auto merged = Sim({"merge", (dir / "s1").string(), (dir / "s0").string(), "--out",
                             (dir / "merged").string(), "--no-plot"});
    ASSERT_EQ(merged.status, 0) << merged.err;

    const std::string csv = Read(dir / "one" / "games.csv");
    // One header line and 30 games, each ended by a newline.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 31);
    for (const char* other : {"all", "merged"}) {
        EXPECT_EQ(Read(dir / other / "games.csv"), csv) << other;
        // Equal summaries also mean that the file may not mention the number of jobs or the shard,
        // since those differ between the runs.
        EXPECT_EQ(Read(dir / other / "summary.json"), Read(dir / "one" / "summary.json")) << other;
    }
    const std::string summary = Read(dir / "one" / "summary.json");
    // Checks that the members are present, not their values, so that an empty summary cannot pass
    // the comparison above.
    for (const char* member : {"\"score\"", "\"p99\"", "\"ci95\"", "\"shareReaching\"", "\"coinsPerGame\""})
        EXPECT_NE(summary.find(member), std::string::npos) << member;
}

// The two shards fit each other in index, count and games, and differ only in their seed. Merge
// therefore has to compare the settings stored with each run, not just check that the shards add
// up.
TEST_F(SimCommandTest, MergeRefusesShardsOfAnotherRun) {
    ASSERT_EQ(
        Sim({"--games", "4", "--seed", "1", "--shard", "0/2", "--no-plot", "--out", (dir / "a").string()})
            .status,
        0);
    ASSERT_EQ(
        Sim({"--games", "4", "--seed", "2", "--shard", "1/2", "--no-plot", "--out", (dir / "b").string()})
            .status,
        0);
    const auto merged = Sim(
        {"merge", (dir / "a").string(), (dir / "b").string(), "--out", (dir / "m").string(), "--no-plot"});
    EXPECT_EQ(merged.status, 2);
    EXPECT_NE(merged.err.find("another run"), std::string::npos) << merged.err;
}

TEST_F(SimCommandTest, RunWritesPlotsOfOneRunAndOfTwoSideBySide) {
    const fs::path variant = dir / "variant.json";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the command reads it.
    std::ofstream(variant)
        << R"({"enableContinue": false, "numberWeights": [100, 100, 100, 100, 50, 50, 50, 0]})";
    // Without --no-plot the run draws its own plots, into the folder checked below.
    ASSERT_EQ(Sim({"--games", "20", "--out", (dir / "base").string()}).status, 0);
    ASSERT_EQ(
        Sim({"--games", "20", "--config", variant.string(), "--no-plot", "--out", (dir / "variant").string()})
            .status,
        0);
    const std::string plot = std::string(HEXFUSE_SOURCE_DIR) + "/scripts/plot";
    // The folders are quoted for the shell, in case the temporary path contains a space. Standard
    // output is dropped, so the exit status is what tells success.
    const std::string command = plot + " '" + (dir / "base").string() + "' '" + (dir / "variant").string() +
                                "' --out '" + (dir / "compare").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const fs::path& folder : {dir / "base" / "plots", dir / "compare"}) {
        for (const char* name : {"score", "length", "biggest"}) {
            // A PNG file starts with one non-ASCII byte followed by the letters PNG, hence the
            // offset of 1.
            EXPECT_EQ(Read(folder / (std::string(name) + ".png")).substr(1, 3), "PNG")
                << folder << " " << name;
            EXPECT_NE(Read(folder / (std::string(name) + ".svg")).find("<svg"), std::string::npos)
                << folder << " " << name;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "variant" / "plots")) << "--no-plot";
    std::istringstream rows(Read(dir / "variant" / "games.csv"));
    std::string line;
    // Skips the header, which is not a game.
    std::getline(rows, line);
    int games = 0;
    for (std::string why; std::getline(rows, line); ++games) {
        const std::optional<GameRecord> r = ParseCsv(line, why);
        ASSERT_TRUE(r) << why;
        EXPECT_FALSE(r->continueUsed) << "the variant offers no continue";
    }
    EXPECT_EQ(games, 20);
}

// Every option value the command takes works; any other is a message and exit status 2 before a game
// is played.
struct BadOptions {
    const char* name;
    std::vector<std::string> args;  // "FILE" stands for a regular file
    const char* message;
};

class SimBadOptionsTest : public SimCommandTest, public ::testing::WithParamInterface<BadOptions> {};

// The table gives the arguments and a part of the message expected. Checking the output stream as
// well as the status shows that the refusal came before any result was printed.
TEST_P(SimBadOptionsTest, AreRefusedBeforeAnyGame) {
    const fs::path file = dir / "file";
    std::ofstream(file) << "x";
    std::vector<std::string> args = GetParam().args;
    // The table is built before the test's folder exists, so it cannot hold the real path and
    // carries a placeholder.
    for (std::string& a : args)
        if (a == "FILE")
            a = file.string();
    args.push_back("--no-plot");
    const auto ended = Sim(args);
    EXPECT_EQ(ended.status, 2);
    EXPECT_NE(ended.err.find(GetParam().message), std::string::npos) << ended.err;
    EXPECT_EQ(ended.out, "") << "no game is played";
}

// The first seed is 2 to the power of 64, one more than 64 bits can hold. 99999999999 does not fit
// a 32-bit int, and February 2027 has 28 days. The last rows give one of two options that need
// each other, or two that exclude each other.
INSTANTIATE_TEST_SUITE_P(
    Options, SimBadOptionsTest,
    ::testing::Values(
        BadOptions{"seedPastItsRange", {"--games", "2", "--seed", "18446744073709551616"}, "--seed takes"},
        BadOptions{"negativeSeed", {"--games", "2", "--seed", "-1"}, "--seed takes"},
        BadOptions{"shardPastAnInt", {"--games", "2", "--shard", "0/99999999999"}, "--shard takes"},
        BadOptions{"moreShardsThanGames", {"--games", "2", "--shard", "0/3"}, "more shards than games"},
        BadOptions{"moreGamesThanOneRunKeeps", {"--games", "1000000000000"}, "play them in shards"},
        BadOptions{"noGames", {"--games", "0"}, "--games"},
        BadOptions{"moreJobsThanMemoryHolds", {"--games", "2", "--jobs", "257"}, "--jobs"},
        BadOptions{"outIsAFile", {"--games", "2", "--out", "FILE"}, "is not a folder"},
        BadOptions{"dailyNoDate", {"--games", "2", "--daily", "2027-02-30"}, "--daily takes a date"},
        BadOptions{"dailyFromNoDate",
                   {"--games", "2", "--daily-from", "1.1.2027", "--days", "2"},
                   "--daily-from takes a date"},
        BadOptions{"dailyFromWithoutDays", {"--games", "2", "--daily-from", "2027-01-01"}, "go together"},
        BadOptions{"daysWithoutDailyFrom", {"--games", "2", "--days", "3"}, "go together"},
        BadOptions{"dailyAndDailyFrom",
                   {"--games", "2", "--daily", "2027-01-01", "--daily-from", "2027-01-01", "--days", "2"},
                   "go together"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest 64-bit value must be taken and written back digit for digit. A double would round it
// to 18446744073709551616, so a summary that passed the seed through one would fail here.
TEST_F(SimCommandTest, SeedsUseTheirWholeRange) {
    const auto ended =
        Sim({"--games", "2", "--seed", "18446744073709551615", "--no-plot", "--out", dir.string()});
    ASSERT_EQ(ended.status, 0) << ended.err;
    EXPECT_NE(Read(dir / "summary.json").find("\"seed\":18446744073709551615"), std::string::npos);
    // The leading newline ties the match to the start of a row: game 0, then its seed. ~0ull is
    // the same number as the one given to the command.
    EXPECT_NE(Read(dir / "games.csv").find("\n0," + std::to_string(GameSeed(~0ull, 0)) + ","),
              std::string::npos);
}

TEST_F(SimCommandTest, ADatesDailyGamesAreTheSameInEveryRunAndJobCount) {
    // Plays 12 daily games into the named folder and returns the rows, so that runs can be
    // compared directly.
    const auto daily = [&](const std::string& date, const std::string& jobs, const std::string& out) {
        const auto ended = Sim(
            {"--games", "12", "--daily", date, "--jobs", jobs, "--no-plot", "--out", (dir / out).string()});
        EXPECT_EQ(ended.status, 0) << ended.err;
        return Read(dir / out / "games.csv");
    };
    const std::string first = daily("2027-01-01", "1", "a");
    EXPECT_EQ(daily("2027-01-01", "3", "b"), first);
    // A check against a date that is ignored: if it had no effect on the games, the comparison
    // above would pass as well.
    EXPECT_NE(daily("2027-01-02", "1", "c"), first);
    EXPECT_NE(Read(dir / "a" / "summary.json").find("\"daily\":\"2027-01-01\""), std::string::npos);
    // The normal game of the same seeds is another game.
    ASSERT_EQ(Sim({"--games", "12", "--no-plot", "--out", (dir / "normal").string()}).status, 0);
    EXPECT_NE(Read(dir / "normal" / "games.csv"), first);
}

TEST_F(SimCommandTest, ARangeOfDatesGivesEachDatesMeanAndTheirSpread) {
    // Returns what the command printed. The rows stay in the named folder, to be read from there.
    const auto range = [&](const std::string& out) {
        const auto ended = Sim({"--games", "6", "--daily-from", "2027-12-30", "--days", "3", "--jobs", "2",
                                "--out", (dir / out).string()});
        EXPECT_EQ(ended.status, 0) << ended.err;
        return ended.out;
    };
    const std::string text = range("a");
    EXPECT_NE(text.find("daily games of 3 dates from 2027-12-30, 6 games each"), std::string::npos) << text;
    EXPECT_NE(text.find("mean score of a date"), std::string::npos) << text;
    std::istringstream rows(Read(dir / "a" / "daily.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);)
        lines.push_back(line);
    // A header and one line for each of the three dates.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "date,seed,games,mean_score,min_score,max_score,mean_moves");
    // Ten characters of date and the comma. Counting from December 30, the second date is December
    // 31 and the third falls in the next year.
    EXPECT_EQ(lines[1].substr(0, 11), "2027-12-30,");
    EXPECT_EQ(lines[3].substr(0, 11), "2028-01-01,") << "across the year's end";
    // The same range played again into another folder must give the same bytes.
    range("b");
    EXPECT_EQ(Read(dir / "b" / "daily.csv"), Read(dir / "a" / "daily.csv"));
}

// Merge reads only what a shard's folder can hold: the rows of its own games, from regular files.
struct BadShard {
    // The name is also what the test branches on to decide how the shard is damaged, so a new row
    // needs a branch of its own or it falls into the last one.
    const char* name;
    const char* message;
};

class SimMergeBadShardTest : public SimCommandTest, public ::testing::WithParamInterface<BadShard> {};

// Starts from a good run of games 0 to 5 and spoils only its games.csv, so the refusal can be
// traced to that one change.
TEST_P(SimMergeBadShardTest, IsAMessageAndStatusTwo) {
    const fs::path shard = dir / "shard";
    ASSERT_EQ(Sim({"--games", "6", "--no-plot", "--out", shard.string()}).status, 0);
    const fs::path csv = shard / "games.csv";
    const std::string name = GetParam().name;
    const std::string rows = Read(csv);
    if (name == "moreRows") {
        // Appends the six rows a thousand times without the header. Each line is well formed, so
        // it is the file's size that must give it away.
        std::ofstream out(csv, std::ios::app);
        for (int i = 0; i < 1000; ++i)
            out << rows.substr(rows.find('\n') + 1);
    } else if (name == "foreignGame") {
        // The search starts before the final newline and so finds the one that ends the row before
        // the last. The position after it is where the last row starts.
        const std::size_t last = rows.rfind('\n', rows.size() - 2) + 1;
        // Swaps the game number in front of the first comma and keeps the rest: a row that starts
        // with "5," now starts with "99,".
        std::ofstream(csv) << rows.substr(0, last) << "99" << rows.substr(rows.find(',', last));
    } else {
        // The name must be free first, because neither mkfifo nor create_symlink replaces an
        // existing file.
        fs::remove(csv);
        // Opening a fifo to read waits for a writer that never comes, and /dev/zero never ends.
        // Merge must look at the kind of file before it reads, or this test would hang.
        if (name == "fifo")
            ASSERT_EQ(mkfifo(csv.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", csv);
    }
    const auto merged = Sim({"merge", shard.string(), "--out", (dir / "m").string(), "--no-plot"});
    EXPECT_EQ(merged.status, 2);
    EXPECT_NE(merged.err.find(GetParam().message), std::string::npos) << merged.err;
}

INSTANTIATE_TEST_SUITE_P(Folders, SimMergeBadShardTest,
                         ::testing::Values(BadShard{"moreRows", "larger than"},
                                           BadShard{"foreignGame", "game 99 is not one of the games 0 to 5"},
                                           BadShard{"fifo", "not a regular file"},
                                           BadShard{"device", "not a regular file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With an empty wallet the bots never afford an item, so every item setting is dead: the summary says so.
struct WalletCase {
    const char* name;
    const char* config;
    const char* bot;
    // Whether the note is expected, in the printed text and in summary.json alike.
    bool noted;
};

class SimWalletTest : public SimCommandTest, public ::testing::WithParamInterface<WalletCase> {};

// Expects the run to succeed in every case: the note informs and does not change the exit status.
TEST_P(SimWalletTest, SaysWhenTheBotsNeverHadTheCoinsForAnItem) {
    const fs::path file = dir / "config.json";
    std::ofstream(file) << GetParam().config;
    const auto ended = Sim({"--games", "3", "--no-plot", "--bot", GetParam().bot, "--config", file.string(),
                            "--out", (dir / "run").string()});
    ASSERT_EQ(ended.status, 0) << ended.err;
    const std::string note = "never had the coins";
    EXPECT_EQ(ended.out.find(note) != std::string::npos, GetParam().noted) << ended.out;
    EXPECT_EQ(Read(dir / "run" / "summary.json").find(note) != std::string::npos, GetParam().noted);
}

// A price of 1 is still too much for an empty wallet, so cheapItems is noted. The last three rows
// have no note for different reasons: coins to spend, items switched off, and a bot that buys
// none.
INSTANTIATE_TEST_SUITE_P(Wallets, SimWalletTest,
                         ::testing::Values(WalletCase{"emptyWallet", "{}", "greedy", true},
                                           WalletCase{"cheapItems", "{\"itemPriceStart\": 1}", "lookahead",
                                                      true},
                                           WalletCase{"savings", "{\"startCoins\": 5000}", "greedy", false},
                                           WalletCase{"noItems", "{\"useItems\": false}", "greedy", false},
                                           WalletCase{"randomBuysNone", "{}", "random", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ties three views of the defaults together: the printed JSON, the list in the help text, and what
// --config accepts.
TEST_F(SimCommandTest, TheDefaultConfigIsPrintedListedAndReadBack) {
    const auto defaults = Sim({"config", "--defaults"});
    ASSERT_EQ(defaults.status, 0) << defaults.err;
    const engine::JsonValue::ParseResult parsed = engine::JsonValue::Parse(defaults.out);
    ASSERT_TRUE(parsed.ok) << defaults.out;
    const auto help = Sim({"--help"});
    // Goes through the members that were printed, so a new setting is covered without a change
    // here. The two leading spaces keep a name from matching the end of a longer one.
    for (const std::string& member : parsed.value.Keys())
        EXPECT_NE(help.out.find("  " + member + " = " + parsed.value[member].Dump()), std::string::npos)
            << member;
    std::ofstream(dir / "defaults.json") << defaults.out;
    EXPECT_EQ(Sim({"--games", "1", "--no-plot", "--config", (dir / "defaults.json").string()}).status, 0);
}

// A variant that changes only the end of a game (no continue) plays the same games up to it, so the
// paired interval of its difference is far narrower than that of two independent runs.
TEST_F(SimCommandTest, CompareGivesPairedDifferencesWithBothWidths) {
    std::ofstream(dir / "base.json") << "{}";
    // The files' names without their extension become the names of the runs, in the output and in
    // the folders below.
    std::ofstream(dir / "noContinue.json") << R"({"enableContinue": false})";
    const auto ended = Sim({"compare", (dir / "base.json").string(), (dir / "noContinue.json").string(),
                            "--games", "40", "--jobs", "2", "--no-plot", "--out", (dir / "cmp").string()});
    ASSERT_EQ(ended.status, 0) << ended.err;
    EXPECT_NE(ended.out.find("noContinue against base, 40 games paired by seed"), std::string::npos)
        << ended.out;
    EXPECT_NE(ended.out.find("changed enableContinue: true -> false"), std::string::npos) << ended.out;
    const engine::JsonValue::ParseResult compare =
        engine::JsonValue::Parse(Read(dir / "cmp" / "compare.json"));
    ASSERT_TRUE(compare.ok);
    // One variant against the base gives one comparison.
    const engine::JsonValue& c = compare.value["comparisons"].At(0);
    for (const engine::JsonValue& d : c["differences"].Items()) {
        const std::string metric = d["metric"].AsString();
        if (metric == "moves" || metric == "score") {
            EXPECT_LT(d["difference"].AsDouble(), 0) << metric;
            // The second bound is the upper one. Below zero, it means the whole interval says that
            // games without a continue are shorter and score less.
            EXPECT_LT(d["ci95"].At(1).AsDouble(), 0) << metric;
            EXPECT_LT(d["pairedHalfWidth"].AsDouble(), 0.8 * d["unpairedHalfWidth"].AsDouble()) << metric;
        }
        if (metric == "continue share") {
            // Exactly -1, since with the defaults all the games continue and in the variant none
            // does.
            EXPECT_DOUBLE_EQ(d["difference"].AsDouble(), -1);
        }
    }
    EXPECT_NE(Read(dir / "cmp" / "compare.csv").find("base,noContinue,40,moves,"), std::string::npos);

    // The runs it played are folders it compares again, with the same result; other seeds are no pair.
    const auto again =
        Sim({"compare", (dir / "cmp" / "base").string(), (dir / "cmp" / "noContinue").string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, ended.out);
    // As many games as the base, so the seeds are what makes the two runs impossible to pair.
    ASSERT_EQ(Sim({"--games", "40", "--seed", "5", "--no-plot", "--out", (dir / "other").string()}).status,
              0);
    const auto unpaired = Sim({"compare", (dir / "cmp" / "base").string(), (dir / "other").string()});
    EXPECT_EQ(unpaired.status, 2);
    EXPECT_NE(unpaired.err.find("other seeds"), std::string::npos) << unpaired.err;
}

// The test's name, what to put at the config path, and a part of the message expected.
struct BadConfig {
    const char* name;
    const char* text;  // nullptr: no file at all; "DIR": a folder
    const char* message;
};

class SimBadConfigTest : public SimCommandTest, public ::testing::WithParamInterface<BadConfig> {};

TEST_P(SimBadConfigTest, IsAMessageAndStatusTwo) {
    const fs::path file = dir / "config.json";
    // The pointer is tested before it becomes a string, because building a std::string from a null
    // pointer is undefined. With nullptr nothing is created and the path stays missing.
    if (GetParam().text && std::string(GetParam().text) == "DIR")
        fs::create_directories(file);
    else if (GetParam().text)
        std::ofstream(file) << GetParam().text;
    const auto ended = Sim({"--games", "2", "--no-plot", "--config", file.string()});
    EXPECT_EQ(ended.status, 2);
    EXPECT_NE(ended.err.find(GetParam().message), std::string::npos) << ended.err;
}

// Some rows are valid JSON that a lenient reader would accept: a 1 for true, a misspelled member,
// or a repeated one of which a parser may keep just one value. In noFirstNumbers the first two
// weights are 0 though later ones are not, and in windowsCrossed the 9 lies above its maximum of
// 5.
INSTANTIATE_TEST_SUITE_P(
    Files, SimBadConfigTest,
    ::testing::Values(
        BadConfig{"missing", nullptr, "no such file"}, BadConfig{"folder", "DIR", "regular"},
        BadConfig{"notJson", "{\"startCoins\": ", "not JSON"},
        BadConfig{"notObject", "[1, 2]", "not a JSON object"},
        BadConfig{"repeatedMember", "{\"startCoins\": 5, \"startCoins\": 6}",
                  "\"startCoins\" is given more than once"},
        BadConfig{"chanceAboveOne", "{\"watchContinueVideoChance\": 1.5}", "is not a chance from 0 to 1"},
        BadConfig{"unknownMember", "{\"startCoin\": 5}", "unknown member \"startCoin\""},
        BadConfig{"wrongType", "{\"enableContinue\": 1}", "\"enableContinue\" is not true or false"},
        BadConfig{"outOfRange", "{\"playCount\": 1}", "\"playCount\" is not a whole number from 2"},
        BadConfig{"freeItems", "{\"itemPriceStart\": 0}", "below 1 the items are free"},
        BadConfig{"shortWeights", "{\"numberWeights\": [1, 2]}", "\"numberWeights\" is not an array"},
        BadConfig{"noFirstNumbers", "{\"numberWeights\": [0, 0, 1, 1, 1, 1, 1, 0]}", "no weight"},
        BadConfig{"windowsCrossed", "{\"windowGenMN\": 9, \"windowGenMNMax\": 5}", "below"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexfuse::sim

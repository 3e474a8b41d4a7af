// The remote score log against a local HTTP server the test starts: the request as the database sees
// it, the names made from a set clock, one request in flight, and servers that are dead, silent or
// failing, none of which holds a frame up.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <unistd.h>

#include "platform/Log.h"
#include "platform/net/WebAddress.h"
#include "platform/services/Clock.h"
#include "services/FirebaseUtil.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalHttpServer.h"

using namespace hexfuse;
using hexfuse::testing::LocalHttpServer;
using namespace std::chrono;

namespace {

// Sends scores from a running game to a small HTTP server in the same process and compares the raw
// requests. SetUp starts the game and then puts a fixed clock under FirebaseUtil, so that dates
// and stamps are known in advance. A test hands its server's address to UseServer before it calls
// Log_Score; UntilRequests and UntilAllowed then run frames in step with real time, because the
// answer comes over a real connection. TearDown resets the deployment settings, which would
// otherwise carry the address into the next test.
class ScoreLog : public hexfuse::testing::GameFixture {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        preferences.SetInt(Setting::KeyPlayCount, 5);
        StartGame(4);
        // Over the session's system clock.
        clockBinding.emplace(FirebaseUtil::UseClock(clock));
    }
    void TearDown() override { Setting::ResetDeploymentSettings(); }
    void UseServer(const std::string& url) {
        // One file per process: tests run side by side.
        const std::string path =
            ::testing::TempDir() + "/hexfuse-firebase-settings-" + std::to_string(getpid()) + ".json";
        // Mode "w" empties the file first, so a test with several servers can call this again and
        // the last address counts.
        FILE* f = std::fopen(path.c_str(), "w");
        std::fprintf(f, "{\"FirebaseUrl\":\"%s\"}", url.c_str());
        // Closing writes out the buffered text, so it has to happen before the file is loaded.
        std::fclose(f);
        ASSERT_TRUE(Setting::LoadDeploymentSettings(path));
    }
    // Runs frames until the server has seen n requests (or a few seconds of real time went by).
    void UntilRequests(const LocalHttpServer& server, std::size_t n) {
        // A time-out is not reported here, so callers check the number of requests themselves. The
        // steady clock is independent of the fixed one the game sees.
        const auto end = steady_clock::now() + seconds(10);
        while (server.Requests().size() < n && steady_clock::now() < end) {
            // Both steps are needed: the frame lets the game move its request along, and the sleep
            // gives the server real time to work.
            Frames(1);
            std::this_thread::sleep_for(milliseconds(2));
        }
    }
    void UntilAllowed() {
        const auto end = steady_clock::now() + seconds(10);
        // The flag is false while a request is in flight; a record logged in that time would be
        // dropped.
        while (!FirebaseUtil::allowRequest && steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(milliseconds(2));
        }
    }

    // 5 March 2024, 08:09 UTC: 15:09 in UTC+7.
    engine::FixedClock clock{sys_days{year{2024} / March / 5} + hours(8) + minutes(9)};
    // Optional, so that it can be made after StartGame. Declared after the clock, so it is
    // destroyed first and never outlives the clock it refers to.
    std::optional<FirebaseUtil::ClockBinding> clockBinding;
};

TEST_F(ScoreLog, AGameOverPatchesTheInstallationsNode) {
    LocalHttpServer server;
    UseServer(server.Url());
    // The true appears as the C behind the score in the body; the record logged with false below
    // has none.
    FirebaseUtil::Log_Score(1234, true);
    UntilRequests(server, 1);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    // The request goes out as a POST, and this header asks the database to treat it as a PATCH,
    // which adds to the node instead of replacing it.
    EXPECT_EQ(r.headers.at("x-http-method-override"), "PATCH");
    EXPECT_EQ(r.headers.at("content-type"), "application/json");
    const std::string id = preferences.GetString(Setting::FirebaseUtil_KeyPlayerId, "");
    // Seconds from 20 December 2016 to the clock, a number from 100 to 998, the language.
    const long long seconds =
        duration_cast<std::chrono::seconds>(clock.UtcNow() - sys_days{year{2016} / December / 20}).count();
    // For this clock the number is 2632 days, 8 hours and 9 minutes, or 227434140 seconds.
    EXPECT_EQ(id.substr(0, id.find('-')), std::to_string(seconds));
    EXPECT_EQ(r.path, "/5-3/" + id + ".json");
    EXPECT_EQ(r.body, R"({"_p1":"1234C","_r":"05/03 15:09"})");
    UntilAllowed();
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "FirebaseUtil"));

    // The names stay; the counter goes on.
    clock.Set(clock.UtcNow() + days(40));
    FirebaseUtil::Log_Score(99, false);
    UntilRequests(server, 2);
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].path, r.path);
    EXPECT_EQ(server.Requests()[1].body, R"({"_p2":"99","_r":"14/04 15:09"})");
}

// The stored names become parts of the record's path: one the game would not have made could climb out
// of the installation's node, start a query or break the request line. It is made afresh, so that every
// later record still arrives, under one node again.
TEST_F(ScoreLog, AStoredNameTheGameWouldNotMakeIsMadeAfresh) {
    LocalHttpServer server;
    UseServer(server.Url());
    struct Case {
        const char* what;
        const char* key;
        std::string stored;
        bool kept;
    };
    const char* id = Setting::FirebaseUtil_KeyPlayerId;
    const char* date = Setting::FirebaseUtil_KeyDatePath;
    // A made id has three parts: seconds, number and language. The seconds may be negative, so a
    // leading minus belongs to the number and is not a separator: -86400 is one day before the
    // starting date.
    const std::vector<Case> cases = {
        {"a player id the game makes", id, "255139200-517-French", true},
        {"a player id made with a clock before 2016", id, "-86400-100-English", true},
        {"a player id that climbs the path", id, "../../../root", false},
        {"a player id with a query and a fragment", id, "x?print=silent#y", false},
        {"a player id with a line break", id, "1-100-English\r\nHost: elsewhere", false},
        {"a player id of four parts", id, "1-100-English-x", false},
        {"an empty player id", id, "", false},
        {"a date path the game makes", date, "31-12", true},
        {"a date path that climbs the path", date, "../..", false},
        {"a date path with a query", date, "5-3?x=1", false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Both names are removed, so only the one under test is stored. The other is simply
        // missing and is made without a warning, as the rows that keep their name show.
        preferences.DeleteKey(id);
        preferences.DeleteKey(date);
        preferences.SetString(c.key, c.stored);
        engine::Log::Clear();
        FirebaseUtil::Log_Score(7, false);
        // One server serves all rows and its list keeps growing, so row i waits for request i + 1.
        UntilRequests(server, i + 1);
        UntilAllowed();
        ASSERT_EQ(server.Requests().size(), i + 1);
        EXPECT_EQ(preferences.GetString(c.key, "") == c.stored, c.kept) << preferences.GetString(c.key, "");
        // The path is compared with what is stored after the call, so a new name must have been
        // stored as well as used.
        EXPECT_EQ(server.Requests()[i].path,
                  "/" + preferences.GetString(date, "") + "/" + preferences.GetString(id, "") + ".json");
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning, "made afresh"), !c.kept);
    }
}

TEST_F(ScoreLog, TheCounterStopsAtTheTopOfItsRange) {
    LocalHttpServer server;
    UseServer(server.Url());
    // The largest int: one more would overflow. The record is still sent under this number, and
    // the stored counter stays where it is.
    preferences.SetInt(Setting::FirebaseUtil_KeyPlayCounter, 2147483647);
    FirebaseUtil::Log_Score(5, false);
    UntilRequests(server, 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, R"({"_p2147483647":"5","_r":"05/03 15:09"})");
    EXPECT_EQ(preferences.GetInt(Setting::FirebaseUtil_KeyPlayCounter, 0), 2147483647);
}

TEST_F(ScoreLog, LateOnTheLastDayOfTheYearTheNamesAreOfTheFirstOfJanuary) {
    struct Case {
        sys_seconds utc;
        const char* datePath;
        const char* stamp;
    };
    // 17:00 UTC is midnight in UTC+7, so the first case already falls in the new year; one minute
    // earlier it is still 23:59 on 31 December. The path has no leading zeros, the stamp has them.
    for (const Case& c :
         {Case{sys_days{year{2023} / December / 31} + hours(17), "1-1", "01/01 00:00"},
          Case{sys_days{year{2023} / December / 31} + hours(16) + minutes(59), "31-12", "31/12 23:59"}}) {
        // A stored date path is used again whatever the clock says, so it has to go before each
        // case.
        preferences.DeleteKey(Setting::FirebaseUtil_KeyDatePath);
        clock.Set(c.utc);
        EXPECT_EQ(FirebaseUtil::GetDatePath(), c.datePath);
        EXPECT_EQ(FirebaseUtil::GetShortStringTimeNowUTC7(), c.stamp);
    }
}

// The server takes the request but never answers, which keeps the first record in flight while the
// second is logged.
TEST_F(ScoreLog, ASecondRecordWhileOneIsInFlightIsDroppedButCounted) {
    LocalHttpServer server(LocalHttpServer::Answer::Never);
    UseServer(server.Url());
    FirebaseUtil::Log_Score(10, false);
    FirebaseUtil::Log_Score(20, false);
    UntilRequests(server, 1);
    // Gives a second request the chance to show up before the count is checked.
    Frames(30);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Not allow Request"));
    EXPECT_EQ(preferences.GetInt(Setting::FirebaseUtil_KeyPlayCounter, 0), 2);
}

TEST_F(ScoreLog, DeadSilentAndFailingServersCostOneWarningAndNothingElse) {
    struct Case {
        // No value means that no server is started and the request goes to an address where
        // nothing answers.
        std::optional<LocalHttpServer::Answer> answer;
        double seconds;
        const char* warning;
    };
    for (const Case& c :
         {Case{std::nullopt, 0, "failed"}, Case{LocalHttpServer::Answer::ServerError, 0, "HTTP status 500"},
          Case{LocalHttpServer::Answer::Never, 101, "no answer"}}) {
        engine::Log::Clear();
        std::optional<LocalHttpServer> server;
        if (c.answer)
            server.emplace(*c.answer);
        UseServer(server ? server->Url() : LocalHttpServer::DeadUrl());
        const std::int64_t coins = Setting::GetCoin();
        FirebaseUtil::Log_Score(5, false);
        if (c.seconds > 0) {
            // The request must have arrived before game time is moved on, so that the silence
            // being tested is the server's.
            UntilRequests(*server, 1);
            // 101 seconds of frames, enough for the game to give up waiting.
            Seconds(c.seconds);
        }
        UntilAllowed();
        EXPECT_TRUE(FirebaseUtil::allowRequest) << c.warning;
        // Counts warnings from any source, so a second one from elsewhere in the game would fail
        // the case too.
        int warnings = 0;
        for (const auto& line : engine::Log::Lines())
            warnings += line.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, 1) << c.warning;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_EQ(Setting::GetCoin(), coins);
        // The battle still takes moves, so a failed record has not disturbed the play.
        EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
    }
}

TEST_F(ScoreLog, WithoutAUrlOrOverPlainHttpToAnotherMachineNothingIsSent) {
    LocalHttpServer server;
    // UseServer was not called, so there is no address to send to; the server is here only to show
    // that nothing arrives.
    FirebaseUtil::Log_Score(5, false);
    Frames(10);
    EXPECT_TRUE(FirebaseUtil::allowRequest);
    EXPECT_EQ(server.Requests().size(), 0u);
    // HTTPS is accepted for another host, plain HTTP only for this machine. The host has to match
    // as a whole: a longer name that begins with localhost is another host, and text before an @
    // is user information, so the host is what follows it.
    EXPECT_TRUE(engine::CheckWebAddress("https://scores.example.com/a.json").ok);
    EXPECT_TRUE(engine::CheckWebAddress("http://localhost:8080/a.json").ok);
    EXPECT_FALSE(engine::CheckWebAddress("http://scores.example.com/a.json").ok);
    EXPECT_FALSE(engine::CheckWebAddress("http://localhost.example.com/a.json").ok);
    EXPECT_FALSE(engine::CheckWebAddress("file:///etc/passwd").ok);
    EXPECT_FALSE(engine::CheckWebAddress("http://localhost:80@scores.example.com/a.json").ok);
}

}  // namespace

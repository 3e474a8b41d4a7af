// The preferences file: values survive a new store and a new process, a crash never leaves a broken
// file, and a file that cannot be read is reported once and kept, never lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/services/FilePreferencesStore.h"
#include "platform/services/PreferencesCommitter.h"
#include "tests/support/Files.h"

using engine::FilePreferencesStore;
namespace fs = std::filesystem;

namespace {

using hexfuse::testing::ReadFile;
using hexfuse::testing::WriteFile;

int WarningCount() {
    int count = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning)
            ++count;
    return count;
}

int ErrorCount() {
    int count = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error)
            ++count;
    return count;
}

// Writes to regular files fail while this lives, as on a full disk. A limit on the file size stops
// root's writes too, where permission bits would not.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &was_);
        rlimit full = was_;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        // The limit's signal would end the process instead of failing the write.
        signalWas_ = signal(SIGXFSZ, SIG_IGN);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &was_);
        signal(SIGXFSZ, signalWas_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit was_{};
    sighandler_t signalWas_ = SIG_DFL;
};

// Runs body in a child process and returns its exit status.
template <class Body>
int InChildProcess(Body body) {
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexfuse-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data";
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        fs::remove_all(root);
    }
    fs::path File() const { return folder / FilePreferencesStore::kFileName; }
    fs::path CorruptFile() const { return folder / "prefs.json.corrupt"; }

    fs::path root;
    fs::path folder;
};

TEST_F(PreferencesFile, ValuesSurviveANewStoreOnTheSameFolder) {
    {
        FilePreferencesStore store(folder);
        store.SetInt("Setting_KeyCoin", 250);
        store.SetInt("negative", -7);
        store.SetString("Setting_KeyRecord", "3000000000");
        store.SetString("Setting_KeySavedGameData", R"({"board":[1,2],"text":"é \"quoted\""})");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    FilePreferencesStore store(folder);
    EXPECT_EQ(store.GetInt("Setting_KeyCoin", 0), 250);
    EXPECT_EQ(store.GetInt("negative", 0), -7);
    EXPECT_EQ(store.GetString("Setting_KeyRecord", "0"), "3000000000");
    EXPECT_EQ(store.GetString("Setting_KeySavedGameData", ""), R"({"board":[1,2],"text":"é \"quoted\""})");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(PreferencesFile, ValuesSurviveTheEndOfTheProcessThatWroteThem) {
    const int wrote = InChildProcess([&] {
        FilePreferencesStore store(folder);
        store.SetInt("Setting_KeyPlayCount", 3);
        store.SetString("FirebaseUtil_KeyPlayerId", "1234-567-English");
        return 0;
    });
    ASSERT_EQ(wrote, 0);
    const int read = InChildProcess([&] {
        FilePreferencesStore store(folder);
        const bool same = store.GetInt("Setting_KeyPlayCount", 0) == 3 &&
                          store.GetString("FirebaseUtil_KeyPlayerId", "") == "1234-567-English";
        return same ? 0 : 1;
    });
    EXPECT_EQ(read, 0);
}

TEST_F(PreferencesFile, TheFileIsOneObjectOfNumbersAndStringsWithNoTemporaryLeftBehind) {
    FilePreferencesStore store(folder);
    for (int i = 0; i < 5; ++i)
        store.SetInt("Setting_KeyCoin", i);
    store.SetString("Setting_KeyRecord", "12");
    store.Flush();

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
    const auto parsed = engine::JsonValue::Parse(ReadFile(File()));
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.value["Setting_KeyCoin"].IsInt());
    EXPECT_EQ(parsed.value["Setting_KeyCoin"].AsInt(), 4);
    EXPECT_EQ(parsed.value["Setting_KeyRecord"].AsString(), "12");
}

TEST_F(PreferencesFile, AFileWrittenByHandBeforeARunIsRead) {
    fs::create_directories(folder);
    WriteFile(File(),
              R"({"Setting_KeyPlayCount":3,"Setting_KeyCoin":250.0,"Setting_KeySavedGameData":"{}"})");
    FilePreferencesStore store(folder);
    EXPECT_EQ(store.GetInt("Setting_KeyPlayCount", 0), 3);
    EXPECT_EQ(store.GetInt("Setting_KeyCoin", 0), 250);
    EXPECT_EQ(store.GetString("Setting_KeySavedGameData", ""), "{}");
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(PreferencesFile, AKilledWriterLeavesTheOldOrTheNewFile) {
    // The writer is killed at arbitrary moments of a stream of writes; whatever it was doing, the file
    // must parse and hold one of the values written.
    for (int round = 0; round < 8; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            FilePreferencesStore store(folder);
            for (int i = 1;; ++i) {
                store.SetString("value", std::string(4096, static_cast<char>('a' + i % 26)));
                store.Commit();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        engine::Log::Clear();
        FilePreferencesStore store(folder);
        EXPECT_EQ(WarningCount(), 0) << "round " << round;
        EXPECT_FALSE(fs::exists(CorruptFile())) << "round " << round;
    }
}

TEST_F(PreferencesFile, AnUnreadableFileReadsAsAbsentWarnsOnceAndIsKept) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> stillReadable;  // keys of valid values beside the bad ones
    };
    const std::vector<Case> cases = {
        {"not JSON", R"({"Setting_KeyCoin": 25)", {}},
        {"an empty file", "", {}},
        {"JSON that is not an object", R"([1, 2, 3])", {}},
        {"a fraction", R"({"Setting_KeyCoin": 2.5, "Setting_KeyPlayCount": 4})", {"Setting_KeyPlayCount"}},
        {"a boolean", R"({"Setting_KeyCoin": true, "Setting_KeyPlayCount": 4})", {"Setting_KeyPlayCount"}},
        {"null", R"({"Setting_KeyCoin": null, "Setting_KeyPlayCount": 4})", {"Setting_KeyPlayCount"}},
        {"a number beyond 32 bits",
         R"({"Setting_KeyCoin": 4294967296, "Setting_KeyPlayCount": 4})",
         {"Setting_KeyPlayCount"}},
        {"a list", R"({"Setting_KeyCoin": [250], "Setting_KeyPlayCount": 4})", {"Setting_KeyPlayCount"}},
        {"a fraction under an empty name",
         R"({"": 1.5, "Setting_KeyPlayCount": 4})",
         {"Setting_KeyPlayCount"}},
        {"a number beyond a double",
         R"({"Setting_KeyCoin": 1e400, "Setting_KeyPlayCount": 4})",
         {"Setting_KeyPlayCount"}},
        {"an integer of 400 digits",
         R"({"Setting_KeyPlayCount": 4, "Setting_KeyCoin": )" + std::string(400, '9') + "}",
         {"Setting_KeyPlayCount"}},
        {"nesting far deeper than any file of ours",
         R"({"Setting_KeyPlayCount": 4, "Setting_KeyCoin": )" + std::string(20000, '[') +
             std::string(20000, ']') + "}",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteFile(File(), c.text);
        engine::Log::Clear();

        FilePreferencesStore store(folder);
        EXPECT_EQ(store.GetInt("Setting_KeyCoin", -1), -1);
        EXPECT_FALSE(store.HasKey("Setting_KeyCoin"));
        for (const auto& key : c.stillReadable)
            EXPECT_EQ(store.GetInt(key, 0), 4);
        store.SetInt("Setting_KeyCoin", 10);
        store.SetInt("Setting_KeyCoin", 20);
        store.Flush();

        EXPECT_EQ(WarningCount(), 1);
        EXPECT_EQ(ReadFile(CorruptFile()), c.text);
        EXPECT_EQ(FilePreferencesStore(folder).GetInt("Setting_KeyCoin", 0), 20);
    }
}

TEST_F(PreferencesFile, AValueOfTheOtherKindReadsAsItsDefaultWarnsOnceAndIsKept) {
    fs::create_directories(folder);
    const std::string text = R"({"Setting_KeyCoin":"250","Setting_KeyRecord":7})";
    WriteFile(File(), text);
    FilePreferencesStore store(folder);
    EXPECT_EQ(store.GetInt("Setting_KeyCoin", 0), 0);
    EXPECT_EQ(store.GetInt("Setting_KeyCoin", 0), 0);
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_EQ(store.GetString("Setting_KeyRecord", "0"), "0");
    EXPECT_EQ(WarningCount(), 2);

    store.SetInt("Setting_KeyCoin", 5);
    EXPECT_EQ(ReadFile(CorruptFile()), text);
}

TEST_F(PreferencesFile, AMissingDataFolderIsCreated) {
    const fs::path nested = folder / "deeper" / "still";
    FilePreferencesStore store(nested);
    store.SetInt("Setting_KeyCoin", 1);
    store.Flush();
    EXPECT_TRUE(fs::exists(nested / "prefs.json"));
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(PreferencesFile, ChangesReachTheFileAtTheEndOfTheFrameAndAtAPause) {
    FilePreferencesStore store(folder);
    engine::Engine engine;
    engine::PreferencesCommitter committer(store);
    const engine::RunServiceAttachment attached = engine.AttachService(committer);
    const auto fileCoins = [&] {
        const auto parsed = engine::JsonValue::Parse(ReadFile(File()));
        return parsed.ok ? parsed.value["Setting_KeyCoin"].AsInt(-1) : -1;
    };

    // A burst of changes inside one frame is one save, made after the frame, off the main thread.
    for (int i = 1; i <= 50; ++i)
        store.SetInt("Setting_KeyCoin", i);
    EXPECT_FALSE(fs::exists(File())) << "no frame has ended yet";
    engine.Frame(1 / 60.f);
    store.Flush();
    EXPECT_EQ(fileCoins(), 50);

    // A pause is the last sure moment to run on a phone: it waits for the disk.
    store.SetInt("Setting_KeyCoin", 7);
    engine.SendAppPause(true);
    EXPECT_EQ(fileCoins(), 7);
}

// A save that failed (a full disk) is made again on later frames and at the end of the run, until the
// file holds what memory holds; the failure is said once, and so is the recovery.
TEST_F(PreferencesFile, AFailedSaveIsMadeAgainOnceTheDiskHasRoom) {
    struct Case {
        const char* what;
        engine::FileWriting writing;
        bool savedBeforeTheEnd;
    };
    const std::vector<Case> cases = {
        {"on a later frame", engine::FileWriting::OnCallerThread, true},
        {"at the end of the run", engine::FileWriting::OnItsOwnThread, false},
    };
    const auto filePlayCount = [&] {
        const auto parsed = engine::JsonValue::Parse(ReadFile(File()));
        return parsed.ok ? parsed.value["Setting_KeyPlayCount"].AsInt(-1) : -1;
    };
    // Ten seconds of frames: longer than any wait between two tries.
    constexpr int kFrames = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        engine::Log::Clear();
        {
            FilePreferencesStore store(folder, c.writing);
            store.SetInt("Setting_KeyPlayCount", 4);
            store.Flush();
            {
                FullDisk full;
                store.SetInt("Setting_KeyPlayCount", 5);
                for (int frame = 0; frame < kFrames; ++frame)
                    store.Commit();
                // A pause while the disk is full: that save fails too.
                store.Flush();
            }
            EXPECT_EQ(filePlayCount(), 4);
            EXPECT_EQ(ErrorCount(), 1) << "one line for however many tries failed";
            if (c.savedBeforeTheEnd) {
                for (int frame = 0; frame < kFrames && filePlayCount() != 5; ++frame)
                    store.Commit();
                EXPECT_EQ(filePlayCount(), 5);
            }
        }
        EXPECT_EQ(filePlayCount(), 5);
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "saved again"))
            << "the recovery is said";
    }
}

// The web build has no threads: each commit is on disk when it returns, and the count of finished
// saves tells the page when to copy the file on to the browser's storage.
TEST_F(PreferencesFile, WithoutAThreadACommitIsOnDiskWhenItReturns) {
    FilePreferencesStore store(folder, engine::FileWriting::OnCallerThread);
    store.SetInt("Setting_KeyCoin", 3);
    EXPECT_EQ(store.FinishedSaves(), 0u);
    store.Commit();
    EXPECT_EQ(store.FinishedSaves(), 1u);
    EXPECT_EQ(engine::JsonValue::Parse(ReadFile(File())).value["Setting_KeyCoin"].AsInt(-1), 3);
    // Nothing changed: no save.
    store.Commit();
    EXPECT_EQ(store.FinishedSaves(), 1u);

    FilePreferencesStore again(folder, engine::FileWriting::OnCallerThread);
    EXPECT_EQ(again.GetInt("Setting_KeyCoin", 0), 3);
}

}  // namespace

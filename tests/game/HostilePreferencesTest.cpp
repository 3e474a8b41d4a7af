// Preferences files that a crash, a full disk or a hostile user leave behind: whatever is found, the
// start neither hangs nor grows without bound, and no file that held the player's values is destroyed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/Log.h"
#include "platform/services/FilePreferencesStore.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using engine::FilePreferencesStore;

namespace {

using hexfuse::testing::ReadFile;
using hexfuse::testing::WriteFile;

// Searches every recorded line at any level. The log has to be cleared between cases, or a line
// from an earlier one would satisfy a later check.
bool LogSays(const std::string& words) {
    for (const auto& line : engine::Log::Lines())
        if (line.text.find(words) != std::string::npos)
            return true;
    return false;
}

// A well-formed file with three values to lose. One case adds a closing brace, which makes the
// same text invalid JSON.
const std::string kPlayersFile =
    R"({"Setting_KeyPlayCount":41,"Setting_KeyCoin":900,"Setting_KeyRecord":"12345"})";

// The members are public because the lambdas in the case table reach them through a
// HostilePreferences reference, which protected access would refuse even inside a test.
class HostilePreferences : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexfuse-hostile-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so the pattern must be a
        // modifiable string, and it holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data";
        fs::create_directories(folder);
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        // Gives the owner access again after tests that took it away. The error code swallows
        // failures, since in some tests the file is missing or is no regular file.
        fs::permissions(folder / FilePreferencesStore::kFileName, fs::perms::owner_all, fs::perm_options::add,
                        ignored);
        fs::remove_all(root, ignored);
    }
    fs::path File() const { return folder / FilePreferencesStore::kFileName; }
    // Opens the store, changes a value and saves, as a run would.
    void PlayARun() {
        // A file that yields no count reads as 0, so a run after a bad file stores 1. The store
        // goes out of scope at the end, and each call therefore loads from disk again.
        FilePreferencesStore store(folder);
        store.SetInt("Setting_KeyPlayCount", store.GetInt("Setting_KeyPlayCount", 0) + 1);
        store.Flush();
    }

    // The temporary directory, removed whole at the end. The store gets only the data folder
    // inside it, which a test can delete and create anew.
    fs::path root;
    fs::path folder;
    std::error_code ignored;
};

// A file that cannot be read whole, and whose copy cannot be kept, is never written over: the run plays
// on in memory and says so.
TEST_F(HostilePreferences, AFileThatCannotBeReadOrKeptIsNeverWrittenOver) {
    // The first function puts the obstacle at the file's path, and the second tells whether it is
    // still the same thing after a run.
    struct Case {
        const char* what;
        std::function<void(HostilePreferences&)> arrange;
        std::function<bool(HostilePreferences&)> unchanged;
    };
    const std::vector<Case> cases = {
        {"a FIFO, which would block the start in open",
         [](HostilePreferences& t) { ASSERT_EQ(mkfifo(t.File().c_str(), 0600), 0); },
         [](HostilePreferences& t) { return fs::is_fifo(t.File()); }},
        {"a link to an endless device",
         [](HostilePreferences& t) { fs::create_symlink("/dev/zero", t.File()); },
         [](HostilePreferences& t) { return fs::is_symlink(t.File()); }},
        {"a directory of that name", [](HostilePreferences& t) { fs::create_directory(t.File()); },
         [](HostilePreferences& t) { return fs::is_directory(t.File()); }},
        {"a bad file with every name for its copy taken",
         [](HostilePreferences& t) {
             WriteFile(t.File(), kPlayersFile + "}");
             // Takes all the names a copy could get: the plain one for n = 1, then the endings .2
             // to .100. Directories are used because a file cannot be renamed over one.
             for (int n = 1; n <= 100; ++n)
                 fs::create_directory(n == 1 ? t.folder / "prefs.json.corrupt"
                                             : t.folder / ("prefs.json.corrupt." + std::to_string(n)));
         },
         [](HostilePreferences& t) { return ReadFile(t.File()) == kPlayersFile + "}"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the obstacle of the case before. remove_all deletes a symbolic link itself and
        // does not follow it, so the device is left alone.
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Log::Clear();
        c.arrange(*this);

        PlayARun();
        EXPECT_TRUE(c.unchanged(*this));
        // An unchanged file alone could also mean that the run never tried to save; the line shows
        // that the store noticed and gave up saving on purpose.
        EXPECT_TRUE(LogSays("saving nothing"));
    }
}

// Read permission is what root never lacks, so the unreadable file is read by an unprivileged child.
TEST_F(HostilePreferences, AnUnreadableFileIsNeverWrittenOver) {
    WriteFile(File(), kPlayersFile);
    fs::permissions(File(), fs::perms::none);
    // The child does the run and reports through its exit status: 0 for success, 1 for a lost
    // value, 3 when it could not give up root.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            // mkdtemp makes the directory for its owner alone, so both levels are opened before
            // root is given up. With write access to the folder the child could replace the file
            // by a rename, so an untouched file is the store's own doing.
            fs::permissions(root, fs::perms::all);
            fs::permissions(folder, fs::perms::all);
            // The group goes first: once the user is changed, the process may no longer change its
            // group.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
        }
        {
            // The inner scope destroys the store before _exit, which runs no destructors. _exit
            // also keeps the child from running the test program's own exit handlers.
            FilePreferencesStore store(folder);
            store.SetInt("Setting_KeyPlayCount", 1);
            store.Flush();
            if (store.GetInt("Setting_KeyPlayCount", 0) != 1)
                _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child kept its values in memory";
    // Reading is allowed again only after the child has finished, so that the parent can compare
    // the contents.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(File()), kPlayersFile) << "41 plays, 900 coins and the record are still there";
}

TEST_F(HostilePreferences, KeptCopiesAreNumberedAndNeverReplaced) {
    // The first name is blocked from the start, so the copies must go to .2 and then to .3.
    fs::create_directory(folder / "prefs.json.corrupt");
    WriteFile(File(), "first bad");
    PlayARun();
    EXPECT_EQ(ReadFile(folder / "prefs.json.corrupt.2"), "first bad") << "a directory takes no copy";
    WriteFile(File(), "second bad");
    PlayARun();
    EXPECT_EQ(ReadFile(folder / "prefs.json.corrupt.2"), "first bad");
    EXPECT_EQ(ReadFile(folder / "prefs.json.corrupt.3"), "second bad");
    // The count is 1 and not 2: the second run met a bad file, began again from 0 and saved its
    // own first play.
    EXPECT_EQ(FilePreferencesStore(folder).GetInt("Setting_KeyPlayCount", 0), 1);
}

TEST_F(HostilePreferences, AHugeFileIsMovedAsideUnreadAndANewOneStarts) {
    {
        // The scope closes the stream, so all 50 MiB are on disk before the run begins.
        std::ofstream big(File(), std::ios::binary);
        const std::string chunk(1 << 20, ' ');
        for (int i = 0; i < 50; ++i)
            big << chunk;
    }
    PlayARun();
    // 50 shifted by 20 is 52428800 bytes, the size written above, so the file was kept whole and
    // not cut short.
    EXPECT_EQ(fs::file_size(folder / "prefs.json.corrupt"), 50u << 20);
    EXPECT_EQ(FilePreferencesStore(folder).GetInt("Setting_KeyPlayCount", 0), 1);
}

TEST_F(HostilePreferences, MembersWithOddKeysAreRead) {
    WriteFile(File(), R"({"":5,"Setting_KeyCoin":900})");
    {
        FilePreferencesStore store(folder);
        EXPECT_EQ(store.GetInt("", 0), 5);
        EXPECT_EQ(store.GetInt("Setting_KeyCoin", 0), 900);
    }
    // No copy was set aside, so the odd key did not make the file count as bad.
    EXPECT_FALSE(fs::exists(folder / "prefs.json.corrupt"));
}

// A temporary that a killed save left behind is removed at the next start; a fresh one may be the save
// of another run under way, whose rename would fail if it went.
TEST_F(HostilePreferences, OnlyStaleTemporariesAreRemovedAtTheStart) {
    // The names cover both kinds of temporary, that of a save and that of a kept copy, each once a
    // day old and once new.
    struct Case {
        const char* name;
        std::chrono::minutes age;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"prefs.json.tmp-AbC123", std::chrono::hours(24), true},
        {"prefs.json.corrupt.tmp-XyZ789", std::chrono::hours(24), true},
        {"prefs.json.tmp-Live01", std::chrono::minutes(0), false},
        {"prefs.json.corrupt.tmp-Live02", std::chrono::minutes(0), false},
    };
    for (const Case& c : cases) {
        WriteFile(folder / c.name, "half a save");
        // The time is set back after the write, since writing sets it to now.
        fs::last_write_time(folder / c.name, fs::file_time_type::clock::now() - c.age);
    }
    // Opening the store is enough for the removal; nothing is changed or saved here.
    FilePreferencesStore store(folder);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
}

}  // namespace

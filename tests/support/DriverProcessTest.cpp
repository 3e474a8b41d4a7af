// The helper that runs the real binary leaves nothing running when it returns: not a process the
// program started and left behind, nor a program that never ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

#include "tests/support/DriverProcess.h"

namespace hexfuse::testing {
namespace {

bool Gone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

TEST(DriverProcessTest, NothingTheProgramStartedOutlivesTheHelper) {
    using std::chrono::milliseconds;
    struct Case {
        const char* what;
        // A shell script that reads one line and answers with the ids of the processes it leaves.
        const char* script;
        milliseconds limit;
        int status;
    };
    const Case cases[] = {
        {"exits, leaving a child that holds its output", "sleep 3600 & read line; echo \"[$!]\"",
         DriverProcess::kLimit, 0},
        {"never exits, with a child of its own", "sleep 3600 & read line; echo \"[$!, $$]\"; exec sleep 3600",
         milliseconds(200), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriverProcess program("/bin/sh", {"-c", c.script}, c.limit);
        const nlohmann::json left = program.State();
        EXPECT_EQ(program.Finish().status, c.status);
        for (const pid_t pid : left)
            EXPECT_TRUE(Gone(pid)) << pid << " still runs";
    }
}

}  // namespace
}  // namespace hexfuse::testing

#include "platform/QuitSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t signalled = 0;
int devNull = -1;

extern "C" void OnQuitSignal(int) {
    signalled = 1;
    // A script read that is about to start would otherwise wait for a line that may never come; from
    // now on standard input is at its end.
    if (devNull >= 0)
        dup2(devNull, STDIN_FILENO);
}

}  // namespace

void CatchQuitSignals() {
    if (devNull < 0)
        devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits for the next script line returns, so the run can end.
    action.sa_flags = 0;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

bool QuitSignalled() {
    return signalled != 0;
}

}  // namespace engine

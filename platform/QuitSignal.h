#pragma once
// SIGTERM, SIGINT and SIGHUP taken as a request to close the application, like a window's close button,
// so that it ends through its normal quit (paused first, its data stored) instead of being cut off. The
// handlers only set a flag; a blocking read of standard input is interrupted by them, so a script that
// waits for its next command ends as at the end of its input.

namespace engine {

void CatchQuitSignals();
bool QuitSignalled();

}  // namespace engine

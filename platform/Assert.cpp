#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"

namespace engine {

void AssertFailed(const std::string& message, const char* file, int line) {
    const std::string text = "assert: " + message + " (" + file + ":" + std::to_string(line) + ")";
    // The log may have its echo off; the message must reach standard error whatever it is set to.
    Log::SetEcho(false);
    Log::Error(text);
    std::fprintf(stderr, "[error] %s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine

/*
 * Points the compose file variable at /dev/null for the object's lifetime.
 */
#include "platform/sdl/EmptyComposeTable.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kComposeFile = "XCOMPOSEFILE";

}  // namespace

EmptyComposeTable::EmptyComposeTable() {
    if (const char* was = std::getenv(kComposeFile))
        previous_ = was;
    ::setenv(kComposeFile, "/dev/null", 1);
}

EmptyComposeTable::~EmptyComposeTable() {
    // An empty optional means the variable was unset, which differs from set but empty.
    if (previous_)
        ::setenv(kComposeFile, previous_->c_str(), 1);
    else
        ::unsetenv(kComposeFile);
}

}  // namespace engine

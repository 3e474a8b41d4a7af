#include "platform/services/DataFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataFolder(const std::string& appName) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / appName;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::filesystem::path(appName + "-data");
}

}  // namespace engine

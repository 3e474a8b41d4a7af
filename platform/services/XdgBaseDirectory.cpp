/*
 * Turns environment variables into absolute folder paths, falling back to a default under the home
 * folder or to a given list.
 */
#include "platform/services/XdgBaseDirectory.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace engine {

std::filesystem::path XdgHomeFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    // An unset, empty or relative value fails this test and leads to HOME.
    if (value && std::filesystem::path(value).is_absolute())
        return value;
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) / underHome : std::filesystem::path();
}

std::vector<std::filesystem::path> XdgFolderList(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    std::stringstream list(value && *value ? value : fallback);
    std::vector<std::filesystem::path> paths;
    // Empty items, as in "/a::/b", are not absolute and drop out. A set variable whose items all
    // drop out gives an empty list, not the fallback.
    for (std::string item; std::getline(list, item, ':');)
        if (std::filesystem::path(item).is_absolute())
            paths.emplace_back(item);
    return paths;
}

}  // namespace engine

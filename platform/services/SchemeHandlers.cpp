#include "platform/services/SchemeHandlers.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

std::vector<std::filesystem::path> PathList(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    std::stringstream list(value && *value ? value : fallback);
    std::vector<std::filesystem::path> paths;
    for (std::string item; std::getline(list, item, ':');)
        // The rules ignore relative entries.
        if (std::filesystem::path(item).is_absolute())
            paths.emplace_back(item);
    return paths;
}

std::filesystem::path Home(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value && std::filesystem::path(value).is_absolute())
        return value;
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) / underHome : std::filesystem::path();
}

// "x-scheme-handler/market" as a whole entry of a line: a key before '=' or an item of a ';' list.
bool NamesType(const std::string& line, const std::string& type) {
    for (std::size_t at = line.find(type); at != std::string::npos; at = line.find(type, at + 1)) {
        const bool starts = at == 0 || line[at - 1] == ';' || line[at - 1] == '=';
        const std::size_t end = at + type.size();
        const bool ends = end == line.size() || line[end] == ';' || line[end] == '=';
        if (starts && ends)
            return true;
    }
    return false;
}

bool FileNamesType(const std::filesystem::path& file, const std::string& type) {
    std::ifstream in(file);
    bool removed = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('['))
            removed = line.starts_with("[Removed Associations]");
        else if (!removed && !line.starts_with('#') && NamesType(line, type))
            return true;
    }
    return false;
}

}  // namespace

XdgFolders XdgFolders::FromEnvironment() {
    XdgFolders folders;
    if (auto home = Home("XDG_CONFIG_HOME", ".config"); !home.empty())
        folders.config.push_back(home);
    for (auto& dir : PathList("XDG_CONFIG_DIRS", "/etc/xdg"))
        folders.config.push_back(dir);
    if (auto home = Home("XDG_DATA_HOME", ".local/share"); !home.empty())
        folders.data.push_back(home);
    for (auto& dir : PathList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        folders.data.push_back(dir);
    return folders;
}

bool DesktopHandlesScheme(const std::string& scheme, const XdgFolders& folders) {
    const std::string type = "x-scheme-handler/" + scheme;
    for (const auto& dir : folders.config)
        if (FileNamesType(dir / "mimeapps.list", type))
            return true;
    for (const auto& dir : folders.data) {
        const std::filesystem::path apps = dir / "applications";
        if (FileNamesType(apps / "mimeapps.list", type) || FileNamesType(apps / "mimeinfo.cache", type))
            return true;
        // A folder that is missing or cannot be read has no applications.
        std::error_code error;
        for (std::filesystem::directory_iterator it(apps, error), end; !error && it != end;
             it.increment(error))
            if (it->path().extension() == ".desktop" && FileNamesType(it->path(), type))
                return true;
    }
    return false;
}

}  // namespace engine

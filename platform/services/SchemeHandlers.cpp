/*
 * Answers whether a scheme has a handler by searching text files for its "x-scheme-handler/" type.
 * The folders come from the environment or from the caller. The configuration folders are searched
 * first, then the lists and the desktop entries of each data folder, and the first match ends the
 * search. A file that cannot be opened yields no lines and so counts as no match.
 */
#include "platform/services/SchemeHandlers.h"

#include <fstream>
#include <system_error>

#include "platform/services/XdgBaseDirectory.h"

namespace engine {
namespace {

// "x-scheme-handler/market" as a whole entry of a line: a key before '=' or an item of a ';' list.
bool NamesType(const std::string& line, const std::string& type) {
    // A hit inside a longer name does not count: for "x-scheme-handler/market", the text
    // "x-scheme-handler/marketplace=" fails because 'p' follows the match. The search then resumes
    // one character further on, so a whole entry later in the line is still found.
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
        // Each section header decides the flag anew, so lines count again as soon as another
        // section follows the removed associations.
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
    // An empty result means there is no home folder to use. Adding it would make the later lookups
    // relative to the working folder.
    if (auto home = XdgHomeFolder("XDG_CONFIG_HOME", ".config"); !home.empty())
        folders.config.push_back(home);
    for (auto& dir : XdgFolderList("XDG_CONFIG_DIRS", "/etc/xdg"))
        folders.config.push_back(dir);
    if (auto home = XdgHomeFolder("XDG_DATA_HOME", ".local/share"); !home.empty())
        folders.data.push_back(home);
    for (auto& dir : XdgFolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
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
        // Passing the error code to both the constructor and increment makes a failure end the
        // loop, where the plain forms would throw. Only files directly in the folder are looked
        // at, not those in subfolders.
        for (std::filesystem::directory_iterator it(apps, error), end; !error && it != end;
             it.increment(error))
            if (it->path().extension() == ".desktop" && FileNamesType(it->path(), type))
                return true;
    }
    return false;
}

}  // namespace engine

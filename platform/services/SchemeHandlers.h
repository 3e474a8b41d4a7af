#pragma once
// Whether the desktop has an application for a link scheme, by the freedesktop.org rules: a scheme is
// handled when a mimeapps.list associates "x-scheme-handler/SCHEME" (outside its removed associations),
// or an application's desktop entry or the mimeinfo.cache lists it.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct XdgFolders {
    // Folders holding mimeapps.list ($XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS).
    std::vector<std::filesystem::path> config;
    // Folders whose applications/ subfolder holds desktop entries ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
    std::vector<std::filesystem::path> data;

    // From the environment, with the XDG base directory defaults where a variable is unset.
    static XdgFolders FromEnvironment();
};

bool DesktopHandlesScheme(const std::string& scheme, const XdgFolders& folders);

}  // namespace engine

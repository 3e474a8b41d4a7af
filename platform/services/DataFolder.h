#pragma once
// Where an application keeps its per-user data when the command line names no folder.

#include <filesystem>
#include <string>

namespace engine {

// $XDG_DATA_HOME/appName, else ~/.local/share/appName (XdgHomeFolder), else appName-data in the working
// folder when there is no home, with a warning naming it. The folder is not created here.
std::filesystem::path DefaultDataFolder(const std::string& appName);

}  // namespace engine

#pragma once
// The freedesktop.org base directory rules, in one place for every folder a run looks up: where a
// user's data, configuration and cache go, and which folders are searched besides. A variable that holds
// a relative path is ignored, as the rules say: it would name a different folder in every working folder.

#include <filesystem>
#include <vector>

namespace engine {

// $variable when it is an absolute path, else $HOME/underHome; empty when there is no home either.
std::filesystem::path XdgHomeFolder(const char* variable, const char* underHome);

// The absolute entries of the ':'-separated list in $variable, or of fallback when it is unset or empty.
std::vector<std::filesystem::path> XdgFolderList(const char* variable, const char* fallback);

}  // namespace engine

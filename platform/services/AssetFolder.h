#pragma once
// Where a program's read-only data lies, found from the program's own location rather than a path fixed
// at build time, so the same binary runs from its build folder and once installed anywhere.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The folders tried, in order, for a program at `program`: the installed layout (PREFIX/bin/NAME with
// PREFIX/share/APP) first, then a folder `assets` beside the program (the build tree).
std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& program,
                                                         const std::string& appName);
// The first candidate that holds `marker` (a file or folder every copy of the data has); none when no
// candidate does.
std::optional<std::filesystem::path> FindAssetFolder(const std::filesystem::path& program,
                                                     const std::string& appName, const std::string& marker);
// The running program's own file (through /proc/self/exe), else argv0 made absolute.
std::filesystem::path ProgramPath(const char* argv0);

}  // namespace engine

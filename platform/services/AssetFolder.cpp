#include "platform/services/AssetFolder.h"

#include <system_error>

namespace engine {

std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& program,
                                                         const std::string& appName) {
    const std::filesystem::path folder = program.parent_path();
    return {folder.parent_path() / "share" / appName, folder / "assets"};
}

std::optional<std::filesystem::path> FindAssetFolder(const std::filesystem::path& program,
                                                     const std::string& appName, const std::string& marker) {
    for (const std::filesystem::path& candidate : AssetFolderCandidates(program, appName)) {
        std::error_code error;
        if (std::filesystem::exists(candidate / marker, error))
            return candidate;
    }
    return std::nullopt;
}

std::filesystem::path ProgramPath(const char* argv0) {
    std::error_code error;
    // A link to the program (a symlink in ~/bin) must lead to the real file, whose neighbours the data are.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
    std::filesystem::path given = argv0 ? std::filesystem::path(argv0) : std::filesystem::path();
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(given, error), error);
    return error ? given : resolved;
}

}  // namespace engine

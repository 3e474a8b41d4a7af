#include "platform/services/AssetFolder.h"

#include <cstdlib>
#include <string_view>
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
    // Without /proc (a bare chroot), a bare name was found on the PATH, as the shell found it.
    if (!given.empty() && !given.has_parent_path()) {
        if (const char* path = std::getenv("PATH")) {
            std::string_view rest = path;
            while (!rest.empty()) {
                const std::size_t colon = rest.find(':');
                const std::filesystem::path dir(std::string(rest.substr(0, colon)));
                if (!dir.empty() && std::filesystem::is_regular_file(dir / given, error))
                    return std::filesystem::weakly_canonical(dir / given, error);
                rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            }
        }
    }
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(given, error), error);
    return error ? given : resolved;
}

}  // namespace engine
